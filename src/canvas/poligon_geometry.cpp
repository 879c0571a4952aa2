#include "canvas/poligon_geometry.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "coloring/bezier.hpp"
#include "support/simd.hpp"

namespace tavo::game::coloring::quorvel {
namespace {

// Four points at a time: each lane does the float operations of one point, which gives the same
// bits as one point at a time (square roots and divisions round correctly in either form).
using Floats = float __attribute__((vector_size(16)));
using Ints = int32_t __attribute__((vector_size(16)));

Floats load(const float* from) {
  Floats v;
  std::memcpy(&v, from, sizeof v);
  return v;
}
void store(float* to, Floats v) { std::memcpy(to, &v, sizeof v); }
bool any(Ints set) { return (set[0] | set[1] | set[2] | set[3]) != 0; }
Floats select(Ints where, Floats yes, Floats no) {
  return std::bit_cast<Floats>((std::bit_cast<Ints>(yes) & where) |
                               (std::bit_cast<Ints>(no) & ~where));
}
Floats absOf(Floats v) { return std::bit_cast<Floats>(std::bit_cast<Ints>(v) & 0x7fffffff); }
Floats sqrtOf(Floats v) {
#if QUORVEL_SSE2
  return _mm_sqrt_ps(v);
#else
  return Floats{std::sqrt(v[0]), std::sqrt(v[1]), std::sqrt(v[2]), std::sqrt(v[3])};
#endif
}

// The vectors' lengths; those of length 1e-5 or less normalise to zero.
Floats normalise(Floats x, Floats y, Floats* outX, Floats* outY) {
  const Floats length = sqrtOf(x * x + y * y);
  const Floats inverse = 1.0f / length;
  const Ints some = length > 1e-5f;
  *outX = select(some, x * inverse, Floats{});
  *outY = select(some, y * inverse, Floats{});
  return length;
}

// A point's x and y in two lanes, each lane doing the float operations of one coordinate.
using Pair = float __attribute__((vector_size(8)));
Pair pair(Vector2 p) { return Pair{p.x, p.y}; }

// The arrays of one band, kept (and only grown) from one outline to the next.
struct BandWork {
  std::vector<float> xs, ys;    // point -> coordinates; the first again after the last
  std::vector<float> lengths;   // point -> the length of the way on
  std::vector<float> onX, onY;  // 1 + point -> the way on normalised; 0 -> the way back

  void fit(size_t size) {
    if (xs.size() >= size) return;
    for (std::vector<float>* v : {&xs, &ys, &lengths, &onX, &onY}) v->resize(size);
  }
};

}  // namespace

void centreOnPicture(std::vector<Vector2>& points, Vector2 size, std::vector<bool>& onEdge) {
  const size_t n = points.size();
  onEdge.assign(n, false);
  // Two points at a time: x, y, x, y in the lanes.
  const Floats zero{}, edge{size.x, size.y, size.x, size.y};
  const Floats half{size.x / 2, size.y / 2, size.x / 2, size.y / 2};
  size_t k = 0;
  for (; k + 2 <= n; k += 2) {
    Floats p;
    std::memcpy(&p, static_cast<const void*>(&points[k]), sizeof p);
    const Ints on = (p == zero) | (p == edge);
    if ((on[0] | on[1]) != 0) onEdge[k] = true;
    if ((on[2] | on[3]) != 0) onEdge[k + 1] = true;
    p -= half;
    std::memcpy(static_cast<void*>(&points[k]), &p, sizeof p);
  }
  for (; k < n; ++k) {
    Vector2& p = points[k];
    if (p.x == 0 || p.y == 0 || p.x == size.x || p.y == size.y) onEdge[k] = true;
    p = {p.x - half[0], p.y - half[1]};
  }
}

ListPoint outlineOfCurves(const std::vector<Vector2>& points, const std::vector<bool>& pointsBound,
                          int countCurveSegm) {
  if (points.size() < 4) return {};
  // The four control points' weights at each t, as Bezier::getPoint works them out: its point of
  // the control points (1, 0), (0, 0), (0, 0), (0, 0) is the first weight itself, and so on. A
  // segment's points are then its sums in getPoint's order: the same bits, without a call and
  // without the weights worked out again for every segment.
  const size_t perSegment = size_t(std::max(countCurveSegm, 0));
  thread_local std::vector<std::array<float, 4>> weights;
  weights.resize(perSegment);
  for (size_t j = 0; j < perSegment; ++j) {
    const float t = float(j) / float(countCurveSegm);
    for (size_t c = 0; c < 4; ++c) {
      Vector2 unit[4] = {};
      unit[c] = {1.0f, 0.0f};
      weights[j][c] = Bezier::getPoint(unit[0], unit[1], unit[2], unit[3], t).x;
    }
  }
  const size_t segments = (points.size() - 1) / 3;
  std::vector<Vector2> outline(segments * std::max<size_t>(perSegment, 1));
  Vector2* out = outline.data();
  for (size_t i = 3; i < points.size(); i += 3) {
    const Vector2 p0 = points[i - 3];
    if (i < pointsBound.size() && pointsBound[i]) {
      *out++ = p0;
      continue;
    }
    const Pair c0 = pair(p0), c1 = pair(points[i - 2]), c2 = pair(points[i - 1]),
               c3 = pair(points[i]);
    for (const std::array<float, 4>& w : weights) {
      const Pair at = w[0] * c0 + w[1] * c1 + w[2] * c2 + w[3] * c3;
      *out++ = {at[0], at[1]};
    }
  }
  outline.resize(size_t(out - outline.data()));
  return ListPoint(std::move(outline));
}

BorderBand borderBand(const std::vector<Vector2>& outline, float w) {
  BorderBand band;
  const size_t n = outline.size();
  if (n == 0) return band;
  // The points' coordinates apart, the first again after the last, padded for the last lanes
  // (whatever the padding holds, those lanes' results are left unused).
  thread_local BandWork work;
  work.fit((n + 3) / 4 * 4 + 5);
  for (size_t j = 0; j < n; ++j) {
    work.xs[j] = outline[j].x;
    work.ys[j] = outline[j].y;
  }
  work.xs[n] = outline[0].x;
  work.ys[n] = outline[0].y;
  // The ways on, each edge measured once; the way back from a point is the way on from the
  // point before. The first point's way back is the last edge over its length, a division.
  for (size_t j = 0; j < n; j += 4) {
    const Floats tx = load(&work.xs[j + 1]) - load(&work.xs[j]);
    const Floats ty = load(&work.ys[j + 1]) - load(&work.ys[j]);
    Floats onX, onY;
    store(&work.lengths[j], normalise(tx, ty, &onX, &onY));
    store(&work.onX[j + 1], onX);
    store(&work.onY[j + 1], onY);
  }
  const float lastLength = work.lengths[n - 1];
  const Vector2 lastEdge{work.xs[n] - work.xs[n - 1], work.ys[n] - work.ys[n - 1]};
  work.onX[0] = lastLength > 1e-5f ? lastEdge.x / lastLength : 0.0f;
  work.onY[0] = lastLength > 1e-5f ? lastEdge.y / lastLength : 0.0f;

  // Written in place, four points at a time into room for the last lanes too (cut off after):
  // the band of a page is a few hundred thousand vertices.
  band.vertices.resize(2 * ((n + 3) / 4 * 4));
  for (size_t j = 0; j < n; j += 4) {
    const Floats curX = load(&work.xs[j]), curY = load(&work.ys[j]);
    const Floats tx = load(&work.xs[j + 1]) - curX, ty = load(&work.ys[j + 1]) - curY;
    const Floats length = load(&work.lengths[j]);
    // Along the bisector of the way back and the way on, or square to a straight run.
    Floats dx, dy;
    normalise(load(&work.onX[j + 1]) - load(&work.onX[j]),
              load(&work.onY[j + 1]) - load(&work.onY[j]), &dx, &dy);
    const Ints straight = (dx == 0.0f) & (dy == 0.0f);
    if (any(straight)) {
      Floats sx, sy;
      normalise(-ty, tx, &sx, &sy);
      dx = select(straight, sx, dx);
      dy = select(straight, sy, dy);
    }
    // w over the sine of the angle between d and the way on (a right angle when either has no
    // length); the cross product's sign tells the side.
    const Floats cross = tx * dy - ty * dx;
    const Ints turning = ((dx != 0.0f) | (dy != 0.0f)) & (length > 0.0f);
    const Floats width = Floats{} + w;
    Floats l = select(turning, absOf(width * length / cross), absOf(width));
    // Where the outline turns straight back (the next point lies the way the last one came), the
    // sine is 0: the band there is as wide as elsewhere instead of reaching out for ever.
    l = select(absOf(l) <= std::numeric_limits<float>::max(), l, absOf(width));
    // The band keeps to the left of the way to the next point.
    const Floats side = select(cross > 0.0f, l, -l);
    const Floats outX = curX + dx * side, outY = curY + dy * side;
    engine::Vector3* to = &band.vertices[2 * j];
    for (size_t lane = 0; lane < 4; ++lane) {
      to[2 * lane] = {outX[lane], outY[lane], 0.0f};
      to[2 * lane + 1] = {curX[lane], curY[lane], 0.0f};
    }
  }
  band.vertices.resize(2 * n);

  // Two triangles for each step, two that close the band (the last point back to the first).
  // The steps' triangles are the same for every outline: copied from a list kept for the longest
  // band so far, which costs less than writing them afresh over zeros.
  if (n >= 2) {
    thread_local std::vector<uint32_t> steps;
    for (size_t j = steps.size() / 6 + 1; j < n; ++j) {
      const auto m = uint32_t(2 * j + 2);
      steps.insert(steps.end(), {m - 1, m - 4, m - 3, m - 1, m - 2, m - 4});
    }
    const auto count = uint32_t(2 * n);
    band.triangles.reserve(6 * n);
    band.triangles.assign(steps.begin(), steps.begin() + ptrdiff_t(6 * (n - 1)));
    band.triangles.insert(band.triangles.end(), {1, count - 2, count - 1, 1, 0, count - 2});
  }
  return band;
}

}  // namespace tavo::game::coloring::quorvel
