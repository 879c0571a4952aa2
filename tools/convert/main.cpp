// quorvel-convert: a PNG or JPEG photo to a colouring page.
#include <cstdio>
#include <iostream>

#include "conversion.hpp"
#include "engine/platform_log.hpp"
#include "input.hpp"
#include "options.hpp"
#include "outputs.hpp"

namespace {

using namespace quorvel::convert;

int fail(int status, const std::string& message) {
  std::cerr << "quorvel-convert: " << message << '\n';
  return status;
}

constexpr int kConversionFailed = 1;
constexpr int kBadInput = 2;

int run(const Options& options) {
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

  tavo::game::coloring::quorvel::Coloring page;
  const ConversionResult result = convert(page, bitmap, options, options.paletteFile ? &palette.palette : nullptr);
  if (!result.ok()) return fail(kConversionFailed, result.error);

  if (options.timings) {
    for (const StageTime& s : result.stages) std::fprintf(stderr, "%-14s %8.2f ms\n", s.name.c_str(), s.ms);
    std::fprintf(stderr, "%-14s %8.2f ms\n", "total", result.totalMs);
  }
  if (options.jsonFile) {
    if (std::string e = writeFile(*options.jsonFile, pageJson(page, result)); !e.empty())
      return fail(kConversionFailed, e);
  }
  if (options.svgFile) {
    if (std::string e = writeFile(*options.svgFile, pageSvg(page, options.svgFilled)); !e.empty())
      return fail(kConversionFailed, e);
  }
  if (options.pngFile) {
    const EncodedPng png = posterisedPng(page.bitmap);
    if (!png.error.empty()) return fail(kConversionFailed, png.error);
    const std::string_view bytes(reinterpret_cast<const char*>(png.bytes.data()), png.bytes.size());
    if (std::string e = writeFile(*options.pngFile, bytes); !e.empty()) return fail(kConversionFailed, e);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const ParsedOptions parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.options.help) {
    std::cout << usage();
    return 0;
  }
  if (!parsed.error.empty()) return fail(kBadInput, parsed.error + " (see --help)");
  return run(parsed.options);
}
