#pragma once
// The photo service as a picture source: the collections of one account and their photos page
// by page, and the download-tracking call made when a photo is opened for colouring. Every call
// is one job on the executor the caller passes; the answer reaches the caller's listener on the
// main thread (an error answer with the service's own error body).
#include <memory>
#include <string>
#include <vector>

#include "media/download/downloader_http.hpp"
#include "media/provider/host_image.hpp"
#include "media/unsplash/unsplash_collection.hpp"
#include "media/unsplash/unsplash_response.hpp"
#include "parallel/executor.hpp"

namespace tavo::media::provider::unsplash {

using Collections = std::vector<std::shared_ptr<ICollection>>;
using Photos = std::vector<std::shared_ptr<UnsplashImage>>;

class Unsplash : public HostImage<UnsplashRequest, UnsplashResponse> {
 public:
  static constexpr int kTimeoutConnect = 5000;
  static constexpr int kTimeoutRead = 10000;

  // The API base address is read from the settings now.
  explicit Unsplash(std::string keyApi);
  // Cancels the source's own search still queued or running; calls queued on the callers'
  // executors are theirs and go on.
  ~Unsplash() override;

  std::string getHostName() const override { return "Unsplash"; }
  std::string getHostUrl() const override;
  // The source's own search, on its own executor, answering the listener set on the source.
  void searchImage() override;
  void searchVideo() override {}

  void getCollections(const std::string& id, base::parallel::Executor& executor,
                      std::shared_ptr<base::listener::IDownloadListener<Collections>> listener);
  // Pages count from 1.
  void getCollectionPhotos(const std::string& id, int page, int perPage,
                           base::parallel::Executor& executor,
                           std::shared_ptr<base::listener::IDownloadListener<Photos>> listener);
  // Tells the service that a photo was taken for colouring; the answer is ignored.
  void triggerDownload(const std::string& url);

  const std::shared_ptr<RequestHeaders>& getHeaders() const { return headers; }
  const std::string& getApiBase() const { return apiBase; }

 private:
  template <class T>
  void queueRequest(base::parallel::Executor& executor, std::string url,
                    std::shared_ptr<IContentPrepare<T>> prepare,
                    std::shared_ptr<base::listener::IDownloadListener<T>> listener);

  std::shared_ptr<RequestHeaders> headers = std::make_shared<RequestHeaders>();
  std::string apiBase;
};

}  // namespace tavo::media::provider::unsplash
