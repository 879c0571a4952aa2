#pragma once
// Placement flags of a banner on the screen. STIKY asks that the screen's content move aside by
// the banner's size, so the banner covers nothing. A flag test asks whether all its bits are set.
#include <cstdint>

namespace tavo::base::support {

struct Gravity {
  static constexpr int32_t LEFT = 1;
  static constexpr int32_t CENTER_HORIZONTAL = 2;
  static constexpr int32_t RIGHT = 4;
  static constexpr int32_t TOP = 8;
  static constexpr int32_t CENTER_VERTICAL = 16;
  static constexpr int32_t BOTTOM = 32;
  static constexpr int32_t STIKY = 64;
};

}  // namespace tavo::base::support
