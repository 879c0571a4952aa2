// The probe's script language and how PATHs name elements.
#include <gtest/gtest.h>

#include "app/probe/script.hpp"
#include "app/probe/ui_elements.hpp"

namespace {

using quorvel::app::probe::parseScript;
using quorvel::app::probe::pathMatches;
using Kind = quorvel::app::probe::ScriptCommand::Kind;

TEST(ProbeScriptTest, ReadsEveryCommandWithItsDefaults) {
  const auto parsed = parseScript(
      "# a comment line\n"
      "wait 3\n"
      "\n"
      "wait-until Grid/CardColoring3   # trailing comment\n"
      "wait-until dialog/ButtonPositive 2.5\n"
      "wait-state gallery.page 2\n"
      "click ButtonDialog\n"
      "tap 10 20.5\n"
      "drag 1 2 3 4\n"
      "pinch 100 200 50 150 4\n"
      "wheel 5 6 -2\n"
      "key escape\n"
      "key back\n"
      "focus lost\n"
      "focus gained\r\n"
      "screenshot out.png\n"
      "state out.json\n"
      "quit");
  ASSERT_EQ(parsed.error, "");
  ASSERT_EQ(parsed.commands.size(), 16u);
  const auto& c = parsed.commands;
  EXPECT_EQ(c[0].kind, Kind::Wait);
  EXPECT_EQ(c[0].frames, 3);
  EXPECT_EQ(c[1].line, 4);
  EXPECT_EQ(c[1].text, "Grid/CardColoring3");
  // No seconds are given, so the limit is the default 30.
  EXPECT_EQ(c[1].numbers, (std::vector<float>{30}));
  EXPECT_EQ(c[2].numbers, (std::vector<float>{2.5f}));
  EXPECT_EQ(c[3].kind, Kind::WaitState);
  EXPECT_EQ(c[3].text, "gallery.page");
  // The value stays text, so a number and a name such as a scene's are held alike.
  EXPECT_EQ(c[3].value, "2");
  EXPECT_EQ(c[3].numbers, (std::vector<float>{30}));
  EXPECT_EQ(c[5].numbers, (std::vector<float>{10, 20.5f}));
  // `drag 1 2 3 4` uses up its words on coordinates and gets the default 10 frames; the pinch
  // below has a fifth number, which goes to `frames` and not into `numbers`.
  EXPECT_EQ(c[6].frames, 10);
  EXPECT_EQ(c[7].frames, 4);
  EXPECT_EQ(c[7].numbers, (std::vector<float>{100, 200, 50, 150}));
  EXPECT_EQ(c[8].numbers, (std::vector<float>{5, 6, -2}));
  EXPECT_FALSE(c[11].flag);
  EXPECT_TRUE(c[12].flag);
  EXPECT_EQ(c[13].text, "out.png");
  EXPECT_EQ(c[15].kind, Kind::Quit);
}

TEST(ProbeScriptTest, ALineItDoesNotUnderstandIsNamed) {
  struct Case {
    const char* script;
    const char* error;
  };
  // Too few or too many words answer with the usage, a number of the wrong kind or range with what
  // is expected. Zero is a valid count for `wait` but not for a drag's frames or a time limit, and
  // `nan` is not taken as a number.
  const Case cases[] = {
      {"wait 1\njump 3", "line 2: unknown command jump"},
      {"wait", "line 1: usage: wait FRAMES"},
      {"wait -1", "line 1: wait takes a whole number of frames (0 or more)"},
      {"wait 1.5", "line 1: wait takes a whole number of frames (0 or more)"},
      {"wait-until A 0", "line 1: wait-until takes a positive number of seconds"},
      {"wait-until A soon", "line 1: wait-until takes a positive number of seconds"},
      {"wait-state page", "line 1: usage: wait-state MEMBER VALUE [SECONDS]"},
      {"wait-state page 2 -1", "line 1: wait-state takes a positive number of seconds"},
      {"click", "line 1: usage: click PATH"},
      {"click A B", "line 1: usage: click PATH"},
      {"tap 1", "line 1: usage: tap X Y"},
      {"tap 1 y", "line 1: numbers expected: tap X Y"},
      {"drag 1 2 3 4 0", "line 1: numbers expected: drag X0 Y0 X1 Y1 [FRAMES]"},
      {"pinch 1 2 -3 4", "line 1: a pinch's distances are not negative"},
      {"wheel 1 2 nan", "line 1: numbers expected: wheel X Y DELTA"},
      {"key enter", "line 1: unknown key enter (escape, back)"},
      {"focus maybe", "line 1: usage: focus lost|gained"},
      {"\n\nquit now", "line 3: usage: quit"},
  };
  for (const Case& c : cases) {
    const auto parsed = parseScript(c.script);
    EXPECT_EQ(parsed.error, c.error) << c.script;
    // An error leaves no commands at all, even when good lines come before the bad one, as in
    // `wait 1` then `jump 3`.
    EXPECT_TRUE(parsed.commands.empty());
  }
}

TEST(ProbeScriptTest, APathNamesAnElementByTheEndOfItsPath) {
  struct Case {
    const char* pattern;
    const char* path;
    bool matches;
  };
  // The last name of the pattern must be the whole last name of the path; names before it must
  // come in the same order but may skip levels. So CardColoring3 does not match CardColoring31,
  // nor Positive ButtonPositive. `dialog` matches AlertDialog1 here without being equal to it.
  const Case cases[] = {
      {"ButtonPositive", "AlertDialog1/ImageBack/Buttons/ButtonPositive", true},
      {"dialog/ButtonPositive", "AlertDialog1/ImageBack/Buttons/ButtonPositive", true},
      {"AlertDialog1/ImageBack/ButtonPositive", "AlertDialog1/ImageBack/Buttons/ButtonPositive",
       true},
      {"Grid/CardColoring3", "Canvas/Body/PanelContent/Grid/CardColoring3", true},
      {"Grid/CardColoring3", "Canvas/Body/PanelContent/Grid/CardColoring31", false},
      {"ButtonPositive", "AlertDialog1/ImageBack/Buttons/ButtonPositive/Text", false},
      {"Buttons/ImageBack/ButtonPositive", "AlertDialog1/ImageBack/Buttons/ButtonPositive", false},
      {"Canvas/ButtonPositive", "AlertDialog1/ImageBack/Buttons/ButtonPositive", false},
      {"Positive", "AlertDialog1/ImageBack/Buttons/ButtonPositive", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pathMatches(c.pattern, c.path), c.matches) << c.pattern << " in " << c.path;
}

}  // namespace
