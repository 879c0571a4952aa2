/*
 * Reads a Lab palette from a JSON file and runs a bitmap's conversion into a colouring page,
 * timing its stages. Both functions return their problems as text in the result, so a caller has
 * to look at the error before using the rest. A palette passed to convert takes the place of the
 * colour counts in the options.
 */
#include "conversion.hpp"

#include <fstream>
#include <sstream>

#include "coloring/conversion_timing.hpp"
#include "coloring/record/record_ranges.hpp"
#include "engine/json/number_text.hpp"
#include "engine/json/value.hpp"
#include "support/exceptions.hpp"

namespace quorvel::convert {

using tavo::game::coloring::quorvel::Coloring;

namespace {

// Rethrowing is the way to get at the exception behind the pointer. The pointer must not be null,
// which convert ensures by asking failed() first.
std::string describe(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown failure";
  }
}

}  // namespace

// Returns either the whole palette or an error with an empty palette; one bad entry rejects the
// file, so a partly read palette never gets out.
LoadedPalette loadPalette(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {{}, "cannot open palette '" + file + "'"};
  std::stringstream text;
  text << in.rdbuf();
  const engine::json::ParsedValue parsed = engine::json::parse(text.str());
  const std::string bad = "palette '" + file + "' is not a JSON array of [L, a, b] arrays";
  if (!parsed.ok() || !parsed.value.isArray()) return {{}, bad};
  LoadedPalette loaded;
  for (const engine::json::Value& entry : parsed.value.items()) {
    if (!entry.isArray() || entry.items().size() != 3) return {{}, bad};
    std::array<float, 3> lab{};
    for (size_t k = 0; k < 3; ++k) {
      const auto& c = entry.items()[k];
      // An entry that is not a number and a number that does not parse as a float both end up
      // empty here and are rejected together.
      const auto v = c.isNumber() ? engine::json::parseFloat(c.text()) : std::nullopt;
      if (!v) return {{}, bad};
      lab[k] = *v;
    }
    loaded.palette.push_back(lab);
  }
  // Runs last because it judges the palette as a whole, after each entry has proved to be three
  // numbers.
  if (std::string problem = tavo::game::coloring::quorvel::record::paletteProblem(loaded.palette);
      !problem.empty())
    return {{}, "palette '" + file + "' " + problem};
  return loaded;
}

// The choice goes by precedence: a given palette first, then a fixed count, then the range from
// minColor to maxColor. The deltaE option is read only in the palette case.
ConversionResult convert(Coloring& page, const tavo::base::Bitmap& bitmap, const Options& options,
                         const Coloring::PaletteLab* palette) {
  engine::Routine routine;
  if (palette != nullptr) {
    page.deltaE = options.deltaE.value_or("CIEdE76Sqr");
    routine = page.CreateColoring(bitmap, *palette, nullptr);
  } else if (options.count) {
    routine = page.CreateColoring(bitmap, *options.count, options.range.distance, nullptr);
  } else {
    routine = page.CreateColoring(bitmap, options.range.minColor, options.range.maxColor,
                                  options.range.distance, nullptr);
  }

  ConversionResult result;
  const tavo::game::coloring::quorvel::ConversionTiming timing =
      tavo::game::coloring::quorvel::runTimed(routine, page);
  // Copied before the failure check, so a failed conversion still returns the timings that were
  // collected.
  for (const auto& [stage, ms] : timing.stages)
    result.stages.push_back({std::string(tavo::game::coloring::quorvel::stageLabel(stage)), ms});
  result.totalMs = timing.totalMs;
  if (routine.failed()) {
    tavo::base::JException::printStackTrace(routine.failure());
    result.error = "the conversion failed: " + describe(routine.failure());
  }
  return result;
}

}  // namespace quorvel::convert
