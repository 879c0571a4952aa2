#include "parallel/executor.hpp"

#include "engine/platform_log.hpp"

namespace tavo::base::parallel {

Executor& Executor::Set(std::shared_ptr<IRunnable> runnable) {
  if (executor) {
    executor->Set(std::move(runnable));
  } else {
    actionRun = runActionOf(std::move(runnable));
  }
  return *this;
}

Executor& Executor::Set(Action run) {
  if (executor) {
    executor->Set(std::move(run));
  } else {
    actionRun = std::move(run);
  }
  return *this;
}

void Executor::Run() {
  // Called through copies: the work may set this executor's next unit or wrapped executor, or
  // run it again, and must not free itself while it runs.
  if (const std::shared_ptr<Executor> wrapped = executor) {
    wrapped->Run();
    return;
  }
  if (!actionRun) {
    engine::PlatformLog::write(
        engine::LogSeverity::Error,
        "Executor \"" + name + "\": Run() with no work; call Set(work) first");
    return;
  }
  const Action work = actionRun;
  work();
}

void Executor::Out() {
  if (executor) executor->Out();
}

void Executor::Interrupt() {
  if (executor) executor->Interrupt();
}

Action Executor::ownRun() {
  std::weak_ptr<IRunnable> self = weak_from_this();
  if (self.expired()) {
    engine::PlatformLog::write(
        engine::LogSeverity::Error,
        "Executor \"" + name + "\" cannot re-post itself: make it with std::make_shared");
  }
  return Action::bind(std::move(self), &IRunnable::Run);
}

}  // namespace tavo::base::parallel
