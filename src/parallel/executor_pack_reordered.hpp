#pragma once
// A pack over a list whose queued units can be moved to the front or the back. A failing unit is
// logged and the chain goes on with the next one.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "parallel/executor.hpp"

namespace tavo::base::parallel {

class ExecutorPackReordered : public Executor {
 public:
  static constexpr int64_t STEP_MS = 10;

  ExecutorPackReordered() = default;
  explicit ExecutorPackReordered(std::string name) { setName(std::move(name)); }
  explicit ExecutorPackReordered(std::shared_ptr<Executor> wrapped) {
    executor = std::move(wrapped);
  }

  bool isOn() const { return on; }
  ExecutorPackReordered& Set(std::shared_ptr<IRunnable> runnable) override;
  ExecutorPackReordered& Set(Action run) override;
  // Moves the first entry of `runnable` to index `to` (at most the end); a runnable that is not
  // queued is not added.
  ExecutorPackReordered& reorder(const std::shared_ptr<IRunnable>& runnable, std::size_t to);
  ExecutorPackReordered& toFront(const std::shared_ptr<IRunnable>& runnable);
  ExecutorPackReordered& toBack(const std::shared_ptr<IRunnable>& runnable);
  void Run() override;
  void Out() override;
  void Interrupt() override;

  std::size_t size() const { return runnableQueue.size(); }

 private:
  void step();
  void stop();

  bool on = false;
  std::vector<Action> runnableQueue;  // index 0 runs next
};

}  // namespace tavo::base::parallel
