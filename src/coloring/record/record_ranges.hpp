#pragma once
// What a page's record may hold: what the game itself writes, with room. A value outside these
// was damaged or made elsewhere, and converting with it would stall the frame (a clean-up that
// merges every region into one) or make nothing sensible (non-finite curves, colours that have
// no sRGB counterpart).
#include <cstdint>
#include <string>

#include "coloring/coloring.hpp"

namespace tavo::game::coloring::quorvel::record {

template <class N>
struct Range {
  N low;
  N high;
  bool holds(N value) const { return value >= low && value <= high; }  // false for NaN
};

// The game writes 8, 14, 5 and 0.25. The clean-up takes about 10 ms on a 1280-px photo at 1000
// (2.6 ms at 14) and 0.8 s at 100 000.
inline constexpr Range<int32_t> kBandColorBits{1, 16};
inline constexpr Range<int32_t> kCleanGroupMini{0, 1000};
inline constexpr Range<int32_t> kCleanPointDense{0, 100};
inline constexpr Range<double> kInterpolatePath{0.0, 1.0};

// The game's palettes have 16 to 24 colours. Every colour of an sRGB picture has L* in 0..100
// and a*, b* within -108..99; L* gets one unit of room for rounding.
inline constexpr Range<size_t> kPaletteEntries{1, 256};
inline constexpr Range<float> kLightness{-1.0f, 101.0f};
inline constexpr Range<float> kChroma{-128.0f, 128.0f};

// Why a page cannot be converted with this palette; empty when it can.
std::string paletteProblem(const Coloring::PaletteLab& palette);

}  // namespace tavo::game::coloring::quorvel::record
