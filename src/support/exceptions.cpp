/*
 * Passes both forms of a caught failure, exception object and exception_ptr, to the engine's
 * exception log.
 */
#include "support/exceptions.hpp"

#include "engine/exception_description.hpp"

namespace tavo::base {

void JException::printStackTrace(const std::exception& exception) {
  engine::logCaughtException(exception);
}

void JException::printStackTrace(std::exception_ptr exception) {
  engine::logCaughtException(exception);
}

}  // namespace tavo::base
