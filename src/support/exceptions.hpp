#pragma once
// Writing swallowed failures to the platform's warning log, in the engine's form.
#include <exception>

namespace tavo::base {

class JException {
 public:
  // Writes "EXCEPTION: " + message + "\r\n" + stack trace as a warning line.
  static void printStackTrace(const std::exception& exception);
  // The same for whatever was thrown (a non-standard exception object included).
  static void printStackTrace(std::exception_ptr exception);
};

}  // namespace tavo::base
