#include "quant/color_space.hpp"

#include <algorithm>
#include <cmath>

#include "support/simd.hpp"

namespace tavo::base::color {

namespace {

float linearChannel(uint32_t value) {
  const float c = static_cast<float>(value) / 255.0f;
  return c > 0.04045f ? ColorLAB::step1Pow(c) : ColorLAB::divideBy1292(c);
}

// The sRGB expansion of all 256 channel values, made with the very same float operations, so
// looking a channel up gives the bits that computing it would.
struct LinearTable {
  std::array<float, 256> value{};
  LinearTable() {
    for (uint32_t i = 0; i < 256; ++i) value[i] = linearChannel(i);
  }
};

const LinearTable& linearTable() {
  static const LinearTable table;
  return table;
}

float labF(float t) {
  return t > 0.008856f ? std::pow(t, 1.0f / 3.0f) : 7.787f * t + ColorLAB::sixteenDivideBy116;
}

// The conversion in two halves around the cube roots, written once for one colour in floats and
// for four in SSE2 lanes: every operation is the same float operation in each lane, so both give
// the same bits. First the sRGB-linear channels to x, y and z over the white point ...
template <class T>
std::array<T, 3> xyzOfLinear(T r, T g, T b) {
  return {(T(0.4124f) * r + T(0.3576f) * g + T(0.1805f) * b) / T(0.95047f),
          T(0.2126f) * r + T(0.7152f) * g + T(0.0722f) * b,
          (T(0.0193f) * r + T(0.1192f) * g + T(0.9505f) * b) / T(1.08883f)};
}

// ... then labF of those to L*a*b*.
template <class T>
std::array<T, 3> labOfF(T fx, T fy, T fz) {
  return {T(116.0f) * fy - T(16.0f), T(500.0f) * (fx - fy), T(200.0f) * (fy - fz)};
}

std::array<float, 3> xyzOfRgb(uint32_t rgb) {
  const auto& linear = linearTable().value;
  return xyzOfLinear(linear[(rgb >> 16) & 255u], linear[(rgb >> 8) & 255u], linear[rgb & 255u]);
}

#if QUORVEL_SSE2
// Four floats in one register.
struct Float4 {
  __m128 v;
  explicit Float4(float f) : v(_mm_set1_ps(f)) {}
  explicit Float4(__m128 lanes) : v(lanes) {}
  friend Float4 operator+(Float4 p, Float4 q) { return Float4(_mm_add_ps(p.v, q.v)); }
  friend Float4 operator-(Float4 p, Float4 q) { return Float4(_mm_sub_ps(p.v, q.v)); }
  friend Float4 operator*(Float4 p, Float4 q) { return Float4(_mm_mul_ps(p.v, q.v)); }
  friend Float4 operator/(Float4 p, Float4 q) { return Float4(_mm_div_ps(p.v, q.v)); }
};

// x, y and z of rgb[0..3] to x[0..3], y[0..3] and z[0..3].
void xyzOfFour(const uint32_t* rgb, float* x, float* y, float* z) {
  const auto& linear = linearTable().value;
  const auto channel = [&](int shift) {
    return Float4(_mm_setr_ps(linear[(rgb[0] >> shift) & 255u], linear[(rgb[1] >> shift) & 255u],
                              linear[(rgb[2] >> shift) & 255u], linear[(rgb[3] >> shift) & 255u]));
  };
  const auto [vx, vy, vz] = xyzOfLinear(channel(16), channel(8), channel(0));
  _mm_store_ps(x, vx.v);
  _mm_store_ps(y, vy.v);
  _mm_store_ps(z, vz.v);
}

// `lab` points at four values one after the other, 12 floats without gaps.
static_assert(sizeof(Vec3) == 3 * sizeof(float));
void labOfFour(const float* fx, const float* fy, const float* fz, Vec3* lab) {
  const auto [l, a, b] =
      labOfF(Float4(_mm_load_ps(fx)), Float4(_mm_load_ps(fy)), Float4(_mm_load_ps(fz)));
  // Lanes of L, a and b to the 12 floats L0 a0 b0 L1 | a1 b1 L2 a2 | b2 L3 a3 b3 of lab[0..3],
  // in registers: going through memory stalls on every read of a value just written.
  const __m128 la0 = _mm_unpacklo_ps(l.v, a.v), la2 = _mm_unpackhi_ps(l.v, a.v);
  const __m128 ab0 = _mm_unpacklo_ps(a.v, b.v), ab2 = _mm_unpackhi_ps(a.v, b.v);
  const __m128 bl0 = _mm_unpacklo_ps(b.v, l.v), bl2 = _mm_unpackhi_ps(b.v, l.v);
  float* out = lab[0].data();
  _mm_storeu_ps(out, _mm_shuffle_ps(la0, bl0, _MM_SHUFFLE(3, 0, 1, 0)));
  _mm_storeu_ps(out + 4, _mm_shuffle_ps(ab0, la2, _MM_SHUFFLE(1, 0, 3, 2)));
  _mm_storeu_ps(out + 8, _mm_shuffle_ps(bl2, ab2, _MM_SHUFFLE(3, 2, 3, 0)));
}
#endif

// Up to kLabBatch colours: their x, y and z first, then the cube roots one after the other in a
// loop of nothing but calls to powf (vector registers do not survive a call, so between the
// arithmetic the calls had the values of four colours saved and reloaded around each of them),
// then L*a*b*.
constexpr std::size_t kLabBatch = 256;
static_assert(kLabBatch % 4 == 0, "each component's row of the batch starts 16-byte aligned");

void rgb2labBatch(std::span<const uint32_t> rgb, Vec3* lab) {
  alignas(16) float f[3][kLabBatch];
  std::size_t i = 0;
#if QUORVEL_SSE2
  for (; i + 4 <= rgb.size(); i += 4) xyzOfFour(&rgb[i], &f[0][i], &f[1][i], &f[2][i]);
#endif
  for (; i < rgb.size(); ++i) {
    const auto [x, y, z] = xyzOfRgb(rgb[i]);
    f[0][i] = x, f[1][i] = y, f[2][i] = z;
  }
  for (auto& component : f)
    for (std::size_t k = 0; k < rgb.size(); ++k) component[k] = labF(component[k]);
  i = 0;
#if QUORVEL_SSE2
  for (; i + 4 <= rgb.size(); i += 4) labOfFour(&f[0][i], &f[1][i], &f[2][i], &lab[i]);
#endif
  for (; i < rgb.size(); ++i) {
    const auto [l, a, b] = labOfF(f[0][i], f[1][i], f[2][i]);
    lab[i] = {l, a, b};
  }
}

float labFInverse(float f) {
  const float cube = f * f * f;
  return cube > 0.008856f ? cube : (f - ColorLAB::sixteenDivideBy116) / 7.787f;
}

float srgbCompand(float v) {
  if (v > 0.0031308f)
    return static_cast<float>(1.055 * std::pow(static_cast<double>(v), 1.0 / 2.4) - 0.055);
  return 12.92f * v;
}

uint32_t toChannelByte(float v) {
  return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f);
}

}  // namespace

ColorLAB::ColorLAB(float L, float a, float b) : ColorSpace(3) {
  vec[0] = L;
  vec[1] = a;
  vec[2] = b;
}

float ColorLAB::plus0055divideBy1055(float val) { return (val + 0.055f) / 1.055f; }

float ColorLAB::step1Pow(float val) { return std::pow(plus0055divideBy1055(val), 2.4f); }

float ColorLAB::divideBy1292(float val) { return val / 12.92f; }

Vec3 ColorLAB::rgb2labComponents(int32_t argb) {
  const auto [x, y, z] = xyzOfRgb(static_cast<uint32_t>(argb));
  const auto [l, a, b] = labOfF(labF(x), labF(y), labF(z));
  return {l, a, b};
}

void ColorLAB::rgb2labComponents(std::span<const uint32_t> rgb, std::span<Vec3> lab) {
  for (std::size_t start = 0; start < rgb.size(); start += kLabBatch)
    rgb2labBatch(rgb.subspan(start, std::min(kLabBatch, rgb.size() - start)), &lab[start]);
}

ColorLAB ColorLAB::rgb2lab(int32_t argb) { return ColorLAB(rgb2labComponents(argb)); }

int32_t ColorLAB::lab2rgb(const ColorLAB& lab) {
  const float fy = (lab.L() + 16.0f) / 116.0f;
  const float fx = lab.a() / 500.0f + fy;
  const float fz = fy - lab.b() / 200.0f;
  const float x = labFInverse(fx) * 0.95047f;
  const float y = labFInverse(fy);
  const float z = labFInverse(fz) * 1.08883f;
  const float r = srgbCompand(3.2406f * x - 1.5372f * y - 0.4986f * z);
  const float g = srgbCompand(-0.9689f * x + 1.8758f * y + 0.0415f * z);
  const float b = srgbCompand(0.0557f * x - 0.2040f * y + 1.0570f * z);
  return static_cast<int32_t>(0xFF000000u | toChannelByte(r) << 16 | toChannelByte(g) << 8 |
                              toChannelByte(b));
}

ColorRGB::ColorRGB(float r, float g, float b) : ColorSpace(3) {
  vec[0] = r;
  vec[1] = g;
  vec[2] = b;
}

ColorHSL::ColorHSL() : ColorSpace(3) {}

ColorHSL::ColorHSL(float h, float s, float l) : ColorSpace(3) {
  vec[0] = h;
  vec[1] = s;
  vec[2] = l;
}

ColorHSL ColorHSL::FromRGB(const ColorRGB& rgb) {
  const float r = rgb.R(), g = rgb.G(), b = rgb.B();
  const float max = std::max({r, g, b});
  const float min = std::min({r, g, b});
  const float l = (max + min) / 2.0f;
  if (max == min) return ColorHSL(0.0f, 0.0f, l);
  const float d = max - min;
  const float s = l <= 0.5f ? d / (max + min) : d / (2.0f - max - min);
  float h;
  if (max == r)
    h = (g - b) / 6.0f / d;
  else if (max == g)
    h = (b - r) / 6.0f / d + 1.0f / 3.0f;
  else
    h = (r - g) / 6.0f / d + 2.0f / 3.0f;
  if (h < 0.0f) h += 1.0f;
  if (h > 1.0f) h -= 1.0f;
  return ColorHSL(h, s, l);
}

ColorRGB ColorHSL::ToRGB(const ColorHSL& hsl) {
  const float h = hsl.H(), s = hsl.S(), l = hsl.L();
  if (s == 0.0f) return ColorRGB(l, l, l);
  const float t2 = l < 0.5f ? l * (1.0f + s) : l + s - l * s;
  const float t1 = 2.0f * l - t2;
  return ColorRGB(HueToRGB(t1, t2, h + 1.0f / 3.0f), HueToRGB(t1, t2, h),
                  HueToRGB(t1, t2, h - 1.0f / 3.0f));
}

float ColorHSL::HueToRGB(float t1, float t2, float h) {
  if (h < 0.0f) h += 1.0f;
  if (h > 1.0f) h -= 1.0f;
  if (6.0f * h < 1.0f) return t1 + (t2 - t1) * 6.0f * h;
  if (2.0f * h < 1.0f) return t2;
  if (3.0f * h < 2.0f) return t1 + (t2 - t1) * (2.0f / 3.0f - h) * 6.0f;
  return t1;
}

}  // namespace tavo::base::color
