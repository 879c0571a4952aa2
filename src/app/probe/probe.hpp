#pragma once
// The game binary as its own test harness: the script it plays (`--script`), the screenshots
// and the state file it writes (`--screenshot`, `--state`, and the script's own). The game
// loop calls `afterFrame` once a frame is drawn and before it is shown.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/probe/script.hpp"
#include "app/probe/script_player.hpp"
#include "app/run_options.hpp"
#include "engine/platform/window.hpp"
#include "engine/runtime/engine.hpp"

namespace quorvel::app::probe {

// The script of `--script FILE`, or the error line that ends the run before it starts.
struct LoadedScript {
  std::vector<ScriptCommand> commands;
  std::string error;
};
LoadedScript loadScript(const std::string& path);

class Probe {
 public:
  Probe(engine::Engine& engine, engine::Window& window, const RunOptions& options,
        std::vector<ScriptCommand> script);

  // Whether the run has fixed frames (a frame count or a script).
  bool scripted() const { return player_ != nullptr || options_.frames.has_value(); }
  // After frame `frame` (from 0) was drawn: plays the script and writes the last frame's
  // screenshot. False once the run is over.
  bool afterFrame(int frame);
  // At the end of the run: the state file; the exit status.
  int finish();

 private:
  bool screenshot(const std::string& path);

  engine::Engine& engine_;
  engine::Window& window_;
  const RunOptions& options_;
  std::unique_ptr<ScriptPlayer> player_;
  int status_ = 0;
};

}  // namespace quorvel::app::probe
