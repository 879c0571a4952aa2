/*
 * Shows a value from 0 to 1 as the fill of an image and a percent label. SetValue clamps the value
 * and either shows it at once or starts a routine that runs the fill towards it; animation_ holds
 * that routine, so a new value or Hide can stop it. The visible flag is applied when the routine
 * ends, so SetVisible(false) lets a running animation finish, while Hide switches the object off
 * immediately.
 */
#include "ui/progress.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/runtime/engine.hpp"
#include "engine/runtime/game_object.hpp"

namespace tavo::base::component {

using engine::ui::Image;

void Progress::onCreated() {
  const std::vector<Image*> images = gameObject().getComponentsInChildren<Image>(true);
  // Images already assigned are kept; otherwise the first one found becomes the background and the
  // second the fill.
  if (!imageBackground && !images.empty()) imageBackground = images[0];
  if (!imageForegraund && images.size() > 1) imageForegraund = images[1];
  if (!textLabel) textLabel = gameObject().getComponentInChildren<engine::ui::Text>(true);
  if (auto* fill = imageForegraund.get()) fill->setType(Image::Type::Filled);
  // Applied again now that the fill image is known; without one, SetType only stores the type.
  SetType(type);
  SetValue(value);
}

void Progress::SetSpriteBack(std::shared_ptr<engine::ui::Sprite> sprite) {
  spriteBack = std::move(sprite);
  if (auto* back = imageBackground.get()) back->setSprite(spriteBack);
}

void Progress::SetSpriteValue(std::shared_ptr<engine::ui::Sprite> sprite) {
  spriteValue = std::move(sprite);
  if (auto* fill = imageForegraund.get()) fill->setSprite(spriteValue);
}

void Progress::SetType(Type fillType) {
  type = fillType;
  Image* fill = imageForegraund.get();
  if (!fill) return;
  switch (type) {
    case Type::Horizontal:
      fill->setFillMethod(Image::FillMethod::Horizontal);
      fill->setFillOrigin(Image::FillOrigin::Left);
      break;
    case Type::Vertical:
      fill->setFillMethod(Image::FillMethod::Vertical);
      fill->setFillOrigin(Image::FillOrigin::Bottom);
      break;
    case Type::Radial:
      fill->setFillMethod(Image::FillMethod::Radial360);
      fill->setFillOrigin(Image::FillOrigin::Top);
      fill->setFillClockwise(true);
      break;
  }
}

void Progress::SetValue(float newValue) {
  value = std::clamp(newValue, 0.0f, 1.0f);
  // Stopped first, so that two routines do not drive the same fill. The new one starts from the
  // fill on show, not from the old target.
  stopRoutine(animation_);
  animation_ = {};
  if (value != 0.0f && gameObject().activeInHierarchy())
    animation_ = startRoutine(animate(GetFill()));
  else
    show(value);
}

void Progress::SetVisible(bool show) {
  visible = show;
  if (show) gameObject().setActive(true);
}

void Progress::Hide() {
  visible = false;
  stopRoutine(animation_);
  animation_ = {};
  gameObject().setActive(false);
}

float Progress::GetFill() const {
  const Image* fill = imageForegraund.get();
  return fill ? fill->fillAmount() : value;
}

void Progress::show(float fill) {
  if (auto* image = imageForegraund.get()) image->setFillAmount(fill);
  if (auto* label = textLabel.get()) label->setText(std::to_string(int(fill * 100.0f)) + "%");
}

engine::Routine Progress::animate(float start) {
  // One second of game time, linear, one step a frame.
  for (float t = 0.0f; t < 1.0f; t += engine().time().deltaTime()) {
    // From 0.5 to 1 the fill is 0.625 after a quarter of a second, and the label, cut to whole
    // percents, reads 62%.
    show(start + t * (value - start));
    co_await engine::WaitForNextFrame{};
  }
  // The last step of the loop falls short of the target, so the exact value is set here.
  show(value);
  animation_ = {};
  gameObject().setActive(visible);
}

}  // namespace tavo::base::component
