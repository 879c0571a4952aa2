#pragma once
// The one process-wide logger. Informative lines carry a local time stamp; warnings and errors
// are the tag and the message; assert lines are dropped. A process-wide singleton, not an engine
// service: made on the first get() and kept until the process ends. Lines may be written from any
// thread (the platform log serialises them); setCaller belongs to start-up and tests.
#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace tavo::base::log {

class Loger {
 public:
  // The values are the character codes of the level letters.
  enum class Log : int {
    VERBOSE = 'V',
    DEBUG = 'D',
    INFO = 'I',
    WARN = 'W',
    ERROR = 'E',
    ASSERT = 'A',
  };

  // Stateless writer to the platform log.
  class Caller {
   public:
    virtual ~Caller() = default;
    virtual void log(Log level, std::string_view tag, std::string_view message);
    void log(Log level, std::string_view message) { log(level, "", message); }
    void log(std::string_view message) { log(Log::DEBUG, "", message); }
    virtual void exc(const std::exception& throwable);
  };

  static Loger& get();
  void setCaller(std::unique_ptr<Caller> caller);

  void e(std::string_view message) { log(Log::ERROR, "", message); }
  void e(std::string_view tag, std::string_view message) { log(Log::ERROR, tag, message); }
  void w(std::string_view message) { log(Log::WARN, "", message); }
  void w(std::string_view tag, std::string_view message) { log(Log::WARN, tag, message); }
  void i(std::string_view message) { log(Log::INFO, "", message); }
  void i(std::string_view tag, std::string_view message) { log(Log::INFO, tag, message); }
  void d(std::string_view message) { log(Log::DEBUG, "", message); }
  void d(std::string_view tag, std::string_view message) { log(Log::DEBUG, tag, message); }
  void v(std::string_view message) { log(Log::VERBOSE, "", message); }
  void v(std::string_view tag, std::string_view message) { log(Log::VERBOSE, tag, message); }
  void log(Log level, std::string_view tag, std::string_view message);
  void exc(const std::exception& throwable);

 private:
  Loger();
  std::unique_ptr<Caller> caller;
};

// "[HH:mm:ss.fff]" in local time for the given milliseconds since the Unix epoch.
std::string formatLocalTimeStamp(int64_t millis);

}  // namespace tavo::base::log
