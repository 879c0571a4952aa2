#pragma once
// The engine's HTTP client: libcurl's multi interface, advanced once per frame by the frame loop.
// No thread of our own: transfers progress inside `poll`, and completions run there, on the
// main thread.
#include <memory>
#include <vector>

namespace engine::http {

class HttpRequest;

class HttpClient {
 public:
  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The client the game's requests use; the frame loop polls it.
  static HttpClient& shared();

  // Moves every transfer on as far as it can without waiting, then runs the completion handlers
  // of the requests that ended. Completions may start or abort requests.
  void poll();
  // Like `poll`, but first waits up to `timeoutMs` for network activity. For tools and tests
  // that have no frame loop to pace them.
  void pollWaiting(int timeoutMs);
  size_t activeCount() const { return active_.size(); }

 private:
  friend class HttpRequest;
  bool start(const std::shared_ptr<HttpRequest>& request);
  void stop(HttpRequest& request);

  void* multi_;
  // Keeps every running request alive until it completes or is aborted.
  std::vector<std::shared_ptr<HttpRequest>> active_;
};

}  // namespace engine::http
