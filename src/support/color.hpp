#pragma once
// An RGBA colour with four float components in 0..1.
namespace tavo::base {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  // Exact component equality; the game's own comparison is `colorsEqual`.
  friend bool operator==(const Color&, const Color&) = default;
};

// The game's colour equality: the sum of the squared differences of the four components is
// below 1e-10 (as a float: 9.9999994e-11), computed in float arithmetic.
inline bool colorsEqual(const Color& x, const Color& y) {
  const float dr = x.r - y.r, dg = x.g - y.g, db = x.b - y.b, da = x.a - y.a;
  return dr * dr + dg * dg + db * db + da * da < 9.9999994e-11f;
}

}  // namespace tavo::base
