/*
 * Turns each post into a routine on the MainThreadRunner that waits and then adds the action to
 * the runner's queue, which its onFrame empties. The IRunnable overloads wrap the object with
 * runActionOf, so the waiting routine keeps it alive, and a null one becomes an action that does
 * nothing.
 */
#include "parallel/handler.hpp"

#include <utility>

#include "engine/platform_log.hpp"
#include "parallel/delayed_call.hpp"

namespace tavo::base::support {

namespace {

// Handing the action to the runner's queue, rather than calling it, puts it in a drain.
engine::Routine addAtEndOfFrame(parallel::Action r) {
  co_await engine::WaitForEndOfFrame{};
  MainThreadRunner::add(std::move(r));
}

engine::Routine addAfter(int64_t delayMillis, parallel::Action r) {
  co_await engine::WaitForSeconds{parallel::delaySeconds(delayMillis)};
  MainThreadRunner::add(std::move(r));
}

}  // namespace

Handler::Handler() : runner(MainThreadRunner::get()) {}

bool Handler::post(std::shared_ptr<parallel::IRunnable> r) {
  return post(parallel::runActionOf(std::move(r)));
}

bool Handler::post(parallel::Action r) {
  start(addAtEndOfFrame(std::move(r)));
  return true;
}

bool Handler::postDelayed(std::shared_ptr<parallel::IRunnable> r, int64_t delayMillis) {
  return postDelayed(parallel::runActionOf(std::move(r)), delayMillis);
}

bool Handler::postDelayed(parallel::Action r, int64_t delayMillis) {
  start(addAfter(delayMillis, std::move(r)));
  return true;
}

void Handler::start(engine::Routine routine) {
  // The runner is held weakly and looked up at each post, since it may be gone or never have been
  // obtained.
  if (MainThreadRunner* host = runner.get()) {
    host->startRoutine(std::move(routine));
  } else {
    engine::PlatformLog::write(engine::LogSeverity::Error,
                               "Handler: it has no MainThreadRunner; the post is dropped");
  }
}

}  // namespace tavo::base::support
