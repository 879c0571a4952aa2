#pragma once
// Watches the screen every frame: a new size fires eventChangeRect(width, height), a new
// orientation eventChangeOrientation(isLand). The first frame always fires the orientation
// event, since the last seen orientation starts at 0; the screens bind their ChangeOrientation
// to it.
#include "engine/runtime/component.hpp"
#include "engine/ui/widgets/ui_event.hpp"

namespace tavo::base::app {

class ScreenChangeEventer : public engine::Cloneable<ScreenChangeEventer> {
 public:
  int width = 0;  // pixels, last seen; taken when the object is made
  int height = 0;
  int orientation = 0;  // last seen: 1 landscape, 2 portrait, 0 not yet

  engine::ui::UiEvent<int, int> eventChangeRect;
  engine::ui::UiEvent<bool> eventChangeOrientation;

 protected:
  void onCreated() override;
  void onFrame() override;
};

}  // namespace tavo::base::app
