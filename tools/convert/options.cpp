/*
 * Turns the argument list into an Options value, driven by one table that both the parser and the
 * help text walk. parseOptions looks up each argument that starts with "--" and calls its row's
 * apply function, which checks the value's text and stores it. Rules that span several options
 * wait for checkCombination after the loop, so they hold in whatever order the options come.
 * Errors travel as strings, empty for success, and the first one met ends the parse.
 */
#include "options.hpp"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <span>

#include "engine/json/number_text.hpp"

namespace quorvel::convert {

namespace {

using Apply = std::function<std::string(Options&, const std::string& value)>;

// One row of the table. valueName also decides whether parseOptions consumes the next argument: a
// row where it is null has its apply called with an empty string.
struct OptionSpec {
  const char* name;
  const char* valueName;  // null for a flag
  std::string help;
  Apply apply;            // returns an error text, empty when the value is good
};

using tavo::game::coloring::quorvel::ConversionSettings;

// "(default N)" with the game's own value.
template <class T>
std::string byDefault(T ConversionSettings::*field) {
  char text[32];
  // to_chars writes no terminating zero, so the text is cut at `end`; on an error the number is
  // left out.
  const auto [end, ec] = std::to_chars(text, text + sizeof text, ConversionSettings{}.*field);
  return " (default " + std::string(text, ec == std::errc() ? end : text) + ")";
}

// from_chars skips no blanks and takes no plus sign, and the end check refuses leftovers: "12"
// passes, while "12x", " 12", "+12", "0" and "-3" give nullopt. A number too large for int is
// refused through `ec`.
std::optional<int> positiveInt(const std::string& text) {
  int v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v <= 0) return std::nullopt;
  return v;
}

std::optional<float> finiteFloat(const std::string& text) {
  const auto v = engine::json::parseFloat(text);
  // Infinity and NaN are refused here whatever the number reader makes of them; the sign is not
  // checked.
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

// Builds the apply function of a whole-number range option. `name` is captured as a bare pointer,
// so it must outlive the table, as a string literal does.
Apply rangeInt(int32_t ConversionSettings::*field, const char* name) {
  return [field, name](Options& o, const std::string& v) -> std::string {
    const auto n = positiveInt(v);
    if (!n) return std::string(name) + " needs a positive whole number, not '" + v + "'";
    o.range.*field = *n;
    // Noted even when the value equals the default, since o.range alone cannot show whether the
    // user gave the option.
    o.rangeOptionsGiven.push_back(name);
    return {};
  };
}

// A repeated option overwrites the earlier value. An empty value still sets the optional, so it
// counts as given.
Apply text(std::optional<std::string> Options::*field) {
  return [field](Options& o, const std::string& v) -> std::string {
    o.*field = v;
    return {};
  };
}

Apply flag(bool Options::*field) {
  return [field](Options& o, const std::string&) -> std::string {
    o.*field = true;
    return {};
  };
}

// The metrics a page can be converted with.
constexpr const char* kMetricNames[] = {"CIEdE76Sqr", "CIEdE76", "CIEdE2000", "LabCustomV3"};

// Built once, on the first call, and kept for the life of the process, so the pointer parseOptions
// takes to a row stays valid. usage() prints the rows in this order.
const std::vector<OptionSpec>& optionTable() {
  static const std::vector<OptionSpec> table = {
      {"--min-colors", "N", "fewest palette colours" + byDefault(&ConversionSettings::minColor),
       rangeInt(&ConversionSettings::minColor, "--min-colors")},
      {"--max-colors", "N", "most palette colours" + byDefault(&ConversionSettings::maxColor),
       rangeInt(&ConversionSettings::maxColor, "--max-colors")},
      {"--distance", "D",
       "starting colour-difference threshold" + byDefault(&ConversionSettings::distance),
       [](Options& o, const std::string& v) -> std::string {
         const auto d = finiteFloat(v);
         if (!d) return "--distance needs a number, not '" + v + "'";
         o.range.distance = *d;
         o.rangeOptionsGiven.push_back("--distance");
         return {};
       }},
      {"--count", "N", "exactly N palette colours",
       [](Options& o, const std::string& v) -> std::string {
         const auto n = positiveInt(v);
         if (!n) return "--count needs a positive whole number, not '" + v + "'";
         o.count = *n;
         return {};
       }},
      {"--palette", "FILE", "convert with a fixed palette: a JSON array of [L, a, b] arrays",
       text(&Options::paletteFile)},
      {"--delta-e", "NAME",
       "metric of the fixed palette: CIEdE76Sqr (default), CIEdE76, CIEdE2000, LabCustomV3",
       [](Options& o, const std::string& v) -> std::string {
         // The name must match exactly, case included: "ciede76" is refused.
         for (const char* name : kMetricNames)
           if (v == name) {
             o.deltaE = v;
             return {};
           }
         return "--delta-e does not know the metric '" + v + "'";
       }},
      {"--json", "FILE", "write the page as JSON", text(&Options::jsonFile)},
      {"--svg", "FILE", "write the printable colouring page as SVG", text(&Options::svgFile)},
      {"--svg-filled", nullptr, "fill the SVG's regions with their palette colours",
       flag(&Options::svgFilled)},
      {"--png", "FILE", "write the posterised picture as PNG", text(&Options::pngFile)},
      {"--timings", nullptr, "print the milliseconds of every conversion stage on stderr",
       flag(&Options::timings)},
      {"--repeat", "N",
       "convert N times in this process and report the median run, the first left out as a warm-up "
       "(for benchmarks)",
       [](Options& o, const std::string& v) -> std::string {
         const auto n = positiveInt(v);
         if (!n) return "--repeat needs a positive whole number, not '" + v + "'";
         o.repeat = *n;
         return {};
       }},
      {"--verbose", nullptr, "print the conversion's log lines on stderr", flag(&Options::verbose)},
      {"--help", nullptr, "show this help", flag(&Options::help)},
  };
  return table;
}

// Returns the first broken rule, so the order of the checks decides which message a line with
// several mistakes gets. Refusing --count together with --palette first lets the range check name
// whichever one is there.
std::string checkCombination(const Options& o) {
  if (o.input.empty()) return "no input picture given";
  const bool range = !o.rangeOptionsGiven.empty();
  if (o.count && o.paletteFile) return "--count and --palette choose different conversions; give one";
  if (range && (o.count || o.paletteFile))
    return o.rangeOptionsGiven.front() + " belongs to the colour-range conversion, not with " +
           (o.count ? "--count" : "--palette");
  if (o.deltaE && !o.paletteFile) return "--delta-e is only used with --palette";
  // A bound that was not given takes part with its default, so a lone --min-colors above the
  // default maximum is refused too.
  if (o.range.minColor > o.range.maxColor) return "--min-colors is above --max-colors";
  if (o.svgFilled && !o.svgFile) return "--svg-filled needs --svg FILE";
  // An output that cannot be placed is found before the conversion, so nothing is written.
  for (const auto* file : {&o.jsonFile, &o.svgFile, &o.pngFile}) {
    if (!*file) continue;
    const std::filesystem::path folder = std::filesystem::path(**file).parent_path();
    std::error_code ec;
    // A bare file name has no parent path and goes to the working directory, so there is nothing
    // to check. With `ec` a failed lookup counts as no folder instead of throwing.
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
      return "no folder '" + folder.string() + "' to write '" + **file + "' into";
  }
  return {};
}

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  Options& o = parsed.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // What lacks a leading "--" is the picture, so "-x" is a file name, while "--" alone is looked
    // up and refused as unknown.
    if (arg.size() < 2 || arg.rfind("--", 0) != 0) {
      if (!o.input.empty()) return {o, "more than one input picture: '" + o.input + "' and '" + arg + "'"};
      o.input = arg;
      continue;
    }
    const OptionSpec* option = nullptr;
    for (const OptionSpec& s : optionTable())
      if (arg == s.name) option = &s;
    // An early return carries the options read so far, so a --help before the mistake still makes
    // main print the help.
    if (option == nullptr) return {o, "unknown option " + arg};
    std::string value;
    if (option->valueName != nullptr) {
      if (i + 1 >= args.size()) return {o, arg + " needs " + option->valueName};
      value = args[++i];
    }
    if (std::string error = option->apply(o, value); !error.empty()) return {o, error};
  }
  // Help skips the combination checks; otherwise --help alone would be refused for lacking a
  // picture.
  if (o.help) return parsed;
  parsed.error = checkCombination(o);
  return parsed;
}

std::string usage() {
  std::string text =
      "usage: quorvel-convert PICTURE [options]\n"
      "Converts a PNG or JPEG photo into a colouring page, as the game converts a downloaded picture.\n\n";
  for (const OptionSpec& s : optionTable()) {
    std::string left = std::string("  ") + s.name + (s.valueName ? std::string(" ") + s.valueName : "");
    // Short names are padded so the help texts line up; a longer one would stay whole, parted from
    // its help by the single space added below.
    if (left.size() < 22) left.resize(22, ' ');
    text += left + " " + s.help + "\n";
  }
  text += "\nExit status: 0 done, 1 the conversion failed, 2 bad options or an unreadable picture.\n";
  return text;
}

}  // namespace quorvel::convert
