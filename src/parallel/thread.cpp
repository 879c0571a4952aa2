/*
 * Runs a runnable by handing it to the main-thread runner as a delayed routine, and cancels it
 * through the handle kept from that call. Start and Interrupt only forward to Sleep and Join.
 */
#include "parallel/thread.hpp"

#include <utility>

#include "parallel/delayed_call.hpp"

namespace tavo::base::support {

Thread::Thread(parallel::Action action)
    : Thread(std::make_shared<parallel::Runnable>(std::move(action))) {}

Thread::Thread(std::shared_ptr<parallel::IRunnable> runnable) : runnable(std::move(runnable)) {
  adopt();
}

Thread::Thread(std::shared_ptr<parallel::IRunnable> runnable, std::string name)
    : runnable(std::move(runnable)), Name(std::move(name)) {
  adopt();
}

Thread::~Thread() {
  // The runnable may outlive this thread (a pending run keeps it): leave it no dangling owner.
  auto* own = dynamic_cast<parallel::Runnable*>(runnable.get());
  // Two threads can share one runnable, and the later adopt() wins, so an earlier thread must not
  // clear a link that now points elsewhere.
  if (own && own->getThread() == this) own->setThread(nullptr);
}

void Thread::adopt() {
  if (auto* own = dynamic_cast<parallel::Runnable*>(runnable.get())) own->setThread(this);
}

void Thread::Start() { Sleep(0); }

void Thread::Sleep(int64_t ms) {
  MainThreadRunner* runner = MainThreadRunner::get();
  // An earlier handle stays in place here, so Join can still cancel that run.
  if (!runner) return;  // refused, and logged
  pending = runner->startRoutine(parallel::callAfter(ms, parallel::runActionOf(runnable)));
  pendingHost = runner;
}

void Thread::Join() {
  if (!pending) return;
  if (MainThreadRunner* host = pendingHost.get()) host->stopRoutine(pending);
  pending = {};
  pendingHost.reset();
}

void Thread::Interrupt() { Join(); }

}  // namespace tavo::base::support
