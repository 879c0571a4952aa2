/*
 * Turns the arguments into options, or into one error message. A single pass from left to right
 * fills the options, and those that need a value also consume the next argument. The first error
 * ends the pass, and the rule that ties two options together is checked after it.
 */
#include "app/run_options.hpp"

#include <charconv>

namespace quorvel::app {

namespace {

// A whole positive number, nothing before or after it.
std::optional<int> positive(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "12a" stops before the end, "-5" parses but is not positive, and a number too large for int
  // reports an error, so all three are refused.
  if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
  return value;
}

}  // namespace

ParsedOptions parseRunOptions(std::span<const std::string_view> args) {
  ParsedOptions parsed;
  RunOptions& o = parsed.options;
  // Returns a copy that still holds the options read so far, so a caller must look at `error`
  // before using them.
  const auto fail = [&](std::string message) {
    parsed.error = std::move(message);
    return parsed;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--size" || arg == "--frames" || arg == "--frame-ms" ||
               arg == "--screenshot" || arg == "--photo" || arg == "--scene" || arg == "--script" ||
               arg == "--state") {
      if (!hasValue) return fail(std::string(arg) + " needs a value");
      // The next argument is taken as it is, even when it looks like an option: "--photo
      // --headless" sets the photo to "--headless".
      const std::string_view value = args[++i];
      if (arg == "--size") {
        const size_t x = value.find('x');
        // The split is at the first 'x', so "640x480x2" leaves "480x2" for the height, which is
        // refused.
        const auto w = x == std::string_view::npos ? std::nullopt : positive(value.substr(0, x));
        const auto h = x == std::string_view::npos ? std::nullopt : positive(value.substr(x + 1));
        if (!w || !h || *w > 16384 || *h > 16384) return fail("--size takes WxH, e.g. 640x480");
        o.width = *w;
        o.height = *h;
      } else if (arg == "--frames" || arg == "--frame-ms") {
        const auto n = positive(value);
        if (!n) return fail(std::string(arg) + " takes a positive whole number");
        if (arg == "--frames")
          o.frames = n;
        else
          o.frameMs = *n;
      } else if (arg == "--screenshot") {
        o.screenshot = value;
      } else if (arg == "--scene") {
        o.scene = value;
      } else if (arg == "--script") {
        o.script = value;
      } else if (arg == "--state") {
        o.state = value;
      } else {
        o.photo = value;
      }
    } else {
      return fail("unknown option " + std::string(arg));
    }
  }
  // Checked after the loop so that the two options may come in either order.
  if (!o.screenshot.empty() && !o.frames) return fail("--screenshot needs --frames N");
  return parsed;
}

}  // namespace quorvel::app
