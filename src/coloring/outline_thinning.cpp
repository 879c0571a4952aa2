#include "coloring/outline_thinning.hpp"

#include "coloring/coloring_group.hpp"
#include "coloring/outline_region_numbers.hpp"

namespace tavo::game::coloring::quorvel {

OutlineThinning::OutlineThinning(const std::vector<ColoringGroup*>& groups, int32_t width,
                                 int32_t height)
    : groups_(groups), width_(width), height_(height) {
  first_.reserve(groups.size() + 1);
  live_.reserve(groups.size());
  int32_t total = 0;
  for (const ColoringGroup* group : groups) {
    first_.push_back(total);
    live_.push_back(int32_t(group->points.size()));
    total += int32_t(group->points.size());
  }
  first_.push_back(total);
  // Every entry is written by collect, so none is filled first.
  vertices_ = std::make_unique_for_overwrite<Vertex[]>(size_t(total));
  collect();
}

void OutlineThinning::collect() {
  const RegionNumbers numbers(groups_);
  // Consecutive vertices of an outline mostly share the region on the other side.
  const ColoringGroup* lastOther = nullptr;
  int32_t lastPartner = kNone;
  // A vertex between two regions appears once in each of their outlines; the first one met at a
  // corner waits in the table for the second. Where the border is a hole of the other region,
  // that region's outline has no twin and only its vertex count matters. The table holds one
  // more than the waiting vertex's number, so that a table of zeros (a plain memset) is empty.
  const size_t cornersAcross = size_t(width_) + 1;
  std::vector<int32_t> waiting(cornersAcross * (size_t(height_) + 1));
  // In locals: the writes to the vertices could otherwise change them for all the compiler knows.
  const float right = float(width_), bottom = float(height_);
  for (size_t r = 0; r < groups_.size(); ++r) {
    const ColoringGroup* own = groups_[r];
    const ColoringPoint* points = own->points.data();
    const int32_t first = first_[r], end = first_[r + 1];
    for (int32_t number = first; number < end; ++number) {
      const ColoringPoint& p = points[number - first];
      Vertex& v = vertices_[size_t(number)];
      v = Vertex{p.x, p.y, int32_t(r), kNone, kNone, p.saved ? kSaved : uint8_t(0)};
      const bool inside = p.x > 0.0f && p.y > 0.0f && p.x < right && p.y < bottom;
      if (!p.groups.holdsTwo() || !inside) continue;
      const ColoringGroup* other = p.groups[0] == own ? p.groups[1] : p.groups[0];
      if (other != lastOther) {
        lastOther = other;
        lastPartner = numbers.find(other);
      }
      v.partner = lastPartner;
      int32_t& slot = waiting[size_t(int32_t(p.y)) * cornersAcross + size_t(int32_t(p.x))];
      if (slot == 0) {
        slot = number + 1;
      } else if (Vertex& w = vertices_[size_t(slot - 1)];
                 w.owner == v.partner && w.twin == kNone && w.x == v.x && w.y == v.y) {
        w.twin = number;
        v.twin = slot - 1;
      }
    }
  }
}

void OutlineThinning::run(float sqrDistance) {
  for (size_t r = 0; r < groups_.size(); ++r) thinRegion(int32_t(r), sqrDistance);
  rewrite();
}

// Inline, and defined ahead of the region loop: it asks both of every vertex.
inline bool OutlineThinning::canRemove(const Vertex& v) const {
  if (v.partner == kNone || (v.state & kSaved)) return false;
  if (live_[size_t(v.owner)] < 4 || live_[size_t(v.partner)] < 4) return false;
  return v.twin == kNone || !(vertices_[size_t(v.twin)].state & kSaved);
}

inline void OutlineThinning::remove(Vertex& v) {
  v.state |= kRemoved;
  --live_[size_t(v.owner)];
  if (v.twin == kNone) return;
  Vertex& twin = vertices_[size_t(v.twin)];
  if (twin.state & kRemoved) return;
  twin.state |= kRemoved;
  --live_[size_t(twin.owner)];
}

void OutlineThinning::thinRegion(int32_t region, float sqrDistance) {
  if (live_[size_t(region)] <= 15) return;
  const int32_t end = first_[size_t(region) + 1];
  int32_t prev = first_[size_t(region)];
  while (prev < end && (vertices_[size_t(prev)].state & kRemoved)) ++prev;
  // The first vertex is neither kept nor dropped; each later one is measured from the last kept.
  for (int32_t n = prev + 1; n < end; ++n) {
    Vertex& v = vertices_[size_t(n)];
    if (v.state & kRemoved) continue;
    const Vertex& kept = vertices_[size_t(prev)];
    if (canRemove(v) &&
        _2DPoint(v.x, v.y).getSqrDistance(_2DPoint(kept.x, kept.y)) <= sqrDistance) {
      remove(v);
    } else {
      v.state |= kSaved;
      prev = n;
    }
  }
}

void OutlineThinning::rewrite() {
  for (size_t r = 0; r < groups_.size(); ++r) {
    std::vector<ColoringPoint>& outline = groups_[r]->points;
    const Vertex* state = vertices_.get() + first_[r];
    if (live_[r] == int32_t(outline.size())) {
      for (size_t k = 0; k < outline.size(); ++k) outline[k].saved = (state[k].state & kSaved) != 0;
      continue;
    }
    // A fresh list of the exact size: the page keeps its outlines for its whole life, and
    // thinning drops most vertices of the large ones.
    std::vector<ColoringPoint> kept;
    kept.reserve(size_t(live_[r]));
    for (size_t k = 0; k < outline.size(); ++k) {
      if (state[k].state & kRemoved) continue;
      kept.push_back(outline[k]);
      kept.back().saved = (state[k].state & kSaved) != 0;
    }
    outline = std::move(kept);
  }
}

}  // namespace tavo::game::coloring::quorvel
