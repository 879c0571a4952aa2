#pragma once
// A line strip in its object's local plane: a band of the given width along the positions, drawn
// with a material like a mesh. A closed outline repeats its first position at the end.
#include <memory>
#include <vector>

#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/runtime/component.hpp"
#include "engine/runtime/math.hpp"

namespace engine {

class CommandList;

class LineRenderer : public Cloneable<LineRenderer> {
 public:
  // A switched-off line is not drawn.
  bool enabled = true;
  // Shared with whoever else holds it; give the line a copy to change it alone.
  std::shared_ptr<Material> material;

  const std::vector<Vector3>& positions() const { return positions_; }
  int positionCount() const { return int(positions_.size()); }
  void setPositions(std::vector<Vector3> positions);
  // The band's width at the first and at the last position, in local units; it changes evenly
  // from one to the other along the positions.
  float startWidth() const { return startWidth_; }
  float endWidth() const { return endWidth_; }
  void setWidth(float start, float end);

  // Records the line into `list` where its object's transform puts it. A switched-off line, an
  // inactive object or fewer than two positions draw nothing.
  void drawInto(CommandList& list) const;
  // The band as triangles: one quad per segment of non-zero length (made on first use).
  const std::shared_ptr<Mesh>& mesh() const;

 private:
  std::vector<Vector3> positions_;
  float startWidth_ = 0.1f;
  float endWidth_ = 0.1f;
  mutable std::shared_ptr<Mesh> mesh_;  // a clone shares it until either changes its line
};

}  // namespace engine
