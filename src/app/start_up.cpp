/*
 * Initialises the dispatcher that runs tasks on the main thread.
 */
#include "app/start_up.hpp"

#include "parallel/task_thread_main.hpp"

namespace quorvel::app {

void startUp() { tavo::base::parallel::TaskThreadMain::Initialize(); }

}  // namespace quorvel::app
