// A failure the engine catches and does not pass on reaches the warning log as one line that
// names the message and the exception's type, whatever was thrown.
#include "engine/exception_description.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "common/log_recorder.hpp"

namespace {

struct StageBroke : std::runtime_error {
  StageBroke() : std::runtime_error("stage broke") {}
};

template <class Thrown>
std::exception_ptr thrown(Thrown value) {
  try {
    throw value;
  } catch (...) {
    return std::current_exception();
  }
}

}  // namespace

TEST(ExceptionDescriptionTest, CaughtFailuresBecomeOneWarningLineNamingMessageAndType) {
  const struct {
    std::exception_ptr failure;
    std::string line;
  } cases[] = {
      {thrown(StageBroke()), "EXCEPTION: stage broke\r\n  at (anonymous namespace)::StageBroke"},
      {thrown(std::logic_error("bad order")), "EXCEPTION: bad order\r\n  at std::logic_error"},
      {thrown(42), "EXCEPTION: unknown failure\r\n  at (not a std::exception)"},
  };
  for (const auto& c : cases) {
    quorvel::testing::LogRecorder log;
    engine::logCaughtException(c.failure);
    ASSERT_EQ(log.lines.size(), 1u) << c.line;
    EXPECT_EQ(log.lines[0].severity, engine::LogSeverity::Warning);
    EXPECT_EQ(log.lines[0].text, c.line);
  }
}

TEST(ExceptionDescriptionTest, NoFailureWritesNothing) {
  quorvel::testing::LogRecorder log;
  engine::logCaughtException(std::exception_ptr{});
  EXPECT_TRUE(log.lines.empty());
}
