/*
 * Sorts picture addresses by scheme and picks the matching downloader. A file address is reduced
 * to an absolute path first; anything else goes to HTTP unchecked.
 */
#include "media/download/picture_address.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>

#include "media/download/downloader_picture.hpp"

namespace tavo::media::provider {

namespace {

bool startsWithIgnoringCase(const std::string& text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // tolower is undefined for negative values other than EOF, hence the cast of a possibly
           // signed char.
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

bool isHttpAddress(const std::string& address) {
  return startsWithIgnoringCase(address, "http://") || startsWithIgnoringCase(address, "https://");
}

bool isFileAddress(const std::string& address) {
  return startsWithIgnoringCase(address, "file://");
}

std::string pathOfFileAddress(const std::string& address) {
  // Cuts by length because the scheme may be in any case. Call isFileAddress first: substr throws
  // on text shorter than seven characters.
  const std::filesystem::path path = address.substr(std::string_view("file://").size());
  return std::filesystem::absolute(path).string();
}

std::shared_ptr<Downloader<Picture>> makePictureDownloader(const std::string& address) {
  if (isFileAddress(address)) return DownloaderFilePicture::make(pathOfFileAddress(address));
  return DownloaderHttpPicture::make(address);
}

}  // namespace tavo::media::provider
