#include "canvas/triangulator.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace tavo::game::coloring::quorvel {
namespace {

// The tests of the plain form keep its float expressions in its order: the results must be the
// same bits.

// Twice the signed area of A, B, C: positive when they turn left.
float turn(Vector2 a, Vector2 b, Vector2 c) {
  return ((b.x - a.x) * (c.y - a.y)) - ((b.y - a.y) * (c.x - a.x));
}

float signedArea(std::span<const Vector2> points) {
  const size_t n = points.size();
  float area = 0.0f;
  for (size_t q = 0, p = n - 1; q < n; p = q++)
    area += points[p].x * points[q].y - points[q].x * points[p].y;
  return area * 0.5f;
}

// The inside test: P inside the left-turning triangle A, B, C or on its edges, and P not at ring
// position u, v or w, for four points at a time: the same float operations in each lane give the
// same bits as one at a time. The triangle's parts are worked out (and spread over the lanes)
// once a try; the test has no branches, as nearly every point is outside, on no predictable side.
using Floats = float __attribute__((vector_size(16)));
using Ints = int32_t __attribute__((vector_size(16)));

// Written out: adding the value to zeros would cost an addition that -0 keeps from folding.
Floats spread(float f) { return Floats{f, f, f, f}; }
Ints spread(int32_t i) { return Ints{i, i, i, i}; }
Floats absOf(Floats v) { return std::bit_cast<Floats>(std::bit_cast<Ints>(v) & 0x7fffffff); }

class InsideTest {
 public:
  InsideTest(Vector2 a, Vector2 b, Vector2 c, uint32_t u, uint32_t v, uint32_t w)
      : ax_(spread(c.x - b.x)),
        ay_(spread(c.y - b.y)),
        bx_(spread(a.x - c.x)),
        by_(spread(a.y - c.y)),
        cx_(spread(b.x - a.x)),
        cy_(spread(b.y - a.y)),
        aX_(spread(a.x)),
        aY_(spread(a.y)),
        bX_(spread(b.x)),
        bY_(spread(b.y)),
        cX_(spread(c.x)),
        cY_(spread(c.y)),
        u_(spread(int32_t(u))),
        v_(spread(int32_t(v))),
        w_(spread(int32_t(w))) {}

  // Set (in each lane) where the point is inside.
  Ints operator()(Floats px, Floats py, Ints k) const {
    const Floats apx = px - aX_, apy = py - aY_;
    const Floats bpx = px - bX_, bpy = py - bY_;
    const Floats cpx = px - cX_, cpy = py - cY_;
    const Floats aCrossBp = ax_ * bpy - ay_ * bpx;
    const Floats cCrossAp = cx_ * apy - cy_ * apx;
    const Floats bCrossCp = bx_ * cpy - by_ * cpx;
    return (aCrossBp >= 0.0f) & (bCrossCp >= 0.0f) & (cCrossAp >= 0.0f) & (k != u_) & (k != v_) &
           (k != w_);
  }

 private:
  Floats ax_, ay_, bx_, by_, cx_, cy_, aX_, aY_, bX_, bY_, cX_, cY_;
  Ints u_, v_, w_;
};

struct Box {
  float minX, minY, maxX, maxY;
};

// How far the float inside test reaches. Each of its three edge tests is the exact cross product
// of the edge and the point's offset from the edge's start, times (1 + e) with |e| at most three
// roundings, before a last subtraction that keeps the sign; so it can only take a point for inside
// that lies at most kRounding x (that offset's length) outside the edge's line, plus what underflow
// adds (kUnderflow over the edge's length). No offset is longer than the diagonal of the outline's
// box, so the test reaches at most `grow` beyond every edge. docs/canvas.md has more.
class InsideReach {
 public:
  static constexpr double kRounding = 8.0 / 16777216.0;  // 8 units in the last place of a float
  static constexpr double kUnderflow = 1.0 / 8.9e43;     // about 2^-146: subnormal roundings
  // Tries whose triangle has a shorter edge leave the underflow term unbounded.
  static constexpr double kShortestEdge = 1e-30;
  // Beyond this the test's products could overflow.
  static constexpr float kLargestCoordinate = 1e15f;

  // False (no bound) when some coordinate is not finite or too large.
  bool measure(const std::vector<float>& xs, const std::vector<float>& ys) {
    // Four points at a time, then the lanes and the last points: the box is the same in any
    // order, and a coordinate that is not a number fails the size test.
    const size_t n = xs.size();
    Floats lowX = spread(xs[0]), lowY = spread(ys[0]), highX = lowX, highY = lowY;
    Ints lanesSane = spread(-1);
    size_t k = 0;
    for (; k + 4 <= n; k += 4) {
      Floats x, y;
      std::memcpy(&x, &xs[k], sizeof x);
      std::memcpy(&y, &ys[k], sizeof y);
      lanesSane &= (absOf(x) <= kLargestCoordinate) & (absOf(y) <= kLargestCoordinate);
      lowX = x < lowX ? x : lowX;
      lowY = y < lowY ? y : lowY;
      highX = x > highX ? x : highX;
      highY = y > highY ? y : highY;
    }
    bounds_ = {std::min({lowX[0], lowX[1], lowX[2], lowX[3]}),
               std::min({lowY[0], lowY[1], lowY[2], lowY[3]}),
               std::max({highX[0], highX[1], highX[2], highX[3]}),
               std::max({highY[0], highY[1], highY[2], highY[3]})};
    bool sane = (lanesSane[0] & lanesSane[1] & lanesSane[2] & lanesSane[3]) != 0;
    for (; k < n; ++k) {
      sane = sane && std::abs(xs[k]) <= kLargestCoordinate && std::abs(ys[k]) <= kLargestCoordinate;
      bounds_ = {std::min(bounds_.minX, xs[k]), std::min(bounds_.minY, ys[k]),
                 std::max(bounds_.maxX, xs[k]), std::max(bounds_.maxY, ys[k])};
    }
    const double diagonal =
        std::hypot(double(bounds_.maxX) - bounds_.minX, double(bounds_.maxY) - bounds_.minY);
    grow_ = kRounding * diagonal * (1 + 1e-9) + kUnderflow / kShortestEdge;
    known_ = sane;
    return known_;
  }
  const Box& bounds() const { return bounds_; }

  // The box around every point the float test could take for inside the triangle a, b, c;
  // false when there is no small one (the triangle barely turns, or an edge is too short).
  bool searchBox(Vector2 a, Vector2 b, Vector2 c, Box* box) const {
    if (!known_) return false;
    const double abx = double(b.x) - a.x, aby = double(b.y) - a.y, acx = double(c.x) - a.x,
                 acy = double(c.y) - a.y;
    const double bcx = double(c.x) - b.x, bcy = double(c.y) - b.y;
    const double ab2 = abx * abx + aby * aby, ac2 = acx * acx + acy * acy,
                 bc2 = bcx * bcx + bcy * bcy;
    const double longest2 = std::max({ab2, ac2, bc2});
    // Twice the area, rounded down: the triangle does turn left.
    const double area2 = abx * acy - aby * acx - 1e-12 * longest2;
    if (!(area2 > 0.0) || !(std::min({ab2, ac2, bc2}) >= kShortestEdge * kShortestEdge))
      return false;
    // Grown by `grow` beyond every edge, its corner of angle t moves grow / sin(t / 2) out, and
    // 1 / sin(t / 2) <= 2 / sin(t) <= 2 longest^2 / area2.
    const double out = 2.0 * grow_ * longest2 / area2;
    *box = {down(std::min({a.x, b.x, c.x}) - out), down(std::min({a.y, b.y, c.y}) - out),
            up(std::max({a.x, b.x, c.x}) + out), up(std::max({a.y, b.y, c.y}) + out)};
    return out < 1e30;
  }

 private:
  // A float not above (not below) the value: rounding to nearest moves by half a unit in the
  // last place at most, less than the step taken first.
  static float down(double v) { return float(v - std::abs(v) * 1.2e-7 - 1e-38); }
  static float up(double v) { return float(v + std::abs(v) * 1.2e-7 + 1e-38); }

  Box bounds_{};
  double grow_ = 0.0;  // how far beyond its edges the test reaches
  bool known_ = false;
};

// Points as coordinate and position arrays, tested four lanes at a time: the lanes where some
// point from `from` up to `to` (rounded up to a multiple of four) is inside. A removed point is
// "not a number", which no test takes for inside, so the arrays keep their places.
struct LanePoints {
  const float* xs;
  const float* ys;
  const int32_t* ks;

  Ints inside(uint32_t from, uint32_t to, const InsideTest& test) const {
    Ints hit{};
    for (uint32_t i = from; i < to; i += 4) {
      Floats px, py;
      Ints k;
      std::memcpy(&px, xs + i, sizeof px);
      std::memcpy(&py, ys + i, sizeof py);
      std::memcpy(&k, ks + i, sizeof k);
      hit |= test(px, py, k);
    }
    return hit;
  }
  static bool any(Ints set) { return (set[0] | set[1] | set[2] | set[3]) != 0; }
};

// The points by cell, for the inside tests of large outlines: their coordinates in cell order,
// tested four lanes at a time. A clipped point stays in its place as "not a number", which no
// test takes for inside, so the cells of a row lie together and a row of them is tested in one
// run. A run may read on into the next cells: testing more remaining points never changes the
// answer.
class PointCells {
 public:
  // Points at ring positions 0..n-1. Without a reach every test reads all the points.
  void build(const std::vector<float>& xs, const std::vector<float>& ys, const InsideReach* reach) {
    const size_t n = xs.size();
    reach_ = reach;
    cols_ = rows_ = 1;
    if (reach_) {
      // About a point a cell: an outline's points lie along a curve, most cells stay empty.
      const Box& b = reach_->bounds();
      originX_ = b.minX;
      originY_ = b.minY;
      const double w = std::max(double(b.maxX - b.minX), 1e-6),
                   h = std::max(double(b.maxY - b.minY), 1e-6);
      const double cell = std::sqrt(w * h / std::max(1.0, double(n)));
      cols_ = int(std::clamp(std::ceil(w / cell), 1.0, 1024.0));
      rows_ = int(std::clamp(std::ceil(h / cell), 1.0, 1024.0));
      scaleX_ = float(double(cols_) / w);
      scaleY_ = float(double(rows_) / h);
    }
    lastCol_ = float(cols_ - 1);
    lastRow_ = float(rows_ - 1);
    start_.assign(size_t(cols_) * rows_ + 1, 0);
    cellOf_.resize(n);
    for (size_t k = 0; k < n; ++k) {
      cellOf_[k] = reach_ ? uint32_t(size_t(row(ys[k])) * cols_ + col(xs[k])) : 0;
      ++start_[cellOf_[k] + 1];
    }
    for (size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
    // Three lanes of padding: a run of four never reads past the end.
    xs_.assign(n + 3, NAN);
    ys_.assign(n + 3, NAN);
    ks_.assign(n + 3, -1);
    slot_.resize(n);
    fill_.assign(start_.begin(), start_.end() - 1);
    for (size_t k = 0; k < n; ++k) {
      const uint32_t place = fill_[cellOf_[k]]++;
      slot_[k] = place;
      xs_[place] = xs[k];
      ys_[place] = ys[k];
      ks_[place] = int32_t(k);
    }
  }

  void remove(uint32_t k) { xs_[slot_[k]] = NAN; }

  bool anyInside(Vector2 a, Vector2 b, Vector2 c, uint32_t u, uint32_t v, uint32_t w) const {
    const InsideTest inside(a, b, c, u, v, w);
    Box box;
    if (!reach_ || !reach_->searchBox(a, b, c, &box))
      return anyOf(0, uint32_t(slot_.size()), inside);
    const int c0 = col(box.minX), c1 = col(box.maxX), r0 = row(box.minY), r1 = row(box.maxY);
    if (int64_t(c1 - c0 + 1) * (r1 - r0 + 1) > int64_t(slot_.size()))
      return anyOf(0, uint32_t(slot_.size()), inside);
    // Testing every point of the cells costs less than first sorting out those beyond the box.
    const LanePoints places = lanePoints();
    Ints hit{};
    for (int r = r0; r <= r1; ++r)
      hit |=
          places.inside(start_[size_t(r) * cols_ + c0], start_[size_t(r) * cols_ + c1 + 1], inside);
    return LanePoints::any(hit);
  }

 private:
  LanePoints lanePoints() const { return {xs_.data(), ys_.data(), ks_.data()}; }
  bool anyOf(uint32_t from, uint32_t to, const InsideTest& inside) const {
    return LanePoints::any(lanePoints().inside(from, to, inside));
  }

  // Rounding keeps these monotonic: a point inside a box lies in one of the box's cells.
  int col(float x) const { return clampTo((x - originX_) * scaleX_, lastCol_, cols_ - 1); }
  int row(float y) const { return clampTo((y - originY_) * scaleY_, lastRow_, rows_ - 1); }
  static int clampTo(float v, float last, int lastIndex) {
    if (!(v > 0.0f)) return 0;
    return v >= last ? lastIndex : int(v);
  }

  const InsideReach* reach_ = nullptr;
  float originX_ = 0, originY_ = 0, scaleX_ = 1, scaleY_ = 1;
  int cols_ = 1, rows_ = 1;
  float lastCol_ = 0, lastRow_ = 0;      // the last column's and row's numbers
  std::vector<uint32_t> start_, fill_;   // cell -> its first place; its next free place while built
  std::vector<uint32_t> cellOf_, slot_;  // position -> its cell, its place
  std::vector<float> xs_, ys_;           // place -> coordinates
  std::vector<int32_t> ks_;              // place -> position
};

// With this few points left the remaining points are tested together, packed, which costs less
// than finding their cells (and less than first sorting out the points beyond the search box).
constexpr size_t kPackedUpTo = 32;

// The remaining points of a small ring side by side, tested four at a time, without a walk along
// the ring's links. A clipped point's place takes the last point's, so the points fill the first
// places and a test reads no more runs of four than they need; the places after them hold "not
// a number", which no test takes for inside. Whether some point is inside does not depend on
// their order.
class PackedRing {
 public:
  // Packs the `count` positions of the ring that begins at `start`.
  void pack(uint32_t start, size_t count, const std::vector<uint32_t>& next, const float* xs,
            const float* ys) {
    const size_t places = (count + 3) / 4 * 4;
    xs_.assign(places, NAN);
    ys_.assign(places, NAN);
    ks_.assign(places, -1);
    if (slot_.size() < next.size()) slot_.resize(next.size());
    uint32_t k = start;
    for (uint32_t place = 0; place < count; ++place, k = next[k]) {
      xs_[place] = xs[k];
      ys_[place] = ys[k];
      ks_[place] = int32_t(k);
      slot_[k] = place;
    }
    live_ = uint32_t(count);
  }

  void remove(uint32_t k) {
    const uint32_t hole = slot_[k], last = --live_;
    xs_[hole] = xs_[last];
    ys_[hole] = ys_[last];
    ks_[hole] = ks_[last];
    slot_[uint32_t(ks_[hole])] = hole;
    xs_[last] = NAN;
  }

  bool anyInside(Vector2 a, Vector2 b, Vector2 c, uint32_t u, uint32_t v, uint32_t w) const {
    const LanePoints places{xs_.data(), ys_.data(), ks_.data()};
    return LanePoints::any(places.inside(0, live_, InsideTest(a, b, c, u, v, w)));
  }

 private:
  uint32_t live_ = 0;
  std::vector<float> xs_, ys_;  // place -> coordinates
  std::vector<int32_t> ks_;     // place -> position
  std::vector<uint32_t> slot_;  // position -> its place
};

// The ring and the inside tests' points of one triangulation. A page triangulates a thousand
// outlines one after the other: their arrays are kept for the next one instead of allocated again.
struct Workspace {
  std::vector<uint32_t> ids, next;
  std::vector<float> xs, ys;
  InsideReach reach;
  PointCells cells;
  PackedRing packed;
};

class EarClipper {
 public:
  // The ring holds the points in order, or reversed when the area is not positive.
  EarClipper(std::span<const Vector2> points, Workspace& workspace)
      : ids_(workspace.ids),
        next_(workspace.next),
        reach_(workspace.reach),
        cells_(workspace.cells),
        packed_(workspace.packed) {
    const size_t n = points.size();
    const bool inOrder = signedArea(points) > 0.0f;
    ids_.resize(n);
    next_.resize(n);
    std::vector<float>& xs = workspace.xs;
    std::vector<float>& ys = workspace.ys;
    xs.resize(n);
    ys.resize(n);
    for (size_t k = 0; k < n; ++k) {
      ids_[k] = uint32_t(inOrder ? k : n - 1 - k);
      next_[k] = uint32_t(k + 1);
    }
    next_[n - 1] = 0;
    for (size_t k = 0; k < n; ++k) {
      xs[k] = points[ids_[k]].x;
      ys[k] = points[ids_[k]].y;
    }
    xs_ = xs.data();
    ys_ = ys.data();
    if (n > kPackedUpTo)
      cells_.build(xs, ys, reach_.measure(xs, ys) ? &reach_ : nullptr);
    else
      packed_.pack(0, n, next_, xs_, ys_);
  }

  // The plain walk over the ring as a linked list: after a clip it goes on from the clipped
  // vertex's successor, else from the middle vertex of the triple just tried.
  std::vector<uint32_t> run() {
    size_t nv = ids_.size();
    // Written from the back, each triangle's indices backwards: the finished list is the one
    // found, reversed.
    std::vector<uint32_t> indices(3 * (nv - 2));
    size_t first = indices.size();
    int64_t count = 2 * int64_t(nv);
    uint32_t u = uint32_t(nv - 1);
    while (nv > 2) {
      if ((count--) <= 0) return asFound(std::move(indices), first);
      const uint32_t v = next_[u], w = next_[v];
      if (snip(u, v, w, nv)) {
        first -= 3;
        indices[first] = ids_[w];
        indices[first + 1] = ids_[v];
        indices[first + 2] = ids_[u];
        next_[u] = w;
        --nv;
        forget(v, w, nv);
        count = 2 * int64_t(nv);
        u = w;
      } else {
        u = v;
      }
    }
    return indices;
  }

 private:
  // The triangles found, from place `first` on, in the order found.
  static std::vector<uint32_t> asFound(std::vector<uint32_t> indices, size_t first) {
    std::reverse(indices.begin() + ptrdiff_t(first), indices.end());
    indices.erase(indices.begin(), indices.begin() + ptrdiff_t(first));
    return indices;
  }

  Vector2 at(uint32_t k) const { return {xs_[k], ys_[k]}; }

  bool snip(uint32_t u, uint32_t v, uint32_t w, size_t nv) const {
    const Vector2 a = at(u), b = at(v), c = at(w);
    if (std::numeric_limits<float>::denorm_min() > turn(a, b, c)) return false;
    if (nv > kPackedUpTo) return !cells_.anyInside(a, b, c, u, v, w);
    return !packed_.anyInside(a, b, c, u, v, w);
  }

  // The clipped position v leaves the inside tests' points; w, its successor, remains. The
  // ring is packed when it comes down to kPackedUpTo.
  void forget(uint32_t v, uint32_t w, size_t nv) {
    if (nv > kPackedUpTo)
      cells_.remove(v);
    else if (nv == kPackedUpTo)
      packed_.pack(w, nv, next_, xs_, ys_);
    else
      packed_.remove(v);
  }

  std::vector<uint32_t>& ids_;   // ring position -> point index
  std::vector<uint32_t>& next_;  // the ring of remaining positions
  InsideReach& reach_;
  PointCells& cells_;
  PackedRing& packed_;
  const float* xs_;  // ring position -> coordinates
  const float* ys_;
};

}  // namespace

std::vector<uint32_t> Triangulator::Triangulate() const {
  if (m_points.size() < 3) return {};
  thread_local Workspace workspace;
  return EarClipper(m_points, workspace).run();
}

}  // namespace tavo::game::coloring::quorvel
