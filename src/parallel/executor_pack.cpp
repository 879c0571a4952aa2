#include "parallel/executor_pack.hpp"

#include "parallel/handler.hpp"
#include "parallel/thread_interrupted.hpp"

namespace tavo::base::parallel {

ExecutorPack& ExecutorPack::Set(std::shared_ptr<IRunnable> runnable) {
  runnableQueue.push_back(runActionOf(std::move(runnable)));
  return *this;
}

ExecutorPack& ExecutorPack::Set(Action run) {
  runnableQueue.push_back(std::move(run));
  return *this;
}

ExecutorPack& ExecutorPack::toBack(std::shared_ptr<IRunnable> runnable) {
  std::lock_guard lock(lockObj);
  runnableQueue.push_back(runActionOf(std::move(runnable)));
  return *this;
}

void ExecutorPack::Run() {
  // A unit may drop the pack's last owner: the pack lives until its step is over.
  const std::shared_ptr<IRunnable> alive = weak_from_this().lock();
  on = true;
  if (!runnableQueue.empty()) {
    Action unit = std::move(runnableQueue.front());
    runnableQueue.pop_front();
    if (unit) {
      Executor::Set(std::move(unit));
      // Any other failure leaves the step without a re-post; the rest waits for the next Run().
      try {
        Executor::Run();
      } catch (const ThreadInterruptedException&) {
        on = false;
        return;
      }
    }
  }
  if (on && !runnableQueue.empty()) support::Handler().postDelayed(ownRun(), STEP_MS);
}

void ExecutorPack::Out() { stop(); }

void ExecutorPack::Interrupt() { stop(); }

void ExecutorPack::stop() {
  on = false;
  runnableQueue.clear();
}

}  // namespace tavo::base::parallel
