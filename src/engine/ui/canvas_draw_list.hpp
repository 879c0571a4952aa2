#pragma once
// What a canvas draws, as of its last update: every visible graphic in hierarchy order with its
// world matrix and clip, and the batches made from them. Batches are remade only when that list
// changed (a graphic's triangles, place, clip, or the set of graphics); otherwise the last
// frame's meshes are drawn again. Pointer hits are tested against the same list, topmost last.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/command_list.hpp"
#include "engine/runtime/weak_ref.hpp"
#include "engine/ui/geometry.hpp"

namespace engine::ui {

class Canvas;
class Graphic;

struct DrawItem {
  WeakRef<Graphic> graphic;
  uint64_t version = 0;
  Matrix4x4 world;
  Rect rect;                        // the graphic's rectangle in its own space
  std::optional<ScissorRect> clip;  // canvas pixels
  friend bool operator==(const DrawItem&, const DrawItem&) = default;
};

class CanvasDrawList {
 public:
  CanvasDrawList();
  ~CanvasDrawList();

  // Walks the canvas's tree: places rectangles, makes graphics' triangles where needed, and
  // remakes the batches when anything changed.
  void update(Canvas& canvas);
  const std::vector<DrawItem>& items() const { return items_; }
  // Target, projection and one draw per batch.
  const CommandList& commands() const { return commands_; }

  int batchCount() const;
  // How many times the batches were remade (for the benchmark and tests).
  uint64_t rebuilds() const { return rebuilds_; }

 private:
  struct Batch;
  void collect(Canvas& canvas);
  void buildBatches();
  void record(const Canvas& canvas);

  std::vector<DrawItem> items_;
  std::vector<DrawItem> previous_;
  std::vector<Batch> batches_;
  CommandList commands_;
  uint64_t rebuilds_ = 0;
};

}  // namespace engine::ui
