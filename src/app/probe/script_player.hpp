#pragma once
// Plays a script against the running game. It is called once after every rendered frame,
// before the frame is shown: screenshots and states are taken of that frame, and the input of
// the next frame goes in at the engine's input boundary (the snapshot the window's events
// fill), so scripted taps go through the same event system as the player's. A command starts
// when the previous one is done: a click after its release frame, a drag after its lift.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/probe/script.hpp"
#include "engine/runtime/engine.hpp"

namespace quorvel::app::probe {

class ScriptPlayer {
 public:
  // What became of the run.
  struct Outcome {
    enum class Kind { Running, Done, Failed };
    Kind kind = Kind::Running;
    int status = 0;  // for Failed: 3 when an element was missing, 1 when a file failed
  };
  // Writes the last rendered frame as PNG; false when it could not.
  using TakeScreenshot = std::function<bool(const std::string& path)>;

  ScriptPlayer(engine::Engine& engine, std::vector<ScriptCommand> commands,
               TakeScreenshot screenshot);

  Outcome afterFrame();
  // One line saying what ended the run early.
  const std::string& failure() const { return failure_; }

 private:
  struct WaitUntil {
    const ScriptCommand* command;
    double deadline;  // game time
  };
  // Starts `command`; false when it ends the run (quit or a failure).
  bool start(const ScriptCommand& command);
  bool fail(const ScriptCommand& command, int status, const std::string& why);
  // Whether a wait-until's element shows, or a wait-state's member has its value.
  bool waitIsOver(const ScriptCommand& command) const;
  // Window pixels (origin top left) to the engine's screen pixels (origin bottom left).
  engine::Vector2 screen(float x, float y) const;
  // A finger down at `at` (screen pixels) and up in the next frame.
  void tap(engine::Vector2 at);
  void queueGesture(const std::vector<engine::Vector2>& from,
                    const std::vector<engine::Vector2>& to, int frames);

  engine::Engine& engine_;
  std::vector<ScriptCommand> commands_;
  TakeScreenshot screenshot_;
  size_t next_ = 0;
  // The input of each coming frame of the running command, the first one next.
  std::deque<std::function<void()>> frames_;
  std::optional<WaitUntil> waiting_;
  Outcome ended_;
  std::string failure_;
};

}  // namespace quorvel::app::probe
