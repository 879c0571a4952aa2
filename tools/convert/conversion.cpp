#include "conversion.hpp"

#include <chrono>
#include <fstream>
#include <sstream>

#include "coloring/record/record_ranges.hpp"
#include "engine/json/number_text.hpp"
#include "engine/json/value.hpp"
#include "support/exceptions.hpp"

namespace quorvel::convert {

using tavo::game::coloring::quorvel::Coloring;

namespace {

// The region-building pass's stages, in the driver's order.
const std::vector<std::string> kRegionStages = {"groups", "clean_groups", "join_groups",
                                                "points", "clean_points", "curves"};

std::vector<std::string> stagesOf(bool fixedPalette) {
  std::vector<std::string> names =
      fixedPalette ? std::vector<std::string>{"observations", "quantize"}
                   : std::vector<std::string>{"picture", "observations", "quantize"};
  names.insert(names.end(), kRegionStages.begin(), kRegionStages.end());
  return names;
}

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
      const auto v = c.isNumber() ? engine::json::parseFloat(c.text()) : std::nullopt;
      if (!v) return {{}, bad};
      lab[k] = *v;
    }
    loaded.palette.push_back(lab);
  }
  if (std::string problem = tavo::game::coloring::quorvel::record::paletteProblem(loaded.palette);
      !problem.empty())
    return {{}, "palette '" + file + "' " + problem};
  return loaded;
}

ConversionResult convert(Coloring& page, const tavo::base::Bitmap& bitmap, const Options& options,
                         const Coloring::PaletteLab* palette) {
  engine::Routine routine;
  if (palette != nullptr) {
    page.deltaE = options.deltaE.value_or("CIEdE76Sqr");
    routine = page.CreateColoring(bitmap, *palette, nullptr);
  } else if (options.count) {
    routine = page.CreateColoring(bitmap, *options.count, options.distance, nullptr);
  } else {
    routine = page.CreateColoring(bitmap, options.minColors, options.maxColors, options.distance, nullptr);
  }

  // Each resumption is one stage, the frame the player would see frozen; waits are skipped, as
  // engine::runToEnd skips them.
  ConversionResult result;
  const std::vector<std::string> names = stagesOf(palette != nullptr);
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  for (size_t step = 0; !routine.done(); ++step) {
    const auto t0 = Clock::now();
    routine.resume();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    if (step < names.size()) result.stages.push_back({names[step], ms});
  }
  result.totalMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (routine.failed()) {
    tavo::base::JException::printStackTrace(routine.failure());
    result.error = "the conversion failed: " + describe(routine.failure());
  }
  return result;
}

}  // namespace quorvel::convert
