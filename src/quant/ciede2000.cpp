/*
 * Computes CIEDE2000 by stretching a*, turning both colours into chroma and hue, and then scaling
 * the lightness, chroma and hue differences by weights taken at the pair's mean. The helpers work
 * in degrees, and the two hue helpers handle the wrap at 360 and colours without chroma.
 */
#include "quant/ciede2000.hpp"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "quant/detail/metric_kernels.hpp"

namespace tavo::base::color {

namespace {

double pow7(double x) {
  const double x2 = x * x;
  return x2 * x2 * x2 * x;
}

const double kPow25To7 = pow7(25.0);

}  // namespace

double Ciede2000::deg2rad(double deg) const { return deg * (std::numbers::pi / 180.0); }

double Ciede2000::rad2deg(double rad) const { return rad * (180.0 / std::numbers::pi); }

double Ciede2000::hp_f(double x, double y) const {
  if (x == 0.0 && y == 0.0) return 0.0;
  // Callers pass b* first, as the sine side. atan2 can be negative: (-1, 0) gives -90, returned as
  // 270.
  const double hue = rad2deg(std::atan2(x, y));
  return hue >= 0.0 ? hue : hue + 360.0;
}

double Ciede2000::dhp_f(double C1, double C2, double h1p, double h2p) const {
  if (C1 * C2 == 0.0) return 0.0;
  const double diff = h2p - h1p;
  // Takes the short way round: from 350 to 10 the difference is -340, which becomes 20.
  if (std::fabs(diff) <= 180.0) return diff;
  if (diff > 180.0) return diff - 360.0;
  if (diff < -180.0) return diff + 360.0;
  // Reached only with NaN, for which all three comparisons are false.
  throw std::domain_error("CIEDE2000: hue difference of a NaN colour");
}

double Ciede2000::a_hp_f(double C1, double C2, double h1p, double h2p) const {
  // A colour without chroma has hue 0 from hp_f, so the sum is simply the other colour's hue.
  if (C1 * C2 == 0.0) return h1p + h2p;
  const double spread = std::fabs(h1p - h2p);
  const double sum = h1p + h2p;
  if (spread <= 180.0) return sum / 2.0;
  if (spread > 180.0 && sum < 360.0) return (sum + 360.0) / 2.0;
  // Hues 350 and 20 are 330 apart with sum 370, so the mean is 5, not 185.
  if (spread > 180.0 && sum >= 360.0) return (sum - 360.0) / 2.0;
  throw std::domain_error("CIEDE2000: mean hue of a NaN colour");
}

float Ciede2000::ciede2000(std::span<const float> c1, std::span<const float> c2) const {
  kernels::requireComponents(c1, c2);
  const double L1 = c1[0], a1 = c1[1], b1 = c1[2];
  const double L2 = c2[0], a2 = c2[1], b2 = c2[2];

  const double C1 = std::sqrt(a1 * a1 + b1 * b1);
  const double C2 = std::sqrt(a2 * a2 + b2 * b2);
  const double aC1C2 = (C1 + C2) / 2.0;
  // G approaches 0.5 for greys and 0 for strong colours; at a mean chroma of 25 it is about 0.146.
  const double G = 0.5 * (1.0 - std::sqrt(pow7(aC1C2) / (pow7(aC1C2) + kPow25To7)));
  const double a1p = (1.0 + G) * a1;
  const double a2p = (1.0 + G) * a2;
  const double C1p = std::sqrt(a1p * a1p + b1 * b1);
  const double C2p = std::sqrt(a2p * a2p + b2 * b2);
  const double h1p = hp_f(b1, a1p);
  const double h2p = hp_f(b2, a2p);

  const double dLp = L2 - L1;
  const double dCp = C2p - C1p;
  // The unstretched chromas serve for the zero test, since stretching a* never makes a nonzero
  // chroma zero.
  const double dhp = dhp_f(C1, C2, h1p, h2p);
  const double dHp = 2.0 * std::sqrt(C1p * C2p) * std::sin(deg2rad(dhp) / 2.0);

  const double aL = (L1 + L2) / 2.0;
  const double aCp = (C1p + C2p) / 2.0;
  const double aHp = a_hp_f(C1, C2, h1p, h2p);
  const double T = 1.0 - 0.17 * std::cos(deg2rad(aHp - 30.0)) +
                   0.24 * std::cos(deg2rad(2.0 * aHp)) + 0.32 * std::cos(deg2rad(3.0 * aHp + 6.0)) -
                   0.20 * std::cos(deg2rad(4.0 * aHp - 63.0));
  // Peaks at 30 for a mean hue of 275 and fades quickly on both sides, which confines RT to blues.
  const double dRo = 30.0 * std::exp(-((aHp - 275.0) / 25.0) * ((aHp - 275.0) / 25.0));
  const double RC = std::sqrt(pow7(aCp) / (pow7(aCp) + kPow25To7));
  const double aL50 = (aL - 50.0) * (aL - 50.0);
  const double SL = 1.0 + 0.015 * aL50 / std::sqrt(20.0 + aL50);
  const double SC = 1.0 + 0.045 * aCp;
  const double SH = 1.0 + 0.015 * aCp * T;
  const double RT = -2.0 * RC * std::sin(deg2rad(2.0 * dRo));
  const double tL = dLp / SL, tC = dCp / SC, tH = dHp / SH;
  // The last term is a product, not a square, so dCp and dHp must keep their signs.
  return static_cast<float>(std::sqrt(tL * tL + tC * tC + tH * tH + RT * tC * tH));
}

}  // namespace tavo::base::color
