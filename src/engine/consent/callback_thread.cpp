/*
 * Runs posted callbacks one at a time, in the order they were posted, on a thread of its own.
 * post() queues and wakes, run() takes one callback out and calls it, and stop() clears the queue
 * and ends the loop. The mutex guards the queue and both flags.
 */
#include "engine/consent/callback_thread.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>

#include "engine/exception_description.hpp"

namespace engine::consent {

struct CallbackThread::State {
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  std::deque<std::function<void()>> queue;
  bool running = false;  // a callback is under way
  bool stopping = false;

  void run() {
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [this] { return stopping || !queue.empty(); });
      if (stopping) return;
      std::function<void()> callback = std::move(queue.front());
      queue.pop_front();
      // Set before unlocking, so that waitIdle() does not take the empty queue for idleness while
      // the last callback still runs.
      running = true;
      // The callback runs unlocked because it may itself call post() or stop(), which take the
      // same mutex.
      lock.unlock();
      try {
        callback();
      } catch (...) {
        logCaughtException(std::current_exception());
      }
      callback = nullptr;  // what it held goes here, outside the lock
      lock.lock();
      running = false;
      if (queue.empty()) idle.notify_all();
    }
  }
};

CallbackThread::CallbackThread()
    : state_(std::make_shared<State>()), thread_([state = state_] { state->run(); }) {}

CallbackThread::~CallbackThread() { stop(); }

void CallbackThread::stop() {
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
    state_->queue.clear();
  }
  state_->wake.notify_all();
  state_->idle.notify_all();
  if (!thread_.joinable()) return;
  // A thread cannot join itself. When a callback gets here, the thread is detached, finishes that
  // callback, sees `stopping` and returns.
  if (thread_.get_id() == std::this_thread::get_id())
    thread_.detach();
  else
    thread_.join();
}

void CallbackThread::post(std::function<void()> callback) {
  {
    std::lock_guard lock(state_->mutex);
    if (state_->stopping) return;
    state_->queue.push_back(std::move(callback));
  }
  state_->wake.notify_one();
}

void CallbackThread::waitIdle() {
  std::unique_lock lock(state_->mutex);
  state_->idle.wait(
      lock, [this] { return state_->stopping || (state_->queue.empty() && !state_->running); });
}

}  // namespace engine::consent
