#pragma once
// Ready-made picture downloads: over HTTP, and from a file of the game's folder (a saved
// colouring decodes as its picture: the decoder stops at the end of the JPEG).
#include <memory>
#include <string>

#include "media/download/content_prepare_picture.hpp"
#include "media/download/downloader_file.hpp"
#include "media/download/downloader_http.hpp"

namespace tavo::media::provider {

class DownloaderHttpPicture : public DownloaderHttp<Picture> {
 public:
  static std::shared_ptr<DownloaderHttpPicture> make(std::string url) {
    return std::shared_ptr<DownloaderHttpPicture>(new DownloaderHttpPicture(std::move(url)));
  }

 private:
  explicit DownloaderHttpPicture(std::string url) : DownloaderHttp<Picture>(std::move(url)) {
    setContentPrepare(std::make_shared<ContentPreparePicture>());
  }
};

class DownloaderFilePicture : public DownloaderFile<Picture> {
 public:
  static std::shared_ptr<DownloaderFilePicture> make(std::string url) {
    return std::shared_ptr<DownloaderFilePicture>(new DownloaderFilePicture(std::move(url)));
  }

 private:
  explicit DownloaderFilePicture(std::string url) : DownloaderFile<Picture>(std::move(url)) {
    setContentPrepare(std::make_shared<ContentPreparePicture>());
  }
};

}  // namespace tavo::media::provider
