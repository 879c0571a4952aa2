/*
 * Hands each line to the installed sink, or to stderr while none is set. One mutex covers both
 * writing and replacing, so a swap waits until the line in progress is out.
 */
#include "engine/platform_log.hpp"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace engine {
namespace {

std::mutex& sinkMutex() {
  static std::mutex m;
  return m;
}

PlatformLog::Sink& currentSink() {
  static PlatformLog::Sink sink;
  return sink;
}

void writeStderr(LogSeverity severity, std::string_view line) {
  const char* prefix = "";
  if (severity == LogSeverity::Warning) prefix = "W/";
  if (severity == LogSeverity::Error || severity == LogSeverity::Exception) prefix = "E/";
  std::string text = std::string(prefix) + std::string(line) + "\n";
  std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace

// The lock serialises lines written from several threads, as the platform log does.
void PlatformLog::write(LogSeverity severity, std::string_view line) {
  std::lock_guard lock(sinkMutex());
  if (currentSink()) {
    // The sink runs with the mutex held, so it must not log or replace the sink itself: std::mutex
    // cannot be locked twice by one thread.
    currentSink()(severity, line);
  } else {
    writeStderr(severity, line);
  }
}

PlatformLog::Sink PlatformLog::setSink(Sink sink) {
  std::lock_guard lock(sinkMutex());
  return std::exchange(currentSink(), std::move(sink));
}

}  // namespace engine
