#pragma once
// The CIEDE2000 colour difference (Sharma, Wu and Dalal), kL = kC = kH = 1, in double precision
// with hue angles in degrees.
#include <span>

namespace tavo::base::color {

class Ciede2000 {
 public:
  // c1, c2 are [L*, a*, b*]; shorter arrays throw std::out_of_range.
  float ciede2000(std::span<const float> c1, std::span<const float> c2) const;

  // Hue angle atan2(x, y) in degrees within 0..360; 0 when both are 0.
  double hp_f(double x, double y) const;
  // Hue difference h2p - h1p brought into -180..180; 0 when either chroma is 0. A NaN hue
  // throws std::domain_error.
  double dhp_f(double C1, double C2, double h1p, double h2p) const;
  // Mean hue; the sum when either chroma is 0. A NaN hue throws std::domain_error.
  double a_hp_f(double C1, double C2, double h1p, double h2p) const;
  double deg2rad(double deg) const;
  double rad2deg(double rad) const;
};

}  // namespace tavo::base::color
