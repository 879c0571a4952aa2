#pragma once
// The base of online picture sources: the access key, the state of the source's own searches
// (query, page, page size, colour) and their history. R is the search request, S the answer.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "media/download/downloader_http.hpp"
#include "media/listener/listeners.hpp"
#include "parallel/executor_thread.hpp"

namespace tavo::media::provider {

// The answer of a source's own search.
template <class T>
class HostImageResponse {
 public:
  virtual ~HostImageResponse() = default;
};

template <class R, class S>
class HostImage {
 public:
  explicit HostImage(std::string keyApi) : keyApi(std::move(keyApi)) {}
  virtual ~HostImage() = default;

  virtual std::string getHostName() const = 0;
  virtual std::string getHostUrl() const = 0;
  virtual void searchImage() = 0;
  virtual void searchVideo() = 0;

  const std::string& getQuery() const { return query; }
  void setQuery(std::string value) { query = std::move(value); }
  int getPage() const { return page; }
  void setPage(int value) { page = value; }
  int getPerPage() const { return perPage; }
  void setPerPage(int value) { perPage = value; }
  const std::string& getColor() const { return color; }
  void setColor(std::string value) { color = std::move(value); }
  void setOnDownloadListener(std::shared_ptr<base::listener::IDownloadListener<S>> listener) {
    onDownloadListener = std::move(listener);
  }
  const S& getResponse() const { return response; }
  const std::vector<R>& getHistory() const { return history; }

 protected:
  std::string keyApi;
  std::string query;
  int page = 1;
  int perPage = 20;
  std::string color;
  std::shared_ptr<DownloaderHttp<S>> downloader;
  std::shared_ptr<base::parallel::ExecutorThread> executor =
      std::make_shared<base::parallel::ExecutorThread>();
  std::shared_ptr<base::listener::IDownloadListener<S>> onDownloadListener;
  R request{};
  S response{};
  std::vector<R> history;
};

}  // namespace tavo::media::provider
