#pragma once
// A cooperative "thread": it runs one runnable once, on the main thread, after a delay, and can be
// cancelled before that. No operating-system thread is ever made. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/runtime/routine_handle.hpp"
#include "engine/runtime/weak_ref.hpp"
#include "parallel/action.hpp"
#include "parallel/main_thread_runner.hpp"
#include "parallel/runnable.hpp"

namespace tavo::base::support {

class Thread {
 public:
  // The action becomes a new Runnable owned by this thread.
  explicit Thread(parallel::Action action);
  explicit Thread(std::shared_ptr<parallel::IRunnable> runnable);
  Thread(std::shared_ptr<parallel::IRunnable> runnable, std::string name);
  ~Thread();
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  // Sleep(0): the runnable runs in the next frame.
  void Start();
  // Schedules one run after `ms`; a pending earlier run is kept, only its handle is forgotten.
  void Sleep(int64_t ms);
  // Cancels the run of the last start if it has not happened yet. Waits for nothing.
  void Join();
  void Interrupt();
  // From Start or Sleep until Join or Interrupt, whether the runnable has run or not.
  bool IsAlive() const { return static_cast<bool>(pending); }

  const std::string& getName() const { return Name; }
  void setName(std::string name) { Name = std::move(name); }
  const std::shared_ptr<parallel::IRunnable>& getRunnable() const { return runnable; }

 private:
  void adopt();

  std::shared_ptr<parallel::IRunnable> runnable;
  std::string Name;
  engine::RoutineHandle pending;
  engine::WeakRef<MainThreadRunner> pendingHost;
};

}  // namespace tavo::base::support
