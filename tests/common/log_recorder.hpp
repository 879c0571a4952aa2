/*
 * Swaps a sink into the platform log that collects each line's severity and text for a test to
 * search.
 */
#pragma once
// Captures every platform-log line written while it lives.
#include <string>
#include <vector>

#include "engine/platform_log.hpp"

namespace quorvel::testing {

struct LogLine {
  engine::LogSeverity severity;
  std::string text;
};

class LogRecorder {
 public:
  LogRecorder() {
    previous_ = engine::PlatformLog::setSink(
        [this](engine::LogSeverity s, std::string_view t) { lines.push_back({s, std::string(t)}); });
  }
  // Nested recorders must end in reverse order, or this puts back a sink whose recorder is gone.
  ~LogRecorder() { engine::PlatformLog::setSink(std::move(previous_)); }
  // The sink captures `this`, so the recorder must stay at one address; this rules out moves too.
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  bool contains(std::string_view fragment) const {
    for (const auto& l : lines)
      if (l.text.find(fragment) != std::string::npos) return true;
    return false;
  }

  std::vector<LogLine> lines;

 private:
  engine::PlatformLog::Sink previous_;
};

}  // namespace quorvel::testing
