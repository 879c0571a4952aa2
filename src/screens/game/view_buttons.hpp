#pragma once
// The colouring screen's button panel: a column aligned to the lower centre in landscape, a row
// aligned to the middle right in portrait.
#include "engine/runtime/component.hpp"
#include "engine/ui/layout/box_layout_group.hpp"

namespace tavo::game::coloring::quorvel::component {

class ViewButtons : public engine::Cloneable<ViewButtons> {
 public:
  // The layout group of its object, taken when created if not set.
  engine::WeakRef<engine::ui::BoxLayoutGroup> layout;

  void UpdateOrientation(bool land);

 protected:
  void onCreated() override;
};

}  // namespace tavo::game::coloring::quorvel::component
