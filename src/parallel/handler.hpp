#pragma once
// Post and post-with-delay of work to the main thread, in the manner of Android's Handler, on the
// MainThreadRunner. Main thread only: every call starts a staged routine.
#include <cstdint>
#include <memory>

#include "engine/runtime/weak_ref.hpp"
#include "parallel/action.hpp"
#include "parallel/main_thread_runner.hpp"
#include "parallel/runnable.hpp"

namespace tavo::base::support {

class Handler {
 public:
  // Takes the runner, making it if needed.
  Handler();

  // `r` runs in the runner's drain of the next frame. Always true.
  bool post(std::shared_ptr<parallel::IRunnable> r);
  bool post(parallel::Action r);
  // `r` runs in the runner's drain of the frame after delayMillis have passed. Always true.
  bool postDelayed(std::shared_ptr<parallel::IRunnable> r, int64_t delayMillis);
  bool postDelayed(parallel::Action r, int64_t delayMillis);

 private:
  void start(engine::Routine routine);

  engine::WeakRef<MainThreadRunner> runner;
};

}  // namespace tavo::base::support
