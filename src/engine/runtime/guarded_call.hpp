#pragma once
// Engine-internal: runs one callback of game code. One that throws loses its own work, not the
// frame; the failure goes to the platform's warning log.
#include <exception>

#include "engine/exception_description.hpp"

namespace engine::detail {

template <class F>
void callGuarded(F&& call) {
  try {
    call();
  } catch (...) {
    logCaughtException(std::current_exception());
  }
}

}  // namespace engine::detail
