#pragma once
// The base of the executors: it holds one unit of work, or wraps another executor and forwards
// everything to it. Every executor runs its work on the main thread.
#include <concepts>
#include <memory>
#include <string>

#include "parallel/action.hpp"
#include "parallel/runnable.hpp"

namespace tavo::base::parallel {

class Executor : public IRunnable {
 public:
  Executor() = default;
  // Wraps `unit` when it is an executor; otherwise keeps it as the work to run.
  template <class R>
  requires std::derived_from<R, IRunnable>
  explicit Executor(std::shared_ptr<R> unit) {
    if constexpr (std::derived_from<R, Executor>) {
      executor = std::move(unit);
    } else {
      Set(std::shared_ptr<IRunnable>(std::move(unit)));
    }
  }

  virtual void setName(std::string value) { name = std::move(value); }
  // Both return this (outer) executor, so that calls chain: Set(work).Run().
  virtual Executor& Set(std::shared_ptr<IRunnable> runnable);
  virtual Executor& Set(Action run);
  void Run() override;
  virtual void Out();
  virtual void Interrupt();

  const std::string& getName() const { return name; }
  const std::shared_ptr<Executor>& getExecutor() const { return executor; }
  void setExecutor(std::shared_ptr<Executor> wrapped) { executor = std::move(wrapped); }

 protected:
  // This executor's own Run, held weakly, for the re-posts of the packs.
  Action ownRun();

  std::string name = "Executor";
  std::shared_ptr<Executor> executor;
  Action actionRun;
};

}  // namespace tavo::base::parallel
