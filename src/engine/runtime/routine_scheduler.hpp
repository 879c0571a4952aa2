#pragma once
// Runs the staged routines of the frame loop. Each routine is hosted by a component and owned
// here; it is resumed in start order when its wait is over, and ended when its host is destroyed
// or deactivated or when it is stopped by handle. A routine that throws ends and its failure goes
// to the platform log; nothing else is affected.
#include <cstdint>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/routine.hpp"
#include "engine/runtime/game_time.hpp"
#include "engine/runtime/routine_handle.hpp"
#include "engine/runtime/weak_ref.hpp"

namespace engine {

class Component;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const GameTime& time);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // See Component::startRoutine, which is the way in for game code. These three refuse (logged)
  // calls from other threads.
  RoutineHandle start(Component& host, Routine routine);
  void stop(RoutineHandle handle, const Component& host);
  void stopAll(const Component& host);
  // True while the routine has neither ended nor been stopped.
  bool isRunning(RoutineHandle handle) const;
  size_t runningCount() const;

  // Frame steps, called by the engine in its frame order.
  void resumeNextFrameAndTimed();
  void resumeEndOfFrame();
  // Before `doomed` are freed (one pass for a whole batch): ends the routines of every host
  // marked as destroying, and stops, wherever they run, the member routines of the doomed ones;
  // a routine awaiting one of those resumes with false in the next frame.
  void endRoutinesOfDoomed(const std::vector<Component*>& doomed);

 private:
  struct Entry;
  bool onMainThread(std::string_view call) const;
  Entry* find(RoutineHandle handle) const;
  void resumeEntry(Entry& entry);
  void resumeUnlessHostGone(Entry& entry);
  void end(Entry& entry);
  void compact();

  const GameTime& time_;
  std::thread::id mainThread_;
  std::vector<std::unique_ptr<Entry>> entries_;  // in start order, so ids ascend
  uint64_t nextId_ = 1;
  uint64_t endOfFramePass_ = 0;
  int walking_ = 0;
  bool needsCompaction_ = false;
};

}  // namespace engine
