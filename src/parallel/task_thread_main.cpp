#include "parallel/task_thread_main.hpp"

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/platform_log.hpp"
#include "engine/runtime/engine.hpp"
#include "parallel/delayed_call.hpp"
#include "parallel/single_instance.hpp"

namespace tavo::base::parallel {

// The queues of one engine context. Each list has its own lock, and no lock is held while an
// action runs or while the other list's lock is held.
struct TaskThreadMain::Queues {
  Queues() { tasksParams.reserve(8); }

  // Set by every Run since the last drain, so that an idle frame costs one read.
  std::atomic<bool> processing = false;
  std::mutex tasksLock;
  std::vector<Task> tasks;
  std::mutex tasksParamsLock;
  std::vector<TaskParams> tasksParams;
};

TaskThreadMain::Queues* TaskThreadMain::queues() {
  engine::Engine* current = engine::Engine::current();
  if (!current) {
    engine::PlatformLog::write(engine::LogSeverity::Error,
                               "TaskThreadMain: no engine is running; the action is dropped");
    return nullptr;
  }
  return &current->services().get<Queues>();
}

TaskThreadMain* TaskThreadMain::Get() {
  engine::Engine* current = engine::Engine::current();
  return current ? current->singleInstance<TaskThreadMain>() : nullptr;
}

void TaskThreadMain::Run(Action action) { Run(0, std::move(action)); }

void TaskThreadMain::Run(int64_t ms, Action action) {
  Queues* q = queues();
  if (!q) return;
  {
    std::lock_guard lock(q->tasksLock);
    q->tasks.push_back({std::move(action), ms});
    q->processing.store(true);
  }
  // Queued from the main thread before start-up made the component: make it now.
  if (!Get() && engine::Engine::current()->isMainThread()) Initialize();
}

void TaskThreadMain::Run(Objects parameters, ActionParams action) {
  Run(0, std::move(parameters), std::move(action));
}

void TaskThreadMain::Run(int64_t ms, Objects parameters, ActionParams action) {
  Queues* q = queues();
  if (!q) return;
  {
    std::lock_guard lock(q->tasksParamsLock);
    q->tasksParams.push_back({std::move(action), std::move(parameters), ms});
    q->processing.store(true);
  }
  if (!Get() && engine::Engine::current()->isMainThread()) Initialize();
}

void TaskThreadMain::Initialize() {
  engine::Engine* current = engine::Engine::current();
  if (!current || !current->isMainThread()) {
    engine::PlatformLog::write(engine::LogSeverity::Error,
                               "TaskThreadMain.Initialize: call it on the main thread of a running engine");
    return;
  }
  singleInstanceOrMake<TaskThreadMain>(*current, "TaskMainThread");
}

void TaskThreadMain::onCreated() {
  if (claimSingleInstance(*this)) queues_ = &engine().services().get<Queues>();
}

void TaskThreadMain::onFrame() {
  if (!queues_) return;  // a duplicate, destroying itself
  Queues& q = *queues_;
  if (!q.processing.load()) return;
  // Cleared before the lists are taken: a task queued from here on is taken now or next frame.
  q.processing.store(false);

  std::vector<Task> tasks;
  {
    std::lock_guard lock(q.tasksLock);
    tasks.swap(q.tasks);
  }
  for (Task& task : tasks) start(task.ms, std::move(task.a));

  std::vector<TaskParams> withParams;
  {
    std::lock_guard lock(q.tasksParamsLock);
    withParams.swap(q.tasksParams);
  }
  for (TaskParams& task : withParams) {
    start(task.ms, [a = std::move(task.a), p = std::move(task.p)] { a(p); });
  }
}

void TaskThreadMain::start(int64_t ms, Action action) {
  startRoutine(ms >= 1 ? callAfter(ms, std::move(action)) : callAtEndOfFrame(std::move(action)));
}

}  // namespace tavo::base::parallel
