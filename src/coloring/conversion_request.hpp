#pragma once
// What a conversion entry point asks of the driver: how the colours are quantised before the
// region-building pass (to a fixed palette, to a colour range, to an exact count, or not at all
// when the picture is posterised already).
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace tavo::game::coloring::quorvel {

struct ConversionRequest {
  enum class Form : uint8_t { Palette, Range, Count, RegionsOnly };

  Form form;
  std::optional<std::vector<std::array<float, 3>>> palette;  // Palette
  int32_t minColor = 0;                                      // Range; the count itself for Count
  int32_t maxColor = 0;                                      // Range
  float distance = 0.0f;  // Range and Count: where the threshold search starts
};

}  // namespace tavo::game::coloring::quorvel
