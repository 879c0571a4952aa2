#pragma once
// A "download" from the game's own folder: the whole file through Storage (a relative name is
// under the files folder), prepared and handed to the listener at once. It reports no progress
// and no errors: a missing file hands the preparer no bytes.
#include <exception>
#include <memory>
#include <string>

#include "io/storage.hpp"
#include "media/download/downloader.hpp"
#include "support/exceptions.hpp"

namespace tavo::media::provider {

template <class T>
class DownloaderFile : public Downloader<T> {
 public:
  static std::shared_ptr<DownloaderFile> make(std::string url) {
    return std::shared_ptr<DownloaderFile>(new DownloaderFile(std::move(url)));
  }

  void init() override {}

  void download() override {
    const auto bytes = base::io::Storage::Get().loadData(this->url);
    this->contentLength = static_cast<int>(bytes.size());
    this->isDownload = !bytes.empty();
    if (!this->onDownloadListener) return;
    try {
      this->onDownloadListener->OnDownload(
          this->contentPrepare->Content(bytes, this->contentLength));
    } catch (const std::exception& e) {
      base::JException::printStackTrace(e);  // a file download reports no errors: the log has it
    }
  }

 protected:
  explicit DownloaderFile(std::string url) : Downloader<T>(std::move(url)) {}
};

}  // namespace tavo::media::provider
