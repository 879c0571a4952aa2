#pragma once
// The probe's script language: one command a line, `#` starts a comment, blank lines are
// skipped. Coordinates are window pixels with the origin at the top left; frame counts are
// whole numbers, seconds are game time. docs/probe.md lists the commands.
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::app::probe {

struct ScriptCommand {
  enum class Kind {
    Wait,
    WaitUntil,
    WaitState,
    Click,
    Tap,
    TapRegion,
    Drag,
    Pinch,
    Wheel,
    Key,
    Focus,
    Screenshot,
    State,
    Quit
  };
  Kind kind = Kind::Quit;
  int line = 0;                // in the script file, from 1
  std::string text;            // PATH, FILE, the key's name, the state's MEMBER
  std::string value;           // wait-state's VALUE
  std::vector<float> numbers;  // coordinates, distances, the wheel's delta, seconds
  int frames = 0;              // wait N; the frames a drag or a pinch moves over
  int index = 0;               // tap-region I
  bool flag = false;           // focus gained
};

struct ParsedScript {
  std::vector<ScriptCommand> commands;
  std::string error;  // "line N: ..." for the first line that is not understood
};

ParsedScript parseScript(std::string_view text);

inline constexpr int kGestureFrames = 10;       // a drag's or a pinch's moves unless told
inline constexpr float kWaitUntilSeconds = 30;  // wait-until's and wait-state's time-out

}  // namespace quorvel::app::probe
