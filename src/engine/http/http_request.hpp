#pragma once
// One HTTP request on the engine's client. It is built and sent on the main thread; the transfer
// runs inside libcurl while the frame loop polls the client, and the completion handler runs on
// the main thread during that poll.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine::http {

class HttpClient;

enum class HttpMethod { Get, Post };

class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
 public:
  using Completion = std::function<void(HttpRequest&)>;

  // No status arrived: the connection failed, timed out, was closed without an answer or broke
  // off before the whole answer was in.
  static constexpr int kNoStatus = -1;
  // Answers larger than this are cut off and reported as not arrived.
  static constexpr size_t kDefaultMaxBodyBytes = size_t(64) << 20;

  // A request for an http:// or https:// address; none for any other address, with the reason
  // in `why` when given.
  static std::shared_ptr<HttpRequest> make(HttpMethod method, std::string url,
                                           std::string* why = nullptr);
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  HttpMethod method() const { return method_; }
  const std::string& url() const { return url_; }

  // A header whose name or value holds a line break is refused (false): it would smuggle
  // further headers into the request.
  bool setHeader(std::string name, std::string value);
  // The form body of a POST; a POST without one sends an empty form.
  void setBody(std::vector<uint8_t> body, std::string contentType);
  // Bounds the whole request, from sending to the last byte of the answer, in whole seconds
  // (rounded up): a request still running when it has run out is ended and counts as no answer.
  void setTimeoutMs(int timeoutMs);
  void setMaxBodyBytes(size_t maxBodyBytes) { maxBodyBytes_ = maxBodyBytes; }

  // Starts the transfer on the shared client. False (and no completion) when the request could
  // not be started; `error()` says why.
  bool send(Completion onComplete);
  bool send(HttpClient& client, Completion onComplete);
  // Stops the transfer; the completion handler is never called afterwards. Harmless when the
  // request is not running.
  void abort();

  bool isDone() const { return done_; }
  bool isRunning() const { return client_ != nullptr; }
  // 0..1 of the announced length: 0 while the length is unknown, below 1 until the request is
  // done, 1 once it is.
  float downloadProgress() const;
  int statusCode() const { return status_; }
  size_t bytesReceived() const { return body_.size(); }
  const std::vector<uint8_t>& body() const { return body_; }
  std::string bodyText() const { return {body_.begin(), body_.end()}; }
  // Why the answer did not arrive; empty after a complete answer (whatever its status).
  const std::string& error() const { return error_; }

 private:
  friend class HttpClient;
  HttpRequest(HttpMethod method, std::string url);

  // Called by the client.
  void* prepareTransfer();
  void finish(int curlResult);
  void releaseTransfer();
  int64_t timeoutSeconds() const { return (int64_t(timeoutMs_) + 999) / 1000; }
  static size_t onBodyBytes(char* data, size_t size, size_t count, void* request);

  HttpMethod method_;
  std::string url_;
  std::vector<std::pair<std::string, std::string>> headers_;
  std::vector<uint8_t> requestBody_;
  std::string contentType_;
  int timeoutMs_ = 5000;
  size_t maxBodyBytes_ = kDefaultMaxBodyBytes;

  HttpClient* client_ = nullptr;  // set while running
  void* easy_ = nullptr;          // the curl handle while running
  void* headerList_ = nullptr;
  int64_t deadline_ = 0;  // on the client's clock, while running
  Completion onComplete_;
  bool done_ = false;
  bool tooLarge_ = false;
  int status_ = kNoStatus;
  std::vector<uint8_t> body_;
  std::string error_;
};

}  // namespace engine::http
