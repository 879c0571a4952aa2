#pragma once
// Pictures named by an address: http:// and https:// ones are downloaded, file:// ones read from
// the disk ("file:///abs/photo.jpg"; a relative rest is taken from the working folder), both
// through the real downloaders.
#include <memory>
#include <string>

#include "media/download/content_prepare_picture.hpp"
#include "media/download/downloader.hpp"

namespace tavo::media::provider {

bool isHttpAddress(const std::string& address);
bool isFileAddress(const std::string& address);
// "file:///abs/photo.jpg" -> "/abs/photo.jpg".
std::string pathOfFileAddress(const std::string& address);
// The downloader for the address: a file downloader for file://, an HTTP one otherwise (which
// reports an address it cannot use through its listener).
std::shared_ptr<Downloader<Picture>> makePictureDownloader(const std::string& address);

}  // namespace tavo::media::provider
