#pragma once
// The stand-in SDK's own thread, on which its callbacks run one after another, as the real SDK's
// may run off the main thread.
#include <functional>
#include <memory>
#include <thread>

namespace engine::consent {

class CallbackThread {
 public:
  CallbackThread();
  // stop(). Let go by one of its own callbacks (which held the last reference to its owner),
  // the thread finishes by itself.
  ~CallbackThread();
  CallbackThread(const CallbackThread&) = delete;
  CallbackThread& operator=(const CallbackThread&) = delete;

  void post(std::function<void()> callback);
  // Blocks until every callback posted so far has run (tests use it; never the main loop).
  void waitIdle();
  // Drops the callbacks not yet run and ends the thread once the one running returns. Nothing
  // posted afterwards runs.
  void stop();

 private:
  struct State;
  std::shared_ptr<State> state_;  // shared with the thread, which may outlive this object
  std::thread thread_;
};

}  // namespace engine::consent
