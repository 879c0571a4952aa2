#pragma once
// Names a started routine. A plain number: keeping one never keeps anything alive, and a handle
// of a routine that has ended simply matches nothing.
#include <cstdint>

namespace engine {

struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

}  // namespace engine
