#pragma once
// Thinning the traced outlines: a dense vertex shared by exactly two regions goes from both
// outlines at once, so neighbouring borders stay identical.
//
// The rule asks, for every vertex, whether either region holds a saved vertex at the same
// corner, which scans whole outlines. Here each shared vertex is linked once to its twin in the
// other region (through a table indexed by corner), the thinning runs on a compact copy of the
// vertices where removal only marks them, and every outline is rewritten once at the end; the
// vertices kept and saved are the same.
#include <cstdint>
#include <memory>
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

  struct Vertex {
    float x;
    float y;
    int32_t owner;  // region number
    int32_t
        partner;   // the other region of a vertex between two regions inside the picture, or kNone
    int32_t twin;  // the partner's vertex at the same corner, or kNone
    uint8_t state;
  };

  void collect();
  void thinRegion(int32_t region, float sqrDistance);
  bool canRemove(const Vertex& v) const;
  void remove(Vertex& v);
  void rewrite();

  const std::vector<ColoringGroup*>& groups_;
  int32_t width_;
  int32_t height_;
  std::vector<int32_t> first_;  // first vertex number of each region; one more entry at the end
  std::vector<int32_t> live_;   // vertices left in each region's outline
  std::unique_ptr<Vertex[]> vertices_;  // every region's vertices from first_[region] on
};

}  // namespace tavo::game::coloring::quorvel
