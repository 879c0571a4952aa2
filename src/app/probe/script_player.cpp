/*
 * Plays parsed commands across frames. `start` turns a command into input closures queued in
 * frames_, or into a wait with a deadline, or carries it out on the spot. afterFrame runs at most
 * one closure per call, so each input step gets a frame of its own, and commands that need no
 * frame let the next one start in the same call. Once ended_ leaves Running, later calls return
 * that same outcome.
 */
#include "app/probe/script_player.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "app/probe/state_writer.hpp"
#include "app/probe/tap_targets.hpp"
#include "app/probe/ui_elements.hpp"
#include "engine/json/value.hpp"

namespace quorvel::app::probe {

namespace {

using Kind = ScriptCommand::Kind;
using OutcomeKind = ScriptPlayer::Outcome::Kind;

// Status for an element, region or awaited state that does not turn up; kStatusFile is for a file
// that cannot be written.
constexpr int kStatusMissing = 3;
constexpr int kStatusFile = 1;

}  // namespace

ScriptPlayer::ScriptPlayer(engine::Engine& engine, std::vector<ScriptCommand> commands,
                           TakeScreenshot screenshot)
    : engine_(engine), commands_(std::move(commands)), screenshot_(std::move(screenshot)) {}

// Flips y between an origin at the top and one at the bottom: on a screen 600 high, 100 becomes
// 500.
engine::Vector2 ScriptPlayer::screen(float x, float y) const {
  return {x, float(engine_.platform().screen().height) - y};
}

ScriptPlayer::Outcome ScriptPlayer::afterFrame() {
  if (ended_.kind != OutcomeKind::Running) return ended_;
  if (!frames_.empty()) {
    auto input = std::move(frames_.front());
    frames_.pop_front();
    input();
    // Returns even when the queue is now empty, so the next command starts in a later frame than
    // this input.
    return ended_;
  }
  if (waiting_) {
    const ScriptCommand& command = *waiting_->command;
    // The condition is tested before the deadline, so a wait that is met on its last frame still
    // succeeds.
    if (!waitIsOver(command)) {
      if (engine_.time().time() >= waiting_->deadline)
        fail(command, kStatusMissing,
             command.kind == Kind::WaitUntil
                 ? fmt::format("wait-until \"{}\": not visible within {} s", command.text,
                               command.numbers[0])
                 : fmt::format("wait-state {}: not \"{}\" within {} s", command.text, command.value,
                               command.numbers[0]));
      return ended_;
    }
    // Falls through to the loop, so the next command starts in the same call that ended the wait.
    waiting_.reset();
  }
  while (next_ < commands_.size()) {
    const ScriptCommand& command = commands_[next_++];
    if (!start(command)) return ended_;
    if (!frames_.empty()) {  // its first frame's input goes in now
      auto input = std::move(frames_.front());
      frames_.pop_front();
      input();
      return ended_;
    }
    // Checks a new wait at once, so one that already holds costs no frame. ended_ and frames_
    // cannot stop this inner call early, as the run is still going and the queue is empty.
    if (waiting_) return afterFrame();
  }
  ended_.kind = OutcomeKind::Done;
  return ended_;
}

bool ScriptPlayer::waitIsOver(const ScriptCommand& command) const {
  if (command.kind == Kind::WaitUntil) {
    const std::vector<UiElement> elements = listUiElements(engine_);
    const UiElement* found = findUiElement(elements, command.text);
    return found && found->visible;
  }
  // The state is produced and parsed anew on each check, so the wait sees the current frame's
  // values.
  const engine::json::Value state = engine::json::parse(StateWriter::of(engine_).text()).value;
  const engine::json::Value* member = &state;
  // Goes down one level per dot: "gallery.page" finds gallery, then page inside it. A name that is
  // not found gives null and ends the walk.
  for (size_t start = 0; member && start <= command.text.size();) {
    const size_t dot = std::min(command.text.find('.', start), command.text.size());
    member = member->find(std::string_view(command.text).substr(start, dot - start));
    start = dot + 1;
  }
  // Compared as text, and just for numbers and strings; other kinds of member do not match,
  // whatever value is given.
  return member && (member->isNumber() || member->isString()) && member->text() == command.value;
}

// Returns false in every case, so `start` can record the failure and stop the run in one return.
bool ScriptPlayer::fail(const ScriptCommand& command, int status, const std::string& why) {
  ended_ = {OutcomeKind::Failed, status};
  failure_ = fmt::format("script line {}: {}", command.line, why);
  return false;
}

// Queues frames + 2 closures: the press, the moves and the release, so 12 for 10 frames. A point's
// index serves as the finger's id, so `from` and `to` need the same size.
void ScriptPlayer::queueGesture(const std::vector<engine::Vector2>& from,
                                const std::vector<engine::Vector2>& to, int frames) {
  engine::Input& input = engine_.input();
  // The closures run in later calls, so they copy the points, which are gone by then, and refer
  // only to the engine's input.
  frames_.push_back([&input, from] {
    for (size_t f = 0; f < from.size(); ++f) input.injectTouchDown(int32_t(f), from[f]);
  });
  for (int step = 1; step <= frames; ++step) {
    // Reaches 1 on the last step, so the fingers arrive at `to` before they lift. From x 0 to 100
    // over 10 frames the moves go to 10, 20 and so on up to 100.
    const float t = float(step) / float(frames);
    frames_.push_back([&input, from, to, t] {
      for (size_t f = 0; f < from.size(); ++f)
        input.injectTouchMove(int32_t(f), {from[f].x + (to[f].x - from[f].x) * t,
                                           from[f].y + (to[f].y - from[f].y) * t});
    });
  }
  frames_.push_back([&input, to] {
    for (size_t f = 0; f < to.size(); ++f) input.injectTouchUp(int32_t(f), to[f]);
  });
}

// Press and release take separate frames, so the engine gets to run with the finger down in
// between.
void ScriptPlayer::tap(engine::Vector2 at) {
  engine::Input& input = engine_.input();
  frames_.push_back([&input, at] { input.injectTouchDown(0, at); });
  frames_.push_back([&input, at] { input.injectTouchUp(0, at); });
}

// False means the run has ended, by a failure or by quit. After true, afterFrame looks at frames_
// and waiting_ to see whether the command needs more time.
bool ScriptPlayer::start(const ScriptCommand& command) {
  engine::Input& input = engine_.input();
  const auto& n = command.numbers;
  switch (command.kind) {
    case Kind::Wait:
      // Empty closures just use up frames: "wait 3" runs one in this call and two in the next
      // calls, and the command after it starts in the call after those. "wait 0" queues nothing.
      for (int i = 0; i < command.frames; ++i) frames_.push_back([] {});
      return true;
    case Kind::WaitUntil:
    case Kind::WaitState:
      // Points into commands_, which must therefore keep its elements in place while a wait is
      // open. At time 12 a time-out of 30 gives the deadline 42.
      waiting_ = WaitUntil{&command, engine_.time().time() + double(n[0])};
      return true;
    case Kind::Click: {
      const std::vector<UiElement> elements = listUiElements(engine_);
      const UiElement* element = findUiElement(elements, command.text);
      if (!element)
        return fail(command, kStatusMissing, fmt::format("click: no element \"{}\"", command.text));
      // The position is taken once, here; the closures do not follow an element that moves
      // afterwards.
      const engine::Vector2 at = screen(element->centre().x, element->centre().y);
      frames_.push_back([&input, at] {
        input.injectMouseMove(at);
        input.injectMouseButton(0, true);
      });
      frames_.push_back([&input] { input.injectMouseButton(0, false); });
      return true;
    }
    case Kind::Tap:
      tap(screen(n[0], n[1]));
      return true;
    case Kind::TapRegion: {
      const TapTargets::Target target = TapTargets::of(engine_).region(command.index);
      if (!target.point)
        return fail(command, kStatusMissing,
                    fmt::format("tap-region {}: {}", command.index, target.why));
      tap(screen(target.point->x, target.point->y));
      return true;
    }
    case Kind::Drag:
      queueGesture({screen(n[0], n[1])}, {screen(n[2], n[3])}, command.frames);
      return true;
    case Kind::Pinch: {
      const engine::Vector2 c = screen(n[0], n[1]);
      // The distances lie between the fingers, half on each side. With the centre at x 400, going
      // from 100 to 300 moves the fingers from 350 and 450 to 250 and 550.
      const float from = n[2] / 2, to = n[3] / 2;
      queueGesture({{c.x - from, c.y}, {c.x + from, c.y}}, {{c.x - to, c.y}, {c.x + to, c.y}},
                   command.frames);
      return true;
    }
    case Kind::Wheel: {
      const engine::Vector2 at = screen(n[0], n[1]);
      const float delta = n[2];
      frames_.push_back([&input, at, delta] {
        // The pointer moves first, so the wheel turns at the given point.
        input.injectMouseMove(at);
        input.injectWheel({0, delta});
      });
      return true;
    }
    case Kind::Key:
      // Both key names, escape and back, end up as this one input.
      frames_.push_back([&input] { input.injectBackReleased(); });
      return true;
    case Kind::Focus: {
      const bool gained = command.flag;
      frames_.push_back([this, gained] { engine_.setFocus(gained); });
      return true;
    }
    case Kind::Screenshot:
      // Done at once, within the call made for the current frame. A missing callback fails the
      // same way as a file that cannot be written.
      if (screenshot_ && screenshot_(command.text)) return true;
      return fail(command, kStatusFile,
                  fmt::format("screenshot: cannot write \"{}\"", command.text));
    case Kind::State:
      if (StateWriter::of(engine_).write(command.text)) return true;
      return fail(command, kStatusFile, fmt::format("state: cannot write \"{}\"", command.text));
    case Kind::Quit:
      // Ends as Done, leaving any later commands unplayed; the false stops the loop in afterFrame.
      ended_.kind = OutcomeKind::Done;
      return false;
  }
  return true;
}

}  // namespace quorvel::app::probe
