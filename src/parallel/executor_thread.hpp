#pragma once
// Starts its work, or the executor it wraps, as a cooperative Thread that runs it in the next
// frame, and can cancel that start.
#include <atomic>
#include <memory>
#include <string>

#include "parallel/executor.hpp"
#include "parallel/thread.hpp"

namespace tavo::base::parallel {

class ExecutorThread : public Executor {
 public:
  ExecutorThread() = default;
  explicit ExecutorThread(std::string name) { setName(std::move(name)); }
  explicit ExecutorThread(std::shared_ptr<Executor> wrapped) { executor = std::move(wrapped); }
  ExecutorThread(std::string name, std::shared_ptr<Executor> wrapped) {
    executor = std::move(wrapped);
    setName(std::move(name));
  }

  void setName(std::string value) override;
  bool isCont() const { return cont.load(); }
  support::Thread* getThread() const { return thread.get(); }
  // From the first Run() (also after the work has run) until Out() or Interrupt().
  bool isWork() const { return thread && thread->IsAlive(); }

  void Run() override;
  void Out() override;
  void Interrupt() override;

 private:
  std::atomic<bool> cont = false;
  std::unique_ptr<support::Thread> thread;
};

}  // namespace tavo::base::parallel
