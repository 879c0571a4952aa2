#pragma once
// A downloader serves one request: it is made for an address, told how to prepare the fetched
// bytes and whom to tell, started with init() then download(), and released by its own
// completion (or earlier, which cancels it). Downloaders are shared objects: a running one is
// kept alive by its request until the answer has been handled.
#include <memory>
#include <string>

#include "media/download/content_prepare.hpp"
#include "media/listener/listeners.hpp"

namespace tavo::media::provider {

template <class T>
class Downloader : public std::enable_shared_from_this<Downloader<T>> {
 public:
  using Listener = base::listener::IDownloadListener<T>;

  virtual ~Downloader() = default;
  Downloader(const Downloader&) = delete;
  Downloader& operator=(const Downloader&) = delete;

  void setContentPrepare(std::shared_ptr<IContentPrepare<T>> value) {
    contentPrepare = std::move(value);
  }
  const std::string& getUrl() const { return url; }
  void setUrl(std::string value) { url = std::move(value); }
  int getContentLength() const { return contentLength; }
  const std::shared_ptr<Listener>& GetOnDownloadListener() const { return onDownloadListener; }
  void SetOnDownloadListener(std::shared_ptr<Listener> listener) {
    onDownloadListener = std::move(listener);
  }
  bool getIsDownload() const { return isDownload; }

  virtual void init() = 0;
  virtual void download() = 0;
  virtual void release() {}

 protected:
  explicit Downloader(std::string url) : url(std::move(url)) {}

  std::shared_ptr<IContentPrepare<T>> contentPrepare = std::make_shared<ContentPrepare<T>>();
  std::string url;
  int contentLength = 0;
  std::shared_ptr<Listener> onDownloadListener;
  bool isDownload = false;
};

}  // namespace tavo::media::provider
