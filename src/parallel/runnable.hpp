#pragma once
// A unit of work. Runnables are shared objects: a service that is handed one keeps it until it has
// run, and its run action compares equal to every other run action of the same object.
#include <memory>

#include "parallel/action.hpp"

namespace tavo::base::support {
class Thread;
}

namespace tavo::base::parallel {

class IRunnable : public std::enable_shared_from_this<IRunnable> {
 public:
  virtual ~IRunnable() = default;
  virtual void Run() = 0;
};

// The run action of `runnable`: calls its Run(), keeping it alive until the action is dropped.
// No runnable gives no action.
inline Action runActionOf(std::shared_ptr<IRunnable> runnable) {
  if (!runnable) return {};
  return Action::bindOwning(std::move(runnable), &IRunnable::Run);
}

// A runnable made of an action; it remembers the cooperative thread that owns it, if any.
class Runnable : public IRunnable {
 public:
  Runnable() : run(noOp()) {}
  explicit Runnable(Action run) : run(std::move(run)) {}

  void Run() override { run(); }

  // The owning thread, or none; a thread clears itself from its runnable when it goes.
  support::Thread* getThread() const { return thread; }
  void setThread(support::Thread* owner) { thread = owner; }
  const Action& getRun() const { return run; }
  void setRun(Action action) { run = std::move(action); }

 private:
  // One shared, stateless action for every new runnable.
  static const Action& noOp() {
    static const Action shared([] {});
    return shared;
  }

  support::Thread* thread = nullptr;
  Action run;
};

}  // namespace tavo::base::parallel
