#pragma once
// A progress indicator: a track image, a fill image over it and a percentage label. A new value
// is reached in a one-second linear animation (from the fill shown, so each new value restarts
// it); 0, or a widget that is not active, takes its value at once. Hiding waits for the
// running animation to end, so a finished load still shows 100 % for a moment.
#include <memory>

#include "engine/routine.hpp"
#include "engine/runtime/routine_handle.hpp"
#include "engine/ui/graphics/image.hpp"
#include "engine/ui/graphics/sprite.hpp"
#include "engine/ui/graphics/text.hpp"
#include "ui/component.hpp"

namespace tavo::base::component {

class Progress : public engine::Cloneable<Progress, Component> {
 public:
  static constexpr const char* TAG = "Progress";
  // Horizontal fills from the left, Vertical from the bottom, Radial a full circle clockwise
  // from the top.
  enum class Type { Horizontal = 0, Vertical = 1, Radial = 2 };

  // Taken from the children when created if not set: the first image, the second image (made a
  // fill) and the first text.
  engine::WeakRef<engine::ui::Image> imageBackground;
  engine::WeakRef<engine::ui::Image> imageForegraund;
  engine::WeakRef<engine::ui::Text> textLabel;
  std::shared_ptr<engine::ui::Sprite> spriteBack;
  std::shared_ptr<engine::ui::Sprite> spriteValue;
  Type type = Type::Horizontal;
  float value = 0.0f;   // in [0, 1]
  bool visible = true;  // the visibility asked for last

  void SetSpriteBack(std::shared_ptr<engine::ui::Sprite> sprite);
  void SetSpriteValue(std::shared_ptr<engine::ui::Sprite> sprite);
  void SetType(Type fillType);
  void SetValue(float newValue);
  // True shows the widget at once; false hides it when the running animation ends.
  void SetVisible(bool show) override;
  // Hides the widget now, ending its animation where it is.
  void Hide();
  // The fill shown now.
  float GetFill() const;

 protected:
  void onCreated() override;

 private:
  engine::Routine animate(float start);
  void show(float fill);

  engine::RoutineHandle animation_;
};

}  // namespace tavo::base::component
