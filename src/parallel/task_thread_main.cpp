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

namespace {

// Appends under the list's lock and flags the queues, so the next drain looks.
template <class List, class Item>
void enqueue(std::mutex& lock, List& list, std::atomic<bool>& processing, Item item) {
  std::lock_guard guard(lock);
  list.push_back(std::move(item));
  processing.store(true);
}

}  // namespace

void TaskThreadMain::Run(Action action) { Run(0, std::move(action)); }

void TaskThreadMain::Run(int64_t ms, Action action) {
  Queues* q = queues();
  if (!q) return;
  enqueue(q->tasksLock, q->tasks, q->processing, Task{std::move(action), ms});
  initializeOnMainThread();
}

void TaskThreadMain::Run(Objects parameters, ActionParams action) {
  Run(0, std::move(parameters), std::move(action));
}

void TaskThreadMain::Run(int64_t ms, Objects parameters, ActionParams action) {
  Queues* q = queues();
  if (!q) return;
  enqueue(q->tasksParamsLock, q->tasksParams, q->processing,
          TaskParams{std::move(action), std::move(parameters), ms});
  initializeOnMainThread();
}

void TaskThreadMain::initializeOnMainThread() {
  // Queued on the main thread before start-up made the component: make it now. A worker's task
  // waits for the start-up call.
  if (engine::Engine::current()->isMainThread() && !Get()) Initialize();
}

void TaskThreadMain::Initialize() {
  engine::Engine* current = engine::Engine::current();
  if (!current || !current->isMainThread()) {
    engine::PlatformLog::write(
        engine::LogSeverity::Error,
        "TaskThreadMain.Initialize: call it on the main thread of a running engine");
    return;
  }
  singleInstanceOrMake<TaskThreadMain>(*current, "TaskMainThread");
}

void TaskThreadMain::onCreated() {
  if (engine().claimSingleInstance(*this)) queues_ = &engine().services().get<Queues>();
}

void TaskThreadMain::onFrame() {
  if (!queues_) return;  // a duplicate, destroying itself
  Queues& q = *queues_;
  if (!q.processing.load()) return;
  // Cleared before the lists are taken: a task queued from here on is taken now or next frame.
  q.processing.store(false);

  // The lists are swapped with buffers kept here, so that a busy frame allocates no new lists.
  {
    std::lock_guard lock(q.tasksLock);
    takenTasks_.swap(q.tasks);
  }
  for (Task& task : takenTasks_) start(task.ms, std::move(task.a));
  takenTasks_.clear();

  {
    std::lock_guard lock(q.tasksParamsLock);
    takenParams_.swap(q.tasksParams);
  }
  for (TaskParams& task : takenParams_) {
    start(task.ms, [a = std::move(task.a), p = std::move(task.p)] { a(p); });
  }
  takenParams_.clear();
}

void TaskThreadMain::start(int64_t ms, Action action) {
  startRoutine(ms >= 1 ? callAfter(ms, std::move(action)) : callAtEndOfFrame(std::move(action)));
}

}  // namespace tavo::base::parallel
