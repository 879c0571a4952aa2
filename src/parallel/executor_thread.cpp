#include "parallel/executor_thread.hpp"

namespace tavo::base::parallel {

void ExecutorThread::setName(std::string value) {
  if (thread) thread->setName(value);
  Executor::setName(std::move(value));
}

void ExecutorThread::Run() {
  cont.store(true);
  // A thread of an earlier Run is replaced, not stopped: its pending run still happens.
  thread = executor ? std::make_unique<support::Thread>(executor)
                    : std::make_unique<support::Thread>(actionRun);
  thread->setName(name);
  thread->Start();
}

void ExecutorThread::Out() {
  cont.store(false);
  if (executor) executor->Out();
  if (thread) thread->Join();
}

void ExecutorThread::Interrupt() {
  if (executor) executor->Interrupt();
  if (thread) thread->Interrupt();
  thread.reset();
}

}  // namespace tavo::base::parallel
