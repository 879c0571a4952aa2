#include "support/exceptions.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/platform_log.hpp"

namespace tavo::base {

std::string exceptionTypeName(const std::exception& e) {
  const char* mangled = typeid(e).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? demangled.get() : mangled;
}

std::string stackTraceOf(const std::exception& e) { return "  at " + exceptionTypeName(e); }

void JException::printStackTrace(const std::exception& exception) {
  engine::PlatformLog::write(engine::LogSeverity::Warning,
                             std::string("EXCEPTION: ") + exception.what() + "\r\n" +
                                 stackTraceOf(exception));
}

void JException::printStackTrace(std::exception_ptr exception) {
  if (!exception) return;
  try {
    std::rethrow_exception(exception);
  } catch (const std::exception& e) {
    printStackTrace(e);
  } catch (...) {
    engine::PlatformLog::write(engine::LogSeverity::Warning,
                               "EXCEPTION: unknown failure\r\n  at (not a std::exception)");
  }
}

}  // namespace tavo::base
