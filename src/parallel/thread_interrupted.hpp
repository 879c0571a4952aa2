#pragma once
// Thrown by a unit of work to stop the executor chain that runs it, as an interrupted thread
// would stop.
#include <stdexcept>

namespace tavo::base::parallel {

class ThreadInterruptedException : public std::runtime_error {
 public:
  ThreadInterruptedException() : std::runtime_error("Thread was interrupted") {}
};

}  // namespace tavo::base::parallel
