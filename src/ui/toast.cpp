/*
 * Shows a message by reusing the engine's Toast or, when there is none, building its canvas, pill
 * and label. Show passes the text to show, which switches the object on and restarts the routine;
 * run then sets opacity and width frame by frame until the time is up. At the end the object is
 * only switched off, not destroyed, so the next call can find it again.
 */
#include "ui/toast.hpp"

#include <algorithm>

#include "engine/runtime/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/layout/box_layout_group.hpp"
#include "engine/ui/layout/size_fitters.hpp"
#include "engine/ui/theme.hpp"
#include "engine/ui/ui_objects.hpp"
#include "ui/widget_look.hpp"

namespace tavo::base::component {

namespace theme = engine::ui::theme;
using engine::ui::Alignment;
using engine::ui::Axis;

namespace {

// Over the dialogs (100): a toast may confirm what a dialog's button did.
constexpr int kToastSortingOrder = 200;
constexpr engine::Color kPillColor = theme::rgb(0x2B2F36, 0.94f);
constexpr float kMaxWidth = theme::dp(400);
constexpr float kBottomMargin = theme::dp(72);

Toast& build(engine::Engine& engine) {
  engine::ui::Canvas& canvas = engine::ui::createCanvas(engine, "Toast");
  canvas.sortingOrder = kToastSortingOrder;
  look::screenScaler(canvas.gameObject());

  engine::ui::RectTransform& pill = look::node(canvas.gameObject(), "Pill");
  // Anchors and pivot are both at the bottom centre, so a longer text makes the pill grow upwards
  // while its lower edge stays kBottomMargin above the screen's edge.
  pill.setAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  pill.setPivot({0.5f, 0.0f});
  pill.setAnchoredPosition({0.0f, kBottomMargin});
  auto& background = look::shape(pill, "circle", kPillColor);
  background.setRaycastTarget(false);  // the screen below keeps its taps
  look::column(pill, 0, {theme::kSpace3, theme::kSpace3, theme::kSpace2, theme::kSpace2});
  // Only the height follows the text; the width comes from fitWidth.
  pill.gameObject().addComponent<engine::ui::ContentSizeFitter>().setFit(
      Axis::Vertical, engine::ui::ContentSizeFitter::Fit::PreferredSize);

  engine::ui::RectTransform& caption = look::node(pill.gameObject(), "TextToast");
  auto& label =
      look::label(caption, "", theme::kTextBody, theme::kOnAccent, Alignment::MiddleCenter);
  label.setRaycastTarget(false);

  auto& toast = canvas.gameObject().addComponent<Toast>();
  toast.pill = &pill;
  toast.background = &background;
  toast.label = &label;
  return toast;
}

}  // namespace

Toast& Toast::Show(engine::Engine& engine, const std::string& text, float seconds) {
  Toast* toast = engine.findComponent<Toast>(true);
  if (!toast) toast = &build(engine);
  toast->show(text, seconds);
  return *toast;
}

void Toast::show(const std::string& text, float seconds) {
  text_ = text;
  if (auto* l = label.get()) l->setText(text);
  gameObject().setActive(true);
  // Without this stop the earlier toast's routine would go on setting the opacity and would switch
  // the object off at its own end time, cutting the new message short.
  if (running_) stopRoutine(running_);
  running_ = startRoutine(run(seconds));
}

void Toast::setOpacity(float opacity) {
  const engine::Color tint{1, 1, 1, std::clamp(opacity, 0.0f, 1.0f)};
  if (auto* b = background.get()) b->setTint(tint);
  if (auto* l = label.get()) l->setTint(tint);
}

void Toast::fitWidth() {
  // As wide as the screen allows, up to a comfortable line length. Every frame: the screen may
  // turn or change its size while the toast shows.
  auto* p = pill.get();
  if (!p) return;
  const float available = p->parentRect().width - 2 * theme::kSpace3;
  // A parent narrower than the two margins gives a width of 0, not a negative one.
  p->setSizeWithCurrentAnchors(Axis::Horizontal, std::max(0.0f, std::min(kMaxWidth, available)));
}

engine::Routine Toast::run(float seconds) {
  const double start = engine().time().time();
  // The fades come on top of `seconds`: 2.5 gives 0.2 + 2.5 + 0.2 = 2.9 seconds in all.
  const double end = start + kFadeSeconds + seconds + kFadeSeconds;
  for (double now = start; now < end; now = engine().time().time()) {
    const double shown = now - start, left = end - now;
    // The smallest of the three wins: 0.1 seconds after the start or before the end the opacity is
    // 0.5, and in between it is held at 1.
    setOpacity(float(std::min({shown / kFadeSeconds, left / kFadeSeconds, 1.0})));
    fitWidth();
    co_await engine::WaitForNextFrame{};
  }
  // Cleared because this routine is ending by itself; the next show then has no finished routine
  // to stop.
  running_ = {};
  gameObject().setActive(false);
}

}  // namespace tavo::base::component
