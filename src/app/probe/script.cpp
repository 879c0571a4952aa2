/*
 * Turns script text into commands, or into one error for the first line that does not fit.
 * parseScript cuts the text into lines and words, looks the first word up in the grammar table and
 * checks the argument count before readArguments converts the rest. That order matters, because
 * readArguments indexes the required words without testing for them. Words are views into the
 * caller's text; what a command keeps is copied into its own strings.
 */
#include "app/probe/script.hpp"

#include <charconv>
#include <cmath>
#include <map>
#include <optional>

namespace quorvel::app::probe {

namespace {

using Kind = ScriptCommand::Kind;

// Carriage returns count as blanks, so files with CRLF line ends parse the same. The returned
// views point into the text behind `line`, which must outlive them.
std::vector<std::string_view> wordsOf(std::string_view line) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
    // A `#` opens a comment only at the start of a word: "click a#b" keeps a#b as its argument,
    // while "click a #b" ends after a.
    if (at >= line.size() || line[at] == '#') break;
    size_t end = at;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
    words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

// Takes the whole word or nothing: "12" and "-1.5" pass, "12px" and "+3" do not, and "inf" parses
// but is turned away as not finite.
std::optional<float> numberOf(std::string_view word) {
  float value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// The same whole-word rule for integers from 0 up: "1.5" stops at the dot and is refused, as is a
// value too large for int.
std::optional<int> countOf(std::string_view word) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || value < 0) return std::nullopt;
  return value;
}

// Bounds the argument count from `required` to `required + optional`: drag, with 4 and 1, takes
// four or five words.
struct Grammar {
  Kind kind;
  size_t required;  // words after the command's name
  size_t optional;
  const char* usage;
};

const std::map<std::string_view, Grammar>& grammar() {
  // Built on first use and shared by later calls. The keys view string literals, so they stay
  // valid.
  static const std::map<std::string_view, Grammar> commands = {
      {"wait", {Kind::Wait, 1, 0, "wait FRAMES"}},
      {"wait-until", {Kind::WaitUntil, 1, 1, "wait-until PATH [SECONDS]"}},
      {"wait-state", {Kind::WaitState, 2, 1, "wait-state MEMBER VALUE [SECONDS]"}},
      {"click", {Kind::Click, 1, 0, "click PATH"}},
      {"tap", {Kind::Tap, 2, 0, "tap X Y"}},
      {"tap-region", {Kind::TapRegion, 1, 0, "tap-region INDEX"}},
      {"drag", {Kind::Drag, 4, 1, "drag X0 Y0 X1 Y1 [FRAMES]"}},
      {"pinch", {Kind::Pinch, 4, 1, "pinch X Y D0 D1 [FRAMES]"}},
      {"wheel", {Kind::Wheel, 3, 0, "wheel X Y DELTA"}},
      {"key", {Kind::Key, 1, 0, "key escape|back"}},
      {"focus", {Kind::Focus, 1, 0, "focus lost|gained"}},
      {"screenshot", {Kind::Screenshot, 1, 0, "screenshot FILE"}},
      {"state", {Kind::State, 1, 0, "state FILE"}},
      {"quit", {Kind::Quit, 0, 0, "quit"}},
  };
  return commands;
}

// Fills `command` from the words after its name; an error text, or empty.
std::string readArguments(ScriptCommand& command, const std::vector<std::string_view>& args,
                          const Grammar& g) {
  // Requires `count` to be no more than the number of words. On failure the numbers read so far
  // stay in the command, which parseScript then drops.
  const auto numbers = [&](size_t count) -> bool {
    for (size_t i = 0; i < count; ++i) {
      const auto value = numberOf(args[i]);
      if (!value) return false;
      command.numbers.push_back(*value);
    }
    return true;
  };
  // The optional frame count of a gesture, at least 1.
  const auto gestureFrames = [&]() -> bool {
    command.frames = kGestureFrames;
    // Both gestures have four required words, so a fifth is the frame count: "drag 0 0 100 50 20"
    // moves over 20 frames, and without the 20 the default holds. Zero is refused because the
    // player divides by this count.
    if (args.size() < 5) return true;
    const auto frames = countOf(args[4]);
    if (!frames || *frames < 1) return false;
    command.frames = *frames;
    return true;
  };
  switch (command.kind) {
    case Kind::Wait: {
      const auto frames = countOf(args[0]);
      if (!frames) return "wait takes a whole number of frames (0 or more)";
      command.frames = *frames;
      return {};
    }
    case Kind::TapRegion: {
      const auto index = countOf(args[0]);
      if (!index) return "tap-region takes a region's index (0 or more)";
      command.index = *index;
      return {};
    }
    case Kind::WaitUntil:
    case Kind::WaitState: {
      // Index of the optional time-out, which follows the path of wait-until but the member and
      // value of wait-state: "wait-state gallery.page 2 5" reads its 5 seconds from args[2].
      const size_t timeOut = command.kind == Kind::WaitUntil ? 1 : 2;
      command.text = args[0];
      if (command.kind == Kind::WaitState) command.value = args[1];
      const auto seconds =
          args.size() > timeOut ? numberOf(args[timeOut]) : std::optional<float>(kWaitUntilSeconds);
      if (!seconds || *seconds <= 0)
        return std::string(command.kind == Kind::WaitUntil ? "wait-until" : "wait-state") +
               " takes a positive number of seconds";
      // The time-out is a wait's single number, so the player reads it from numbers[0].
      command.numbers = {*seconds};
      return {};
    }
    case Kind::Click:
    case Kind::Screenshot:
    case Kind::State:
      command.text = args[0];
      return {};
    case Kind::Tap:
    case Kind::Wheel:
      return numbers(g.required) ? std::string() : std::string("numbers expected: ") + g.usage;
    case Kind::Drag:
    case Kind::Pinch:
      if (!numbers(4) || !gestureFrames()) return std::string("numbers expected: ") + g.usage;
      // Entries 2 and 3 are the start and end distances; the centre in 0 and 1 may be negative.
      if (command.kind == Kind::Pinch && (command.numbers[2] < 0 || command.numbers[3] < 0))
        return "a pinch's distances are not negative";
      return {};
    case Kind::Key:
      if (args[0] != "escape" && args[0] != "back")
        return "unknown key " + std::string(args[0]) + " (escape, back)";
      command.text = args[0];
      return {};
    case Kind::Focus:
      if (args[0] != "lost" && args[0] != "gained") return std::string("usage: ") + g.usage;
      command.flag = args[0] == "gained";
      return {};
    case Kind::Quit:
      return {};
  }
  return {};
}

}  // namespace

ParsedScript parseScript(std::string_view text) {
  ParsedScript parsed;
  int lineNumber = 0;
  // With `<=` the piece after a final newline counts as a blank line. For "quit", `end` is 4 and
  // `start` becomes 5, past the size, which ends the loop. Empty text gives no commands and no
  // error.
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    ++lineNumber;
    const auto words = wordsOf(text.substr(start, end - start));
    // Moves on before the checks, so that skipping a blank line still makes progress.
    start = end + 1;
    if (words.empty()) continue;
    // Drops the commands parsed so far: the caller gets a whole script or just an error, never a
    // part of one.
    const auto fail = [&](const std::string& why) {
      parsed.commands.clear();
      parsed.error = "line " + std::to_string(lineNumber) + ": " + why;
      return parsed;
    };
    const auto found = grammar().find(words[0]);
    if (found == grammar().end()) return fail("unknown command " + std::string(words[0]));
    const Grammar& g = found->second;
    const std::vector<std::string_view> args(words.begin() + 1, words.end());
    if (args.size() < g.required || args.size() > g.required + g.optional)
      return fail(std::string("usage: ") + g.usage);
    ScriptCommand command;
    command.kind = g.kind;
    command.line = lineNumber;
    if (const std::string why = readArguments(command, args, g); !why.empty()) return fail(why);
    parsed.commands.push_back(std::move(command));
  }
  return parsed;
}

}  // namespace quorvel::app::probe
