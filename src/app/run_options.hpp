#pragma once
// The game binary's command line: scripted runs (tests, CI, screenshots), the probe's script and
// state file, the development scene or the picture shown.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quorvel::app {

struct RunOptions {
  bool headless = false;
  int width = 1280;
  int height = 720;
  std::optional<int> frames;  // run this many frames, then quit
  int frameMs = 16;           // the fixed frame time of a run with `frames`
  std::string screenshot;     // PNG of the last frame of a run with `frames`
  std::string photo;          // the picture shown until the game's screens exist
  std::string scene;          // a development scene to start in instead
  std::string script;         // scripted input (docs/probe.md)
  std::string state;          // JSON of what the screen shows, written at the end of the run
  bool help = false;
};

struct ParsedOptions {
  RunOptions options;
  std::string error;  // empty when the command line was understood
};

ParsedOptions parseRunOptions(std::span<const std::string_view> args);

inline constexpr std::string_view kUsage =
    "usage: quorvel [--headless] [--size WxH] [--frames N [--frame-ms MS] [--screenshot "
    "FILE.png]]\n"
    "               [--photo FILE] [--scene NAME] [--script FILE] [--state FILE]\n";

}  // namespace quorvel::app
