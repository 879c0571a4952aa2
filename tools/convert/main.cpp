// quorvel-convert: a PNG or JPEG photo to a colouring page.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>

#include "conversion.hpp"
#include "engine/memory_policy.hpp"
#include "engine/platform_log.hpp"
#include "input.hpp"
#include "options.hpp"
#include "outputs.hpp"
#include "record_options.hpp"

namespace {

using namespace quorvel::convert;

int fail(int status, const std::string& message) {
  std::cerr << "quorvel-convert: " << message << '\n';
  return status;
}

constexpr int kConversionFailed = 1;
constexpr int kBadInput = 2;

int run(const Options& options, const RecordOptions& record) {
  // The log stays quiet unless asked for; errors of the converter itself go to stderr anyway.
  if (!options.verbose) engine::PlatformLog::setSink([](engine::LogSeverity, std::string_view) {});

  LoadedPalette palette;
  if (options.paletteFile) {
    palette = loadPalette(*options.paletteFile);
    if (!palette.error.empty()) return fail(kBadInput, palette.error);
  }
  tavo::base::Bitmap bitmap;
  {
    LoadedPicture picture = loadPicture(options.input);
    if (!picture.ok()) return fail(kBadInput, picture.error);
    bitmap = tavo::base::Bitmap(picture.image);
  }

  // With --repeat every run converts a fresh page from a copy of the picture (a conversion
  // posterises its picture in place); the last page is the one written.
  std::unique_ptr<tavo::game::coloring::quorvel::Coloring> converted;
  std::vector<ConversionResult> runs;
  for (int k = 0; k < options.repeat; ++k) {
    converted.reset();
    auto page = std::make_unique<tavo::game::coloring::quorvel::Coloring>();
    Options conversion = options;
    const tavo::game::coloring::quorvel::Coloring::PaletteLab* fixed =
        options.paletteFile ? &palette.palette : nullptr;
    if (std::string e = restoreRecord(record, *page, conversion, fixed); !e.empty()) return fail(kBadInput, e);
    const bool last = k + 1 == options.repeat;
    tavo::base::Bitmap picture = last ? bitmap : tavo::base::Bitmap(bitmap.width, bitmap.height, bitmap.config);
    if (!last) *picture.pixels = *bitmap.pixels;
    runs.push_back(convert(*page, picture, conversion, fixed));
    if (!runs.back().ok()) return fail(kConversionFailed, runs.back().error);
    converted = std::move(page);
  }
  tavo::game::coloring::quorvel::Coloring& page = *converted;
  // The first of several runs warms the process up (page faults, the allocator's first requests),
  // so the median is taken over the others.
  const auto warm = runs.size() > 1 ? runs.begin() + 1 : runs.begin();
  std::sort(warm, runs.end(), [](const auto& a, const auto& b) { return a.totalMs < b.totalMs; });
  const ConversionResult& result = *(warm + (runs.end() - warm) / 2);
  if (std::string e = finishRecord(record, page); !e.empty()) return fail(kConversionFailed, e);

  if (options.timings) {
    for (const StageTime& s : result.stages) std::fprintf(stderr, "%-14s %8.2f ms\n", s.name.c_str(), s.ms);
    std::fprintf(stderr, "%-14s %8.2f ms\n", "total", result.totalMs);
  }
  if (options.jsonFile) {
    if (std::string e = writeFile(*options.jsonFile, pageJson(page, result, carriesFillBits(record))); !e.empty())
      return fail(kConversionFailed, e);
  }
  if (options.svgFile) {
    if (std::string e = writeFile(*options.svgFile, pageSvg(page, options.svgFilled)); !e.empty())
      return fail(kConversionFailed, e);
  }
  if (options.pngFile) {
    const engine::EncodedPicture png = posterisedPng(page.bitmap);
    if (!png.error.empty()) return fail(kConversionFailed, png.error);
    const std::string_view bytes(reinterpret_cast<const char*>(png.bytes.data()), png.bytes.size());
    if (std::string e = writeFile(*options.pngFile, bytes); !e.empty()) return fail(kConversionFailed, e);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const ParsedRecordOptions record = takeRecordOptions(args);
  const ParsedOptions parsed = parseOptions(args);
  if (parsed.options.help) {
    std::cout << usage() << recordUsage();
    return 0;
  }
  if (!parsed.error.empty()) return fail(kBadInput, parsed.error + " (see --help)");
  if (!record.error.empty()) return fail(kBadInput, record.error + " (see --help)");
  // One conversion hands its buffers back as it drops them, for a low peak. Repeated runs keep
  // them for the next run, as the game's long-lived process does.
  if (parsed.options.repeat == 1)
    engine::MemoryPolicy::returnFreedMemory();
  else
    engine::MemoryPolicy::keepFreedMemory();
  return run(parsed.options, record.options);
}
