#pragma once
// Thinning the traced outlines: a dense vertex shared by exactly two regions goes from both
// outlines at once, so neighbouring borders stay identical.
//
// The rule asks, for every vertex, whether either region holds a saved vertex at the same
// corner, which scans whole outlines. Here each shared vertex is linked once to its twin in the
// other region (through a table indexed by corner), removal only marks vertices, and every
// outline is compacted at the end; the vertices kept and saved are the same.
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tavo::game::coloring::quorvel {

class ColoringGroup;

class OutlineThinning {
 public:
  // Outlines as traced on a picture of the given size; `groups` are the page's live regions.
  OutlineThinning(const std::vector<ColoringGroup*>& groups, int32_t width, int32_t height);

  // Thins every outline of more than 15 vertices, in region order, dropping a vertex that lies
  // within `sqrDistance` (squared) of the vertex kept before it, where the rules allow.
  void run(float sqrDistance);

 private:
  static constexpr uint8_t kSaved = 1;
  static constexpr uint8_t kRemoved = 2;
  static constexpr int32_t kNone = -1;

  void linkTwins();
  int32_t regionNumber(const ColoringGroup* group);
  void thinRegion(int32_t region, float sqrDistance);
  bool canRemove(int32_t vertex) const;
  void remove(int32_t vertex);
  void compact();

  const std::vector<ColoringGroup*>& groups_;
  int32_t width_;
  int32_t height_;
  std::vector<int32_t> first_;    // first vertex number of each region; one more entry at the end
  std::vector<int32_t> live_;     // vertices left in each region's outline
  std::vector<int32_t> owner_;    // region of each vertex
  std::vector<int32_t> partner_;  // the other region of a vertex between two regions, or kNone
  std::vector<int32_t> twin_;     // the partner's vertex at the same corner, or kNone
  std::vector<uint8_t> state_;
  std::unordered_map<const ColoringGroup*, int32_t> numbers_;  // made only if a vertex has no twin
};

}  // namespace tavo::game::coloring::quorvel
