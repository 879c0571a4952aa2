#pragma once
// An executor that hands its work (or the executor it wraps) to a Handler: it runs in the
// runner's drain of the next frame, or after a delay.
#include <cstdint>
#include <memory>

#include "parallel/executor.hpp"
#include "parallel/handler.hpp"

namespace tavo::bas::thread {

class ExecutorThreadMain : public base::parallel::Executor {
 public:
  ExecutorThreadMain() = default;
  template <class R>
  requires std::derived_from<R, base::parallel::IRunnable>
  explicit ExecutorThreadMain(std::shared_ptr<R> unit) : Executor(std::move(unit)) {}

  base::support::Handler& getHandler() { return handler; }
  void Run() override;
  void postDelayed(int64_t ms);

 private:
  base::support::Handler handler;
};

}  // namespace tavo::bas::thread
