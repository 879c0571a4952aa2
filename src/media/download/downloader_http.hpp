#pragma once
// A download over HTTP on the engine's client. Progress is polled by a routine on the
// main-thread runner; the answer is handled on the main thread:
//   no answer            -> OnError("Error: Download failed")
//   an answer            -> OnProgress(1.0), the preparer runs on the body whatever the status,
//                           then OnDownload(content) for 200 or OnError(body text) otherwise
//   preparing it failed  -> OnError("Error: Download failed"), except that an error answer the
//                           preparer finds of another kind (AnswerOfAnotherKind) still gives
//                           OnError(body text)
// A request that cannot be built (unusable address, a method other than GET or POST) gives
// OnError("Error: Server not responding") from init().
#include <cctype>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/http/http_request.hpp"
#include "media/download/content_prepare.hpp"
#include "media/download/download_errors.hpp"
#include "media/download/downloader.hpp"
#include "media/download/progress_reporter.hpp"
#include "support/exceptions.hpp"
#include "support/loger.hpp"

namespace tavo::media::provider {

using RequestHeaders = std::map<std::string, std::string>;

template <class T>
class DownloaderHttp : public Downloader<T> {
 public:
  static std::shared_ptr<DownloaderHttp> make(std::string url) {
    return std::shared_ptr<DownloaderHttp>(new DownloaderHttp(std::move(url)));
  }
  ~DownloaderHttp() override { release(); }

  const std::string& getContentType() const { return contentType; }
  DownloaderHttp& setMethod(std::string value) {
    method = std::move(value);
    return *this;
  }
  // The map is shared with the caller, not copied: a source keeps one map for all its requests.
  // None stands for no headers.
  DownloaderHttp& setRequestHeaders(std::shared_ptr<RequestHeaders> headers) {
    requestHeaders = headers ? std::move(headers) : std::make_shared<RequestHeaders>();
    return *this;
  }
  DownloaderHttp& addRequestHeader(const std::string& key, const std::string& value) {
    (*requestHeaders)[key] = value;
    return *this;
  }
  // The client's time-out for connecting and for a silent answer. The read time-out and the
  // redirect switch are kept but not passed on: the client follows a few redirects itself.
  void setTimeoutConnect(int value) { timeoutConnect = value; }
  int getTimeoutConnect() const { return timeoutConnect; }
  void setTimeoutRead(int value) { timeoutRead = value; }
  int getTimeoutRead() const { return timeoutRead; }
  void setFollowRedirects(bool value) { followRedirects = value; }
  bool getFollowRedirects() const { return followRedirects; }
  // Kept, not sent: the requests of the game carry no body.
  void setData(const std::string& text) { data.assign(text.begin(), text.end()); }
  const std::vector<uint8_t>& getData() const { return data; }
  const std::string& getMethod() const { return method; }
  const std::shared_ptr<RequestHeaders>& getRequestHeaders() const { return requestHeaders; }
  const std::map<std::string, std::vector<std::string>>& getHeadersResponse() const {
    return headersResponse;
  }
  const T& getContent() const { return content; }
  // The HTTP status of the last answer; engine::http::HttpRequest::kNoStatus before one came.
  int getResponseCode() const { return responseCode; }

  // Builds the request; a request still running from an earlier init() is released first.
  void init() override {
    release();
    try {
      std::string why;
      std::shared_ptr<engine::http::HttpRequest> request;
      if (equalsIgnoringCase(method, "GET")) {
        request = engine::http::HttpRequest::make(engine::http::HttpMethod::Get, this->url, &why);
      } else if (equalsIgnoringCase(method, "POST")) {
        request = engine::http::HttpRequest::make(engine::http::HttpMethod::Post, this->url, &why);
      } else {
        throw std::invalid_argument("HTTP method " + method + " is not supported");
      }
      if (!request) throw std::invalid_argument(why);
      for (const auto& [name, value] : *requestHeaders) {
        // The value stays out of the message: it may be the access key.
        if (!request->setHeader(name, value))
          throw std::invalid_argument("unusable request header " + name);
      }
      request->setTimeoutMs(timeoutConnect);
      connection = std::move(request);
    } catch (const std::exception& e) {
      base::JException::printStackTrace(e);
      if (this->onDownloadListener) this->onDownloadListener->OnError(kErrorServerNotResponding);
    }
  }

  void download() override {
    if (!connection) {
      base::log::Loger::get().w(kTag, "download() of " + this->url +
                                          " without a request: init() failed or was not called");
      return;
    }
    if (connection->isRunning()) return;
    auto self = std::static_pointer_cast<DownloaderHttp>(this->shared_from_this());
    startProgressReporter(self);
    if (!connection->send([self](engine::http::HttpRequest& answer) { self->complete(answer); })) {
      base::JException::printStackTrace(std::runtime_error(connection->error()));
      auto listener = this->onDownloadListener;
      release();
      if (listener) listener->OnError(kErrorServerNotResponding);
    }
  }

  void release() override {
    if (!connection) return;
    try {
      progressReporter.reset();
      connection->abort();
      connection.reset();
    } catch (const std::exception& e) {
      base::JException::printStackTrace(e);
    }
  }

 protected:
  explicit DownloaderHttp(std::string url) : Downloader<T>(std::move(url)) {}

 private:
  static constexpr const char* kTag = "DownloaderHttp";

  static bool equalsIgnoringCase(const std::string& a, const char* b) {
    const std::string other(b);
    if (a.size() != other.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(a[i])) !=
          std::tolower(static_cast<unsigned char>(other[i])))
        return false;
    return true;
  }

  void startProgressReporter(const std::shared_ptr<DownloaderHttp>& self) {
    progressReporter = std::make_unique<ProgressReporter>(
        connection, [weak = std::weak_ptr(self)](float fraction) {
          auto downloader = weak.lock();
          if (downloader && downloader->onDownloadListener)
            downloader->onDownloadListener->OnProgress(fraction);
        });
  }

  void complete(engine::http::HttpRequest& answer) {
    if (connection.get() != &answer) {
      release();  // released (or replaced) before its answer came: nothing to report
      return;
    }
    auto listener = this->onDownloadListener;
    const int status = answer.statusCode();
    responseCode = status;
    if (status == engine::http::HttpRequest::kNoStatus) {
      base::log::Loger::get().w(kTag, "no answer from " + this->url + ": " + answer.error());
      if (listener) listener->OnError(kErrorDownloadFailed);
    } else {
      try {
        this->isDownload = true;
        this->contentLength = static_cast<int>(answer.bytesReceived());
        if (listener) listener->OnProgress(1.0f);
        if (this->contentPrepare) content = prepared(answer);
        if (listener) {
          if (status == 200) {
            listener->OnDownload(content);
          } else {
            listener->OnError(answer.bodyText());
          }
        }
      } catch (const std::exception& e) {
        base::JException::printStackTrace(e);
        if (listener) listener->OnError(kErrorDownloadFailed);
      }
    }
    // Unless a listener already started this downloader over.
    if (connection.get() == &answer) release();
  }

  // The preparer's content of the answer. An error answer is handed on by its body, so one the
  // preparer finds to be of another kind (a service's error object) is no failure.
  T prepared(const engine::http::HttpRequest& answer) {
    try {
      return this->contentPrepare->Content(answer.body(), static_cast<int>(answer.body().size()));
    } catch (const AnswerOfAnotherKind& e) {
      if (answer.statusCode() == 200) throw;
      base::log::Loger::get().w(
          kTag, this->url + " answered " + std::to_string(answer.statusCode()) + ": " + e.what());
      return T{};
    }
  }

  std::shared_ptr<engine::http::HttpRequest> connection;
  std::string contentType;
  std::string method = "GET";
  std::vector<uint8_t> data;
  int timeoutConnect = 5000;
  int timeoutRead = 5000;
  std::shared_ptr<RequestHeaders> requestHeaders = std::make_shared<RequestHeaders>();
  bool followRedirects = true;
  std::map<std::string, std::vector<std::string>> headersResponse;
  T content{};
  int responseCode = engine::http::HttpRequest::kNoStatus;
  std::unique_ptr<ProgressReporter> progressReporter;
};

}  // namespace tavo::media::provider
