/*
 * Checks what the logger writes for each level, for exceptions and through a replaced caller.
 * Calls go through Loger::get(), and the fixture's recorder catches what reaches the engine's log,
 * so tests compare severity and text line by line. The logger outlives a single test, so one that
 * replaces its caller must put the default back before it ends.
 */
#include "support/loger.hpp"

#include <gtest/gtest.h>

#include <ctime>
#include <stdexcept>

#include "common/log_recorder.hpp"
#include "engine/wall_clock.hpp"
#include "support/exceptions.hpp"

using engine::LogSeverity;
using tavo::base::JException;
using tavo::base::log::Loger;

namespace {

// Milliseconds of today's local time hh:mm:ss.ms.
int64_t localMillis(int h, int m, int s, int ms) {
  std::tm t{};
  // The day is fixed and only the time of day comes from the arguments; tm_year counts from 1900
  // and tm_mon from 0.
  t.tm_year = 126;
  t.tm_mon = 11;
  t.tm_mday = 22;
  t.tm_hour = h;
  t.tm_min = m;
  t.tm_sec = s;
  // A negative value lets mktime work out whether daylight saving applies, so the hour holds in
  // any time zone.
  t.tm_isdst = -1;
  return int64_t(std::mktime(&t)) * 1000 + ms;
}

class LogerTest : public ::testing::Test {
 protected:
  // An empty source removes the fixed clock, which would otherwise stay in force for later tests.
  void TearDown() override { engine::WallClock::setSource({}); }
  quorvel::testing::LogRecorder log;
};

}  // namespace

TEST_F(LogerTest, InformativeLinesCarryTheLocalTimeTagAndMessage) {
  engine::WallClock::setFixed(localMillis(9, 5, 3, 7));
  Loger::get().d("ShareDroid", "shared");
  Loger::get().i("no tag");
  Loger::get().v("Coloring", "verbose");
  ASSERT_EQ(log.lines.size(), 3u);
  EXPECT_EQ(log.lines[0].text, "[09:05:03.007] ShareDroid shared");
  // Two spaces: the tag is empty but its separator is still written.
  EXPECT_EQ(log.lines[1].text, "[09:05:03.007]  no tag");
  EXPECT_EQ(log.lines[2].text, "[09:05:03.007] Coloring verbose");
  for (const auto& l : log.lines) EXPECT_EQ(l.severity, LogSeverity::Log);
}

TEST_F(LogerTest, WarningsAndErrorsAreTagAndMessageWithoutTimeStamp) {
  Loger::get().w("Clipboard", "Not implemented default method.");
  Loger::get().e("Storage", "failed");
  Loger::get().e("plain");
  ASSERT_EQ(log.lines.size(), 3u);
  EXPECT_EQ(log.lines[0].severity, LogSeverity::Warning);
  EXPECT_EQ(log.lines[0].text, "Clipboard Not implemented default method.");
  EXPECT_EQ(log.lines[1].severity, LogSeverity::Error);
  EXPECT_EQ(log.lines[1].text, "Storage failed");
  EXPECT_EQ(log.lines[2].text, " plain");
}

TEST_F(LogerTest, AssertAndUnknownLevelsWriteNothing) {
  Loger::get().log(Loger::Log::ASSERT, "T", "m");
  Loger::get().log(static_cast<Loger::Log>('X'), "T", "m");
  EXPECT_TRUE(log.lines.empty());
  // The levels are the character codes of their letters, 'V' being 86 and 'E' 69.
  EXPECT_EQ(static_cast<int>(Loger::Log::VERBOSE), 86);
  EXPECT_EQ(static_cast<int>(Loger::Log::ERROR), 69);
}

TEST_F(LogerTest, ExceptionsGoToTheExceptionLogAndPrintStackTraceToWarnings) {
  Loger::get().exc(std::runtime_error("boom"));
  JException::printStackTrace(std::logic_error("swallowed"));
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(log.lines[0].severity, LogSeverity::Exception);
  EXPECT_NE(log.lines[0].text.find("std::runtime_error: boom"), std::string::npos);
  EXPECT_EQ(log.lines[1].severity, LogSeverity::Warning);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the text after the line break open.
  EXPECT_EQ(log.lines[1].text.rfind("EXCEPTION: swallowed\r\n", 0), 0u);
}

TEST_F(LogerTest, ReplacedCallerReceivesEveryCall) {
  struct Counting : Loger::Caller {
    // Points at a local of the test, while the logger owns this object; it must be replaced before
    // that local goes out of scope.
    int* calls;
    explicit Counting(int* c) : calls(c) {}
    void log(Loger::Log, std::string_view, std::string_view) override { ++*calls; }
  };
  int calls = 0;
  Loger::get().setCaller(std::make_unique<Counting>(&calls));
  Loger::get().i("a");
  Loger::get().w("T", "b");
  Loger::get().setCaller(nullptr);
  Loger::get().i("back to the platform log");
  EXPECT_EQ(calls, 2);
  // Only the last message arrives here: the two counted ones went to the replacement instead of
  // the platform log.
  EXPECT_EQ(log.lines.size(), 1u);
}
