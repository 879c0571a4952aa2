#pragma once
// The platform log: where every diagnostic line of the game ends up (stderr on the desktop, the
// system log on Android). Tests and the quiet converter replace the sink.
#include <functional>
#include <string_view>

namespace engine {

enum class LogSeverity { Log, Warning, Error, Exception };

class PlatformLog {
 public:
  using Sink = std::function<void(LogSeverity, std::string_view)>;

  static void write(LogSeverity severity, std::string_view line);
  // Replaces the sink; an empty sink restores the default (stderr). Returns the previous one.
  static Sink setSink(Sink sink);
};

}  // namespace engine
