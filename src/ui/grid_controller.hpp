#pragma once
// Keeps the UI grid layout group of its object at hand for code that sizes a grid's cells.
#include "engine/ui/layout/grid_layout_group.hpp"

namespace tavo::base {

class GridController : public engine::Cloneable<GridController> {
 public:
  // Taken when created.
  engine::WeakRef<engine::ui::GridLayoutGroup> gridLayoutGroup;

 protected:
  void onCreated() override;
};

}  // namespace tavo::base
