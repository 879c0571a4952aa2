/*
 * Formats log lines and writes them to the platform log. Loger forwards each line to its Caller,
 * which chooses severity and layout by level; setCaller swaps that object, and with it the
 * destination of later lines.
 */
#include "support/loger.hpp"

#include <fmt/format.h>

#include <ctime>

#include "engine/exception_description.hpp"
#include "engine/platform_log.hpp"
#include "support/sys.hpp"

namespace tavo::base::log {

using engine::LogSeverity;
using engine::PlatformLog;

std::string formatLocalTimeStamp(int64_t millis) {
  std::time_t seconds = static_cast<std::time_t>(millis / 1000);
  int ms = static_cast<int>(millis % 1000);
  // Division truncates towards zero, so times before the epoch need a borrow: -1 ms gives second 0
  // and ms -1, corrected to second -1 and ms 999.
  if (ms < 0) {
    ms += 1000;
    seconds -= 1;
  }
  std::tm local{};
  // Fills a tm of our own, so threads logging at once share no buffer.
  localtime_r(&seconds, &local);
  return fmt::format("[{:02}:{:02}:{:02}.{:03}]", local.tm_hour, local.tm_min, local.tm_sec, ms);
}

void Loger::Caller::log(Log level, std::string_view tag, std::string_view message) {
  switch (level) {
    case Log::DEBUG:
    case Log::INFO:
    case Log::VERBOSE:
      PlatformLog::write(LogSeverity::Log,
                         fmt::format("{} {} {}", formatLocalTimeStamp(Sys::currentTimeMillis()),
                                     tag, message));
      return;
    case Log::WARN:
      // An empty tag keeps its separator, so w("x") writes " x".
      PlatformLog::write(LogSeverity::Warning, fmt::format("{} {}", tag, message));
      return;
    case Log::ERROR:
      PlatformLog::write(LogSeverity::Error, fmt::format("{} {}", tag, message));
      return;
    default:
      return;
  }
}

void Loger::Caller::exc(const std::exception& throwable) {
  PlatformLog::write(LogSeverity::Exception,
                     fmt::format("{}: {}\n{}", engine::exceptionTypeName(throwable), throwable.what(),
                                 engine::exceptionStackTrace(throwable)));
}

Loger::Loger() : caller(std::make_unique<Caller>()) {}

Loger& Loger::get() {
  static Loger instance;
  return instance;
}

void Loger::setCaller(std::unique_ptr<Caller> newCaller) {
  // Null puts the default writer back; log and exc use the pointer unchecked, so it must never be
  // empty.
  caller = newCaller ? std::move(newCaller) : std::make_unique<Caller>();
}

void Loger::log(Log level, std::string_view tag, std::string_view message) {
  caller->log(level, tag, message);
}

void Loger::exc(const std::exception& throwable) { caller->exc(throwable); }

}  // namespace tavo::base::log
