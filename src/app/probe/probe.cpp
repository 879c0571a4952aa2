/*
 * Runs a session limited by a frame count, a script or both. loadScript reads and parses the
 * script before a probe is built; afterFrame then advances the player and decides whether the run
 * goes on, and finish writes the state file. status_ carries a failure from afterFrame to the exit
 * status.
 */
#include "app/probe/probe.hpp"

#include <fmt/format.h>

#include <fstream>
#include <iterator>

#include "app/probe/state_writer.hpp"
#include "engine/platform/png_file.hpp"
#include "engine/platform_log.hpp"

namespace quorvel::app::probe {

namespace {

void log(engine::LogSeverity severity, std::string_view line) {
  engine::PlatformLog::write(severity, line);
}

}  // namespace

LoadedScript loadScript(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return {{}, fmt::format("cannot read the script \"{}\"", path)};
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ParsedScript parsed = parseScript(text);
  if (!parsed.error.empty()) return {{}, fmt::format("script \"{}\" {}", path, parsed.error)};
  return {std::move(parsed.commands), {}};
}

Probe::Probe(engine::Engine& engine, engine::Window& window, const RunOptions& options,
             std::vector<ScriptCommand> script)
    : engine_(engine), window_(window), options_(options) {
  // The player's callback captures `this`, so the probe must stay at one address while the player
  // lives.
  if (!options.script.empty())
    player_ = std::make_unique<ScriptPlayer>(
        engine, std::move(script), [this](const std::string& path) { return screenshot(path); });
}

bool Probe::screenshot(const std::string& path) {
  // Read before presenting: the back buffer holds this frame until then.
  const auto picture = window_.graphics().readBack(nullptr);
  if (!picture || !engine::writePngFile(picture->pixels(), path)) return false;
  log(engine::LogSeverity::Log, fmt::format("Screenshot: {}", path));
  return true;
}

bool Probe::afterFrame(int frame) {
  // Frames count from 0, so a limit of 5 is reached at frame 4, the fifth one drawn.
  bool over = options_.frames && frame + 1 >= *options_.frames;
  if (player_) {
    const ScriptPlayer::Outcome outcome = player_->afterFrame();
    if (outcome.kind == ScriptPlayer::Outcome::Kind::Failed) {
      log(engine::LogSeverity::Error, player_->failure());
      status_ = outcome.status;
      // A failed script ends the run at once, without the final screenshot.
      return false;
    }
    over = over || outcome.kind == ScriptPlayer::Outcome::Kind::Done;
  }
  if (over && !options_.screenshot.empty() && !screenshot(options_.screenshot)) status_ = 1;
  return !over;
}

int Probe::finish() {
  // The state file is written even after a failure, but a failed write changes only a zero status,
  // so the earlier cause is the one reported.
  if (!options_.state.empty() && !StateWriter::of(engine_).write(options_.state) && status_ == 0)
    status_ = 1;
  return status_;
}

}  // namespace quorvel::app::probe
