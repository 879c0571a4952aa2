/*
 * Builds the warning logged for a caught exception: its message, then a line naming its demangled
 * dynamic type. An exception_ptr is rethrown to recover the object behind it, and standard
 * exceptions then take the same path as those passed by reference.
 */
#include "engine/exception_description.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/platform_log.hpp"

namespace engine {

std::string exceptionTypeName(const std::exception& e) {
  const char* mangled = typeid(e).name();
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? demangled.get() : mangled;
}

std::string exceptionStackTrace(const std::exception& e) { return "  at " + exceptionTypeName(e); }

void logCaughtException(const std::exception& e) {
  PlatformLog::write(LogSeverity::Warning,
                     std::string("EXCEPTION: ") + e.what() + "\r\n" + exceptionStackTrace(e));
}

void logCaughtException(std::exception_ptr e) {
  if (!e) return;
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& caught) {
    logCaughtException(caught);
  } catch (...) {
    PlatformLog::write(LogSeverity::Warning,
                       "EXCEPTION: unknown failure\r\n  at (not a std::exception)");
  }
}

}  // namespace engine
