/*
 * Posts the wrapped executor, or else a copy of the current action, which a later Set leaves
 * unchanged.
 */
#include "parallel/executor_thread_main.hpp"

namespace tavo::bas::thread {

void ExecutorThreadMain::Run() {
  if (executor) {
    handler.post(executor);
  } else {
    handler.post(actionRun);
  }
}

void ExecutorThreadMain::postDelayed(int64_t ms) {
  if (executor) {
    handler.postDelayed(executor, ms);
  } else {
    handler.postDelayed(actionRun, ms);
  }
}

}  // namespace tavo::bas::thread
