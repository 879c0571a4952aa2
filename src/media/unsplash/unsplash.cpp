/*
 * Builds the service's request addresses and runs each request as a job on an executor. Collection
 * and photo listings go through queueRequest, which makes a downloader per job on the caller's
 * executor, while searchImage reuses the downloader set up in the constructor on the source's own
 * executor. They share one header map, filled in the constructor. A search also enters the history
 * and keeps its answer.
 */
#include "media/unsplash/unsplash.hpp"

#include "engine/storage/app_settings.hpp"
#include "media/download/content_prepare_json.hpp"
#include "media/provider/url_component.hpp"
#include "media/unsplash/unsplash_settings.hpp"
#include "parallel/executor_thread.hpp"

namespace tavo::media::provider::unsplash {
namespace {

// Request paths begin with a slash, so "base//" is cut to "base" to keep the joined address free
// of double slashes; an empty address stays empty.
std::string withoutTrailingSlash(std::string address) {
  while (!address.empty() && address.back() == '/') address.pop_back();
  return address;
}

// The answer's array of collections, handed on as collections of any source.
class ContentPrepareCollections : public IContentPrepare<Collections> {
 public:
  Collections Content(std::span<const uint8_t> data, int length) override {
    auto mapped = ContentPrepareJson<std::vector<std::shared_ptr<UnsplashCollection>>>().Content(
        data, length);
    // A vector of UnsplashCollection pointers does not convert to one of ICollection pointers, so
    // a new vector is built from the range; the collections themselves are shared, not copied.
    return Collections(mapped.begin(), mapped.end());
  }
};

}  // namespace

// The key is moved into the base class first, so the header has to read this->keyApi: the bare
// name would mean the moved-from parameter.
Unsplash::Unsplash(std::string keyApi)
    : HostImage(std::move(keyApi)),
      apiBase(withoutTrailingSlash(engine::AppSettings::get(kPhotoApiBase))) {
  (*headers)["Authorization"] = "Client-ID " + this->keyApi;
  (*headers)["Accept-Version"] = "v1";
  downloader = DownloaderHttp<UnsplashResponse>::make(apiBase);
  downloader->setTimeoutConnect(kTimeoutConnect);
  downloader->setTimeoutRead(kTimeoutRead);
  downloader->setRequestHeaders(headers);
  downloader->setContentPrepare(std::make_shared<ContentPrepareJson<UnsplashResponse>>());
}

Unsplash::~Unsplash() {
  executor->Interrupt();
  downloader->release();
}

std::string Unsplash::getHostUrl() const {
  return engine::AppSettings::get(kPhotoSite) + "?utm_source={0}&utm_medium=referral";
}

template <class T>
void Unsplash::queueRequest(base::parallel::Executor& executor, std::string url,
                            std::shared_ptr<IContentPrepare<T>> prepare,
                            std::shared_ptr<base::listener::IDownloadListener<T>> listener) {
  // The job captures no this, only the address, preparer, listener and shared headers, so it can
  // still run after the source is gone.
  executor
      .Set([url = std::move(url), prepare = std::move(prepare), listener = std::move(listener),
            shared = headers] {
        auto request = DownloaderHttp<T>::make(url);
        request->setTimeoutConnect(kTimeoutConnect);
        request->setTimeoutRead(kTimeoutRead);
        request->setRequestHeaders(shared);
        request->SetOnDownloadListener(listener);
        request->setContentPrepare(prepare);
        request->init();
        request->download();
      })
      .Run();
}

void Unsplash::getCollections(
    const std::string& id, base::parallel::Executor& executor,
    std::shared_ptr<base::listener::IDownloadListener<Collections>> listener) {
  queueRequest<Collections>(executor, apiBase + "/users/" + encodeUrlComponent(id) + "/collections",
                            std::make_shared<ContentPrepareCollections>(), std::move(listener));
}

void Unsplash::getCollectionPhotos(
    const std::string& id, int page, int perPage, base::parallel::Executor& executor,
    std::shared_ptr<base::listener::IDownloadListener<Photos>> listener) {
  // Id "12", page 2 and perPage 30 give "/collections/12/photos?page=2&per_page=30" after the base
  // address.
  queueRequest<Photos>(executor,
                       apiBase + "/collections/" + encodeUrlComponent(id) + "/photos?page=" +
                           std::to_string(page) + "&per_page=" + std::to_string(perPage),
                       std::make_shared<ContentPrepareJson<Photos>>(), std::move(listener));
}

void Unsplash::triggerDownload(const std::string& url) {
  // A one-off runner: its pending run keeps the job alive after the runner itself is gone.
  auto runner = std::make_shared<base::parallel::ExecutorThread>();
  runner
      ->Set([url, shared = headers] {
        // The address is used as given, without apiBase in front, and no listener is set to
        // receive the answer.
        auto ping = DownloaderHttp<std::string>::make(url);
        ping->setRequestHeaders(shared);
        ping->init();
        ping->download();
      })
      .Run();
}

void Unsplash::searchImage() {
  // Recorded before the request goes out, so a search that later fails is in the history too.
  request = {query, page};
  history.push_back(request);
  std::string url = apiBase + "/search/photos?query=" + encodeUrlComponent(query) +
                    "&page=" + std::to_string(page) + "&per_page=" + std::to_string(perPage);
  // Without a colour the parameter is left out rather than sent empty.
  if (!color.empty()) url += "&color=" + encodeUrlComponent(color);
  // The answer is kept as the source's response before it goes on to the listener.
  auto listener = std::make_shared<base::listener::DownloadListener<UnsplashResponse>>();
  // Copied now, so a listener set on the source later does not take over this search's answer.
  auto forwardTo = onDownloadListener;
  listener->onDownload = [this, forwardTo](const UnsplashResponse& answer) {
    response = answer;
    if (forwardTo) forwardTo->OnDownload(answer);
  };
  listener->onProgress = [forwardTo](float progress) {
    if (forwardTo) forwardTo->OnProgress(progress);
  };
  listener->onError = [forwardTo](const std::string& error) {
    if (forwardTo) forwardTo->OnError(error);
  };
  downloader->setUrl(std::move(url));
  downloader->SetOnDownloadListener(listener);
  executor
      ->Set([search = downloader] {
        search->init();
        search->download();
      })
      .Run();
}

}  // namespace tavo::media::provider::unsplash
