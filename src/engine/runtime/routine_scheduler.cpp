#include "engine/runtime/routine_scheduler.hpp"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/exception_description.hpp"
#include "engine/platform_log.hpp"
#include "engine/runtime/component.hpp"
#include "engine/runtime/game_object.hpp"

namespace engine {

struct RoutineScheduler::Entry {
  uint64_t id = 0;
  WeakRef<Component> host;
  Routine routine;
  // The wait in force, copied after every step so that the per-frame scan touches only this.
  Wait wait;
  uint64_t waitFrame = 0;  // frame in which the wait began
  double waitStart = 0.0;  // game time at which it began
  uint64_t waitPass = 0;   // end-of-frame pass counter when it began
  bool running = false;
  bool ended = false;
};

RoutineScheduler::RoutineScheduler(const GameTime& time)
    : time_(time), mainThread_(std::this_thread::get_id()) {}

RoutineScheduler::~RoutineScheduler() {
  // Frames being freed may run destructors that start or stop routines; let them, on a fresh list.
  while (!entries_.empty()) {
    auto all = std::move(entries_);
    entries_.clear();
    all.clear();
  }
}

bool RoutineScheduler::onMainThread(std::string_view call) const {
  if (std::this_thread::get_id() == mainThread_) return true;
  PlatformLog::write(LogSeverity::Error,
                     std::string(call) +
                         ": routines start and stop on the main thread only; hand the work over "
                         "with TaskThreadMain::Run or MainThreadRunner::add");
  return false;
}

RoutineHandle RoutineScheduler::start(Component& host, Routine routine) {
  if (!onMainThread("startRoutine")) return {};
  if (!routine.valid()) {
    PlatformLog::write(LogSeverity::Error, "startRoutine: the routine is empty (moved from?)");
    return {};
  }
  if (host.isDestroying() || !host.gameObject().activeInHierarchy()) {
    PlatformLog::write(LogSeverity::Error,
                       "startRoutine: " + host.className() + " on \"" + host.gameObject().name() +
                           "\" is inactive or being destroyed; start routines on an active host");
    return {};
  }
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->host = WeakRef<Component>(&host);
  entry->routine = std::move(routine);
  Entry& started = *entry;
  entries_.push_back(std::move(entry));
  ++host.routineCount_;
  resumeEntry(started);
  return {started.id};
}

void RoutineScheduler::stop(RoutineHandle handle, const Component& host) {
  if (!onMainThread("stopRoutine")) return;
  Entry* entry = find(handle);
  if (entry && !entry->ended && entry->host.get() == &host) end(*entry);
}

void RoutineScheduler::stopAll(const Component& host) {
  if (!onMainThread("stopAllRoutines") || host.routineCount_ == 0) return;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& entry = *entries_[i];
    if (!entry.ended && entry.host.get() == &host) end(entry);
  }
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
  const Entry* entry = find(handle);
  return entry && !entry->ended;
}

size_t RoutineScheduler::runningCount() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->ended; }));
}

void RoutineScheduler::resumeNextFrameAndTimed() {
  const uint64_t frame = time_.frameCount();
  const double now = time_.time();
  ++walking_;
  // By index: routines started during the walk are appended and wait for a later frame.
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& entry = *entries_[i];
    if (entry.ended || entry.running || frame <= entry.waitFrame) continue;
    // Waits are float seconds, so the elapsed time is compared at float precision too: the
    // rounding of summed frame times never costs a frame (0.1 s is exactly two 50 ms frames).
    const bool due = entry.wait.kind == Wait::Kind::NextFrame ||
                     (entry.wait.kind == Wait::Kind::Seconds &&
                      static_cast<float>(now - entry.waitStart) >= entry.wait.seconds);
    if (!due) continue;
    resumeUnlessHostGone(entry);
  }
  --walking_;
  compact();
}

// A routine whose host is gone ends; one whose host is being destroyed waits for its end.
void RoutineScheduler::resumeUnlessHostGone(Entry& entry) {
  const Component* host = entry.host.get();
  if (!host) {
    end(entry);
  } else if (!host->isDestroying()) {
    resumeEntry(entry);
  }
}

void RoutineScheduler::resumeEndOfFrame() {
  // Waits that begin during this pass belong to the next frame's end.
  const uint64_t pass = ++endOfFramePass_;
  ++walking_;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& entry = *entries_[i];
    if (entry.ended || entry.running || entry.wait.kind != Wait::Kind::EndOfFrame ||
        entry.waitPass >= pass)
      continue;
    resumeUnlessHostGone(entry);
  }
  --walking_;
  compact();
}

void RoutineScheduler::endRoutinesOfDoomed(const std::vector<Component*>& doomed) {
  std::vector<const void*> going;
  going.reserve(doomed.size());
  for (const Component* c : doomed) going.push_back(static_cast<const Trackable*>(c));
  std::sort(going.begin(), going.end(), std::less<>());
  const auto goes = [&going](const RoutineOwner& owner) {
    return owner.life.expired() ||
           std::binary_search(going.begin(), going.end(), owner.id, std::less<>());
  };
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& entry = *entries_[i];
    if (entry.ended) continue;
    const Component* host = entry.host.get();
    if (!host || host->isDestroying()) {
      end(entry);
    } else if (!entry.running && entry.routine.stopWhereOwnerGoes(goes)) {
      if (entry.routine.done()) {
        end(entry);
      } else {
        entry.wait = {Wait::Kind::NextFrame, 0.0f};  // the awaiter hears of it in its next step
        entry.waitFrame = time_.frameCount();
      }
    }
  }
  compact();
}

RoutineScheduler::Entry* RoutineScheduler::find(RoutineHandle handle) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), handle.id,
                             [](const auto& e, uint64_t id) { return e->id < id; });
  return it != entries_.end() && (*it)->id == handle.id ? it->get() : nullptr;
}

void RoutineScheduler::resumeEntry(Entry& entry) {
  ++walking_;
  entry.running = true;
  entry.routine.resume();
  entry.running = false;
  --walking_;
  if (entry.ended) {
    // Stopped from inside its own step: its frame can go now that it has suspended.
    entry.routine.reset();
    return;
  }
  if (entry.routine.failed()) {
    const std::exception_ptr failure = entry.routine.failure();
    end(entry);
    logCaughtException(failure);
    return;
  }
  if (entry.routine.done()) {
    end(entry);
    return;
  }
  entry.wait = entry.routine.wait();
  entry.waitFrame = time_.frameCount();
  entry.waitStart = time_.time();
  entry.waitPass = endOfFramePass_;
}

void RoutineScheduler::end(Entry& entry) {
  if (entry.ended) return;
  entry.ended = true;
  needsCompaction_ = true;
  if (Component* host = entry.host.get()) --host->routineCount_;
  if (!entry.running) entry.routine.reset();
}

void RoutineScheduler::compact() {
  if (walking_ > 0 || !needsCompaction_) return;
  needsCompaction_ = false;
  std::erase_if(entries_, [](const auto& e) { return e->ended; });
}

}  // namespace engine
