// Any bytes as a colouring record, then what the game does with a record it restored: convert the
// picture with the record's palette, metric and settings and apply its fill bits. Whatever
// Restore accepts must convert (within the fuzzer's time-out per input) into a page whose regions
// cover the picture and whose curves are finite; Restore either reads the bytes or fails with a
// ReadError.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "coloring/coloring.hpp"
#include "engine/json/reader.hpp"
#include "engine/platform_log.hpp"
#include "engine/routine.hpp"
#include "io/store_json.hpp"
#include "support/bitmap.hpp"

namespace {

using tavo::game::coloring::quorvel::Coloring;

// 24 x 16 pixels: four flat quarters, one of them a fine checker of two near colours, so that
// the clean-up, the joins, the thinning and the smoothing all have work.
tavo::base::Bitmap picture() {
  constexpr int32_t kWidth = 24, kHeight = 16;
  tavo::base::Bitmap bitmap(kWidth, kHeight, tavo::base::Bitmap::Config::ARGB_8888);
  for (int32_t row = 0; row < kHeight; ++row)
    for (int32_t col = 0; col < kWidth; ++col) {
      const bool right = col >= kWidth / 2, top = row >= kHeight / 2;
      tavo::base::Color c{right ? 0.9f : 0.2f, top ? 0.7f : 0.3f, 0.5f, 1.0f};
      if (right && top && (row + col) % 2 == 0) c.g -= 0.05f;
      (*bitmap.pixels)[size_t(row) * kWidth + col] = c;
    }
  return bitmap;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet =
      (engine::PlatformLog::setSink([](engine::LogSeverity, std::string_view) {}), true);
  (void)quiet;
  tavo::base::io::StoreJson store;
  store.Input().FromByteArray({data, size});
  Coloring page;
  try {
    page.Restore(store);
  } catch (const engine::json::ReadError&) {
    return 0;
  }
  if (!page.palette) return 0;  // the conversion refuses to start without one

  const tavo::base::Bitmap bitmap = picture();
  engine::Routine conversion = page.CreateColoring(bitmap, nullptr);
  if (!engine::runToEnd(conversion)) std::abort();
  int64_t area = 0;
  for (auto* region : page.groups) {
    area += region->getArea();
    for (const auto& point : region->GetPointsCurves())
      if (!std::isfinite(point.x) || !std::isfinite(point.y)) std::abort();
  }
  if (area != int64_t(bitmap.width) * bitmap.height) std::abort();
  page.UpdateProgress();  // fill bits of any length
  if (page.GetProgressForStore().size() != (page.groups.size() + 7) / 8) std::abort();
  return 0;
}
