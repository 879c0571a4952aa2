#include "coloring/outline_thinning.hpp"

#include "coloring/coloring_group.hpp"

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
  owner_.resize(size_t(total));
  partner_.assign(size_t(total), kNone);
  twin_.assign(size_t(total), kNone);
  state_.resize(size_t(total));
  for (size_t r = 0; r < groups.size(); ++r)
    for (int32_t v = first_[r]; v < first_[r + 1]; ++v) {
      owner_[size_t(v)] = int32_t(r);
      state_[size_t(v)] = groups[r]->points[size_t(v - first_[r])].saved ? kSaved : 0;
    }
  linkTwins();
}

void OutlineThinning::linkTwins() {
  // A vertex between two regions appears once in each of their outlines; the first one met at a
  // corner waits in the table for the second.
  std::vector<int32_t> waiting(size_t(width_ + 1) * size_t(height_ + 1), kNone);
  for (size_t r = 0; r < groups_.size(); ++r) {
    const std::vector<ColoringPoint>& outline = groups_[r]->points;
    for (size_t k = 0; k < outline.size(); ++k) {
      const ColoringPoint& p = outline[k];
      if (p.groups.size() != 2 || p.x <= 0.0f || p.y <= 0.0f || p.x >= float(width_) ||
          p.y >= float(height_))
        continue;
      const ColoringGroup* other = p.groups[0] == groups_[r] ? p.groups[1] : p.groups[0];
      const auto v = int32_t(size_t(first_[r]) + k);
      int32_t& slot = waiting[size_t(p.y) * size_t(width_ + 1) + size_t(p.x)];
      if (slot == kNone) {
        slot = v;
      } else if (groups_[size_t(owner_[size_t(slot)])] == other && twin_[size_t(slot)] == kNone) {
        twin_[size_t(slot)] = v;
        twin_[size_t(v)] = slot;
      }
    }
  }
  for (size_t v = 0; v < owner_.size(); ++v) {
    if (twin_[v] != kNone) {
      partner_[v] = owner_[size_t(twin_[v])];
      continue;
    }
    const ColoringPoint& p =
        groups_[size_t(owner_[v])]->points[v - size_t(first_[size_t(owner_[v])])];
    if (p.groups.size() != 2 || p.x <= 0.0f || p.y <= 0.0f || p.x >= float(width_) ||
        p.y >= float(height_))
      continue;
    // The other region has no vertex here when this border is one of its holes.
    partner_[v] =
        regionNumber(p.groups[0] == groups_[size_t(owner_[v])] ? p.groups[1] : p.groups[0]);
  }
}

int32_t OutlineThinning::regionNumber(const ColoringGroup* group) {
  if (numbers_.empty())
    for (size_t r = 0; r < groups_.size(); ++r) numbers_.emplace(groups_[r], int32_t(r));
  const auto found = numbers_.find(group);
  return found == numbers_.end() ? kNone : found->second;
}

void OutlineThinning::run(float sqrDistance) {
  for (size_t r = 0; r < groups_.size(); ++r) thinRegion(int32_t(r), sqrDistance);
  compact();
}

void OutlineThinning::thinRegion(int32_t region, float sqrDistance) {
  if (live_[size_t(region)] <= 15) return;
  std::vector<ColoringPoint>& outline = groups_[size_t(region)]->points;
  const int32_t base = first_[size_t(region)];
  const auto n = int32_t(outline.size());
  int32_t prev = 0;
  while (prev < n && (state_[size_t(base + prev)] & kRemoved)) ++prev;
  // The first vertex is neither kept nor dropped; each later one is measured from the last kept.
  for (int32_t k = prev + 1; k < n; ++k) {
    const int32_t v = base + k;
    if (state_[size_t(v)] & kRemoved) continue;
    if (canRemove(v) && outline[size_t(k)].getSqrDistance(outline[size_t(prev)]) <= sqrDistance) {
      remove(v);
    } else {
      state_[size_t(v)] |= kSaved;
      outline[size_t(k)].saved = true;
      prev = k;
    }
  }
}

bool OutlineThinning::canRemove(int32_t vertex) const {
  const int32_t partner = partner_[size_t(vertex)];
  if (partner == kNone || (state_[size_t(vertex)] & kSaved)) return false;
  if (live_[size_t(owner_[size_t(vertex)])] < 4 || live_[size_t(partner)] < 4) return false;
  const int32_t twin = twin_[size_t(vertex)];
  return twin == kNone || !(state_[size_t(twin)] & kSaved);
}

void OutlineThinning::remove(int32_t vertex) {
  for (const int32_t v : {vertex, twin_[size_t(vertex)]}) {
    if (v == kNone || (state_[size_t(v)] & kRemoved)) continue;
    state_[size_t(v)] |= kRemoved;
    --live_[size_t(owner_[size_t(v)])];
  }
}

void OutlineThinning::compact() {
  for (size_t r = 0; r < groups_.size(); ++r) {
    std::vector<ColoringPoint>& outline = groups_[r]->points;
    if (live_[r] == int32_t(outline.size())) continue;
    size_t kept = 0;
    for (size_t k = 0; k < outline.size(); ++k)
      if (!(state_[size_t(first_[r]) + k] & kRemoved)) outline[kept++] = outline[k];
    outline.erase(outline.begin() + ptrdiff_t(kept), outline.end());
  }
}

}  // namespace tavo::game::coloring::quorvel
