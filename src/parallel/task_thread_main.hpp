#pragma once
// The process-wide queue through which any thread hands actions to the main thread. The main
// thread takes them in its next frame; an undelayed action then runs at the end of that frame.
#include <cstdint>
#include <vector>

#include "engine/runtime/component.hpp"
#include "parallel/action.hpp"

namespace tavo::base::parallel {

class TaskThreadMain : public engine::Component {
 public:
  struct Task {
    Action a;
    int64_t ms = 0;
  };
  struct TaskParams {
    ActionParams a;
    Objects p;
    int64_t ms = 0;
  };

  // The one component, on the persistent object "TaskMainThread"; null before Initialize().
  static TaskThreadMain* Get();
  // Any thread. A delay of 0 or less means the end of the frame that takes the action.
  static void Run(Action action);
  static void Run(int64_t ms, Action action);
  static void Run(Objects parameters, ActionParams action);
  static void Run(int64_t ms, Objects parameters, ActionParams action);
  // Main thread: makes "TaskMainThread" unless it exists. The application calls it at start,
  // before its first scene loads.
  static void Initialize();

 protected:
  void onCreated() override;
  void onFrame() override;

 private:
  struct Queues;
  static Queues* queues();
  static void initializeOnMainThread();
  void start(int64_t ms, Action action);

  Queues* queues_ = nullptr;  // this engine's, taken once so an idle frame reads one flag
  std::vector<Task> takenTasks_;
  std::vector<TaskParams> takenParams_;
};

}  // namespace tavo::base::parallel
