#pragma once
// What the engine can say about a caught exception, and the warning line of a failure that was
// caught and not passed on (a component's callback, a routine, a hook).
#include <exception>
#include <string>

namespace engine {

// The dynamic type of an exception, demangled ("std::runtime_error").
std::string exceptionTypeName(const std::exception& e);
// C++ exceptions carry no stack trace; this names where the failure came from as far as we know
// it: "  at " and the exception's type.
std::string exceptionStackTrace(const std::exception& e);

// Writes "EXCEPTION: " + message + "\r\n" + stack trace to the platform's warning log.
void logCaughtException(const std::exception& e);
// The same for whatever was thrown, a non-standard exception object included; none writes nothing.
void logCaughtException(std::exception_ptr e);

}  // namespace engine
