#include "parallel/main_thread_runner.hpp"

#include <deque>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/platform_log.hpp"
#include "engine/runtime/engine.hpp"
#include "parallel/single_instance.hpp"

using tavo::base::parallel::Action;

// The queue of one engine context.
struct MainThreadRunner::Queue {
  std::recursive_mutex lock;
  std::deque<engine::Routine> routines;
};

namespace {

// Calls the action in the routine's first step, then lives one more frame. A failure ends the
// routine and goes to the platform log through the scheduler.
engine::Routine callThenWaitAFrame(Action action) {
  action();
  co_await engine::WaitForNextFrame{};
}

}  // namespace

MainThreadRunner::Queue* MainThreadRunner::queue() {
  engine::Engine* current = engine::Engine::current();
  if (!current) {
    engine::PlatformLog::write(engine::LogSeverity::Error,
                               "MainThreadRunner: no engine is running; the work is dropped");
    return nullptr;
  }
  return &current->services().get<Queue>();
}

MainThreadRunner* MainThreadRunner::get() {
  engine::Engine* current = engine::Engine::current();
  if (!current || !current->isMainThread()) {
    engine::PlatformLog::write(engine::LogSeverity::Error,
                               "MainThreadRunner.get: call it on the main thread of a running "
                               "engine; other threads hand work over with MainThreadRunner::add");
    return nullptr;
  }
  return &tavo::base::parallel::singleInstanceOrMake<MainThreadRunner>(*current,
                                                                       "MainThreadRunner");
}

void MainThreadRunner::add(engine::Routine routine) {
  Queue* q = queue();
  if (!q) return;
  std::lock_guard lock(q->lock);
  q->routines.push_back(std::move(routine));
}

void MainThreadRunner::add(Action action) { add(callThenWaitAFrame(std::move(action))); }

std::future<bool> MainThreadRunner::EnqueueAsync(Action action) {
  auto result = std::make_shared<std::promise<bool>>();
  std::future<bool> future = result->get_future();
  add(Action([result, action = std::move(action)] {
    try {
      action();
      result->set_value(true);
    } catch (...) {
      result->set_exception(std::current_exception());
    }
  }));
  return future;
}

void MainThreadRunner::onCreated() {
  if (engine().claimSingleInstance(*this)) queue_ = &engine().services().get<Queue>();
}

void MainThreadRunner::onFrame() {
  if (!queue_) return;  // a duplicate, destroying itself
  std::lock_guard lock(queue_->lock);
  while (!queue_->routines.empty()) {
    engine::Routine next = std::move(queue_->routines.front());
    queue_->routines.pop_front();
    // A routine's first step runs here, inside the lock; one that throws is ended and logged by
    // the scheduler, and the drain goes on.
    startRoutine(std::move(next));
  }
}
