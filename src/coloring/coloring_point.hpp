#pragma once
// One outline vertex of one region. Adjacent regions hold distinct vertices at equal coordinates;
// operations that treat a shared vertex as one find the partner by its coordinates.
#include <array>
#include <cstdint>
#include <string>

#include "support/point_2d.hpp"

namespace tavo::game::coloring::quorvel {

class Coloring;
class ColoringGroup;

// Final: the base's destructor is virtual, and only a type nothing derives from lets the compiler
// drop the call per vertex when thinning frees the traced outlines (a hundred thousand vertices).
class ColoringPoint final : public _2DPoint {
 public:
  // The regions around a vertex without duplicates: a corner touches at most four cells, so the
  // list lives inline (a page holds hundreds of thousands of vertices before thinning).
  class GroupList {
   public:
    GroupList() = default;
    // Distinct regions from the front, null after the last.
    explicit GroupList(const std::array<ColoringGroup*, 4>& items) : items_(items) {}
    // False, and nothing added, when `group` is present already.
    bool Add(ColoringGroup* group) {
      const size_t n = size();
      if (group == nullptr || contains(group) || n == items_.size()) return false;
      items_[n] = group;
      return true;
    }
    bool contains(const ColoringGroup* group) const {
      for (size_t i = 0; i < items_.size() && items_[i] != nullptr; ++i)
        if (items_[i] == group) return true;
      return false;
    }
    // The entries fill the array from the front, so the first empty one ends the list (this
    // keeps a vertex at 64 bytes). Counted without branches: sizes vary from vertex to vertex.
    size_t size() const {
      return size_t(items_[0] != nullptr) + size_t(items_[1] != nullptr) +
             size_t(items_[2] != nullptr) + size_t(items_[3] != nullptr);
    }
    // size() == 2 in two loads, as the entries fill the array from the front: thinning asks it
    // of every traced vertex.
    bool holdsTwo() const { return items_[1] != nullptr && items_[2] == nullptr; }
    ColoringGroup* get(size_t i) const { return items_[i]; }
    ColoringGroup* operator[](size_t i) const { return items_[i]; }
    ColoringGroup* const* begin() const { return items_.data(); }
    ColoringGroup* const* end() const { return items_.data() + size(); }

   private:
    std::array<ColoringGroup*, 4> items_{};
  };

  // Stores the page and the coordinates and collects the regions of the cells touching the
  // corner (x, y): those at (x - 1, y - 1), (x, y - 1), (x - 1, y), (x, y) inside the picture.
  ColoringPoint(Coloring& coloring, float x, float y);
  // The regions around the corner already known.
  ColoringPoint(Coloring& page, float px, float py, const GroupList& around)
      : _2DPoint(px, py), coloring(&page), groups(around) {}

  int GetCountGroups() const { return static_cast<int>(groups.size()); }
  // Whether thinning may drop the vertex.
  bool IsCanRemove() const;
  // Drops the vertex (its twin at the same coordinates) from every region around it.
  void Remove();
  void Save() { saved = true; }
  // "ColoringPoint{x:y; groups:n}" with x and y in fixed-point notation.
  std::string ToString() const;

  Coloring* coloring;
  GroupList groups;
  bool saved = false;
};

}  // namespace tavo::game::coloring::quorvel
