/*
 * Feeds command lines to parseRunOptions and checks either the options it fills in or the error
 * text it gives back. A full line, an empty one and a table of bad ones are covered, and `error`
 * is looked at in each case, since an empty text is what marks a successful parse. No game is
 * started, so a change to the parser shows here without a run of the binary.
 */
#include "app/run_options.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using quorvel::app::parseRunOptions;

// Lets the tests write the arguments as a braced list; the views point at string literals, which
// outlive the result.
quorvel::app::ParsedOptions parse(std::vector<std::string_view> args) {
  return parseRunOptions(args);
}

TEST(RunOptionsTest, ScriptedRunOptionsAreRead) {
  const auto parsed = parse({"--headless", "--size", "320x200", "--frames", "5", "--frame-ms", "33",
                             "--screenshot", "out.png", "--photo", "cat.jpg", "--scene", "widgets",
                             "--script", "run.txt", "--state", "state.json"});
  ASSERT_EQ(parsed.error, "");
  const auto& o = parsed.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.width, 320);
  EXPECT_EQ(o.height, 200);
  EXPECT_EQ(o.frames, 5);
  EXPECT_EQ(o.frameMs, 33);
  EXPECT_EQ(o.screenshot, "out.png");
  EXPECT_EQ(o.photo, "cat.jpg");
  EXPECT_EQ(o.scene, "widgets");
  EXPECT_EQ(o.script, "run.txt");
  EXPECT_EQ(o.state, "state.json");
}

TEST(RunOptionsTest, DefaultsAreAWindowedEndlessRunAt16Ms) {
  const auto parsed = parse({});
  EXPECT_EQ(parsed.error, "");
  EXPECT_FALSE(parsed.options.headless);
  // No value means no limit on the frames.
  EXPECT_FALSE(parsed.options.frames.has_value());
  EXPECT_EQ(parsed.options.frameMs, 16);
}

TEST(RunOptionsTest, BadCommandLinesSayWhatIsWrong) {
  struct Case {
    std::vector<std::string_view> args;
    std::string_view error;
  };
  // A zero side, a third number and a side of 99999 get the same answer as a missing height.
  const Case cases[] = {
      {{"--size", "640"}, "--size takes WxH, e.g. 640x480"},
      {{"--size", "0x480"}, "--size takes WxH, e.g. 640x480"},
      {{"--size", "640x480x2"}, "--size takes WxH, e.g. 640x480"},
      {{"--size", "99999x10"}, "--size takes WxH, e.g. 640x480"},
      {{"--frames", "-1"}, "--frames takes a positive whole number"},
      {{"--frames", "3.5"}, "--frames takes a positive whole number"},
      {{"--frame-ms", "0"}, "--frame-ms takes a positive whole number"},
      {{"--frames"}, "--frames needs a value"},
      {{"--script"}, "--script needs a value"},
      {{"--screenshot", "a.png"}, "--screenshot needs --frames N"},
      {{"--fullscreen"}, "unknown option --fullscreen"},
  };
  for (const Case& c : cases) EXPECT_EQ(parse(c.args).error, c.error) << c.args.front();
}

}  // namespace
