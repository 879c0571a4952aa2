/*
 * Takes one action per Run() from the front of runnableQueue, executes it through the base
 * Executor and posts its own Run again after STEP_MS while entries remain. step() and stop() share
 * the on flag and the queue: a unit that calls Out() or Interrupt() clears both, so its step posts
 * no successor. The queue has no lock, so calls belong on one thread.
 */
#include "parallel/executor_pack_reordered.hpp"

#include <algorithm>

#include "parallel/handler.hpp"
#include "support/exceptions.hpp"

namespace tavo::base::parallel {

ExecutorPackReordered& ExecutorPackReordered::Set(std::shared_ptr<IRunnable> runnable) {
  runnableQueue.push_back(runActionOf(std::move(runnable)));
  return *this;
}

ExecutorPackReordered& ExecutorPackReordered::Set(Action run) {
  runnableQueue.push_back(std::move(run));
  return *this;
}

ExecutorPackReordered& ExecutorPackReordered::reorder(const std::shared_ptr<IRunnable>& runnable,
                                                      std::size_t to) {
  const Action wanted = runActionOf(runnable);
  auto found = std::find(runnableQueue.begin(), runnableQueue.end(), wanted);
  if (found == runnableQueue.end()) return *this;
  Action entry = std::move(*found);
  runnableQueue.erase(found);
  // Clamped after the erase, when the list is one shorter: with three entries toBack() passes 3,
  // which becomes 2, the new end.
  to = std::min(to, runnableQueue.size());
  runnableQueue.insert(runnableQueue.begin() + static_cast<std::ptrdiff_t>(to), std::move(entry));
  return *this;
}

ExecutorPackReordered& ExecutorPackReordered::toFront(const std::shared_ptr<IRunnable>& runnable) {
  return reorder(runnable, 0);
}

ExecutorPackReordered& ExecutorPackReordered::toBack(const std::shared_ptr<IRunnable>& runnable) {
  return reorder(runnable, runnableQueue.size());
}

void ExecutorPackReordered::Run() {
  // A unit may drop the pack's last owner: the pack lives until its step is over.
  const std::shared_ptr<IRunnable> alive = weak_from_this().lock();
  try {
    step();
  } catch (...) {
    on = false;
    JException::printStackTrace(std::current_exception());
  }
}

void ExecutorPackReordered::step() {
  on = true;
  if (!runnableQueue.empty()) {
    Action unit = std::move(runnableQueue.front());
    runnableQueue.erase(runnableQueue.begin());
    if (unit) {
      // Both base calls must stay qualified: the overriding Set would append the unit to the queue
      // again, and the overriding Run would start another step.
      Executor::Set(std::move(unit));
      try {
        Executor::Run();
      } catch (...) {
        JException::printStackTrace(std::current_exception());
      }
    }
  }
  if (on && !runnableQueue.empty()) support::Handler().postDelayed(ownRun(), STEP_MS);
}

void ExecutorPackReordered::Out() { stop(); }

void ExecutorPackReordered::Interrupt() { stop(); }

void ExecutorPackReordered::stop() {
  on = false;
  runnableQueue.clear();
}

}  // namespace tavo::base::parallel
