#pragma once
// The persistent component that hosts the routines which must outlive screens (posted actions,
// cooperative threads, download polling), and a locked queue of routines to start, emptied in
// every frame. The lock is re-entrant: work started by the drain may queue more, which then
// starts in the same drain.
#include <future>

#include "engine/routine.hpp"
#include "engine/runtime/component.hpp"
#include "parallel/action.hpp"

class MainThreadRunner : public engine::Component {
 public:
  // Main thread: the runner, made on the persistent object "MainThreadRunner" on first use.
  // Null, with an error in the log, on another thread or with no engine running.
  static MainThreadRunner* get();
  // Any thread: starts `routine` on the runner in its next drain.
  static void add(engine::Routine routine);
  // Any thread: calls `action` in the runner's next drain.
  static void add(tavo::base::parallel::Action action);
  // Any thread: as add(action); the result becomes true once the action has run, or carries
  // the exception it threw.
  static std::future<bool> EnqueueAsync(tavo::base::parallel::Action action);

 protected:
  void onCreated() override;
  void onFrame() override;

 private:
  struct Queue;
  static Queue* queue();

  Queue* queue_ = nullptr;
};
