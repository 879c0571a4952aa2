#pragma once
// A first-in-first-out queue of units: each run step takes one, and the pack re-posts itself 10 ms
// later while units remain, so a burst of work is spread over frames.
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "parallel/executor.hpp"

namespace tavo::base::parallel {

class ExecutorPack : public Executor {
 public:
  // Time between two run steps of one chain.
  static constexpr int64_t STEP_MS = 10;

  ExecutorPack() = default;
  explicit ExecutorPack(std::string name) { setName(std::move(name)); }
  explicit ExecutorPack(std::shared_ptr<Executor> wrapped) { executor = std::move(wrapped); }

  bool isOn() const { return on; }
  // Append to the queue; they never forward to a wrapped executor.
  ExecutorPack& Set(std::shared_ptr<IRunnable> runnable) override;
  ExecutorPack& Set(Action run) override;
  // Appends under the lock; an entry already queued for the same runnable stays where it is.
  ExecutorPack& toBack(std::shared_ptr<IRunnable> runnable);
  void Run() override;
  void Out() override;
  void Interrupt() override;

  std::size_t size() const { return runnableQueue.size(); }

 private:
  void stop();

  bool on = false;
  std::mutex lockObj;
  std::deque<Action> runnableQueue;
};

}  // namespace tavo::base::parallel
