/*
 * Drives one palette entry: the component picks up its two images when created, tints both from
 * one colour, and eases the progress fill through a per-frame routine that reports each step to
 * listeners. A missing image is skipped, so colour calls still work without it.
 */
#include "canvas/item_color.hpp"

#include "engine/runtime/engine.hpp"
#include "engine/runtime/game_object.hpp"
#include "engine/ui/widgets/button.hpp"

namespace {

engine::ui::Image* imageNamed(engine::GameObject& root, const char* name) {
  engine::GameObject* child = root.find(name);
  return child ? child->getComponent<engine::ui::Image>() : nullptr;
}

}  // namespace

void ItemColor::onCreated() {
  if (!imageColor) imageColor = imageNamed(gameObject(), "Color");
  if (!imageProgress) imageProgress = imageNamed(gameObject(), "Progress");
}

void ItemColor::SetColor(const tavo::base::Color& c) {
  color = c;
  if (engine::ui::Image* image = imageColor.get()) image->setColor({c.r, c.g, c.b, c.a});
  // The progress image ignores the colour's own alpha and takes the fixed one.
  if (engine::ui::Image* image = imageProgress.get())
    image->setColor({c.r, c.g, c.b, kProgressAlpha});
}

void ItemColor::onPointerClick(engine::ui::PointerEventData&) {
  if (audioClipSelect) tavo::base::audio::SoundEffects::Get(engine()).PlayOneShot(*audioClipSelect);
}

void ItemColor::AddClickListener(engine::ui::UiEvent<>::Listener action) {
  if (auto* button = gameObject().getComponent<engine::ui::Button>())
    button->onClick.addListener(std::move(action));
}

void ItemColor::RemAllClickListener() {
  if (auto* button = gameObject().getComponent<engine::ui::Button>())
    button->onClick.removeAllListeners();
}

void ItemColor::SetProgress(float progress) {
  // Two routines left running would both write the same fill each frame.
  stopRoutine(animation_);
  animation_ = startRoutine(ChangeAmount(progress));
}

engine::Routine ItemColor::ChangeAmount(float progressNew) {
  engine::ui::Image* image = imageProgress.get();
  if (!image) co_return;
  // Starting from the fill on show lets an interrupted animation continue without a jump.
  const float start = image->fillAmount();
  float t = 0;
  while (t < 1) {
    // The curve is not clamped here: the image keeps the fill in [0, 1].
    image->setFillAmount(start + (progressNew - start) * animationCurve.evaluate(t));
    eventChangeProgress.invoke(image->fillAmount());
    co_await engine::WaitForNextFrame{};
    // The image may be destroyed during the wait, so the weak reference is read again before use.
    image = imageProgress.get();
    if (!image) co_return;
    t += engine().time().deltaTime() / time;
  }
  // With time 1 and frames of 0.4 s, t runs 0, 0.4, 0.8 and leaves at 1.2, so the target is set
  // here.
  image->setFillAmount(progressNew);
  eventChangeProgress.invoke(image->fillAmount());
}
