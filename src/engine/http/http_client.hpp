#pragma once
// The engine's HTTP client: libcurl's multi interface, advanced once per frame by the frame loop.
// No thread of our own: transfers progress inside `poll`, and completions run there, on the
// main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::http {

class HttpRequest;

class HttpClient {
 public:
  // Milliseconds on a clock that only moves forward; requests' time-outs are measured on it.
  using Clock = std::function<int64_t()>;

  // A client that whoever owns it polls (tools, tests).
  HttpClient();
  // A client polled by the engine's frame loop, right after the input snapshot.
  explicit HttpClient(Engine& engine);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The client requests go to by default: the current engine's, or without an engine a
  // process-wide one for its owner to poll.
  static HttpClient& shared();

  // Moves every transfer on as far as it can without waiting, ends the requests whose time-out
  // has run out, then runs the completion handlers of the requests that ended. Completions may
  // start or abort requests.
  void poll();
  // Waits up to `timeoutMs` for network activity, without handling it. For tools and tests
  // whose frame loop is not paced by a display.
  void wait(int timeoutMs);
  // wait, then poll.
  void pollWaiting(int timeoutMs);
  size_t activeCount() const { return active_.size(); }
  // For tests: the clock time-outs are measured on (the system's steady clock by default; an
  // empty clock restores it). A request's time-out starts when it is sent.
  void setClock(Clock clock);

 private:
  friend class HttpRequest;
  bool start(const std::shared_ptr<HttpRequest>& request);
  void stop(HttpRequest& request);

  static int64_t steadyMillis();

  Clock clock_ = steadyMillis;
  Engine* engine_ = nullptr;
  uint64_t frameService_ = 0;
  void* multi_;
  // Keeps every running request alive until it completes or is aborted.
  std::vector<std::shared_ptr<HttpRequest>> active_;
};

}  // namespace engine::http
