#pragma once
// Writing swallowed failures to the platform's warning log.
#include <exception>
#include <string>

namespace tavo::base {

// The dynamic type of an exception, demangled ("std::runtime_error").
std::string exceptionTypeName(const std::exception& e);
// C++ exceptions carry no stack trace; this names where the failure came from as far as we know
// it: the exception's type.
std::string stackTraceOf(const std::exception& e);

class JException {
 public:
  // Writes "EXCEPTION: " + message + "\r\n" + stack trace as a warning line.
  static void printStackTrace(const std::exception& exception);
  // The same for whatever was thrown (a non-standard exception object included).
  static void printStackTrace(std::exception_ptr exception);
};

}  // namespace tavo::base
