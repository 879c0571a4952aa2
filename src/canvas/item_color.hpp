#pragma once
// One entry of the palette bar: a button showing a palette colour ("Color") and, as a fill, the
// share of that colour's regions still to paint ("Progress", the colour at opacity 0.85). A new
// progress is reached in a staged animation that tells every step's fill.
#include <optional>

#include "engine/runtime/component.hpp"
#include "engine/ui/animation_curve.hpp"
#include "engine/ui/events/event_handlers.hpp"
#include "engine/ui/graphics/image.hpp"
#include "engine/ui/widgets/ui_event.hpp"
#include "support/color.hpp"
#include "ui/sound_effects.hpp"

class ItemColor : public engine::Cloneable<ItemColor>, public engine::ui::PointerClickHandler {
 public:
  static constexpr float kProgressAlpha = 0.85f;

  tavo::base::Color GetColor() const { return color; }
  // The colour, on "Color" and, at opacity 0.85, on "Progress".
  void SetColor(const tavo::base::Color& c);
  // Plays the select sound.
  void onPointerClick(engine::ui::PointerEventData& eventData) override;
  void AddClickListener(engine::ui::UiEvent<>::Listener action);
  void RemAllClickListener();
  // Stops the running progress animation and starts one to `progress` from the fill shown.
  void SetProgress(float progress);
  // The progress animation: eased from the fill shown to `progressNew` over `time` seconds,
  // eventChangeProgress told each frame's fill and, at the end, `progressNew` once more.
  engine::Routine ChangeAmount(float progressNew);

  // Taken from the children "Color" and "Progress" when created if not set.
  engine::WeakRef<engine::ui::Image> imageColor;
  engine::WeakRef<engine::ui::Image> imageProgress;
  tavo::base::Color color;
  std::optional<tavo::base::audio::AudioClip> audioClipSelect;
  engine::ui::AnimationCurve animationCurve = engine::ui::AnimationCurve::easeInOut(0, 0, 1, 1);
  float time = 1.0f;
  engine::ui::UiEvent<float> eventChangeProgress;

 protected:
  void onCreated() override;

 private:
  engine::RoutineHandle animation_;
};
