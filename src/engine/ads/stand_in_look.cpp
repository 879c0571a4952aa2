#include "engine/ads/stand_in_look.hpp"

#include "engine/locale/localization.hpp"
#include "engine/routine.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/graphics/sprite_loader.hpp"
#include "engine/ui/layout/box_layout_group.hpp"
#include "engine/ui/layout/layout_element.hpp"
#include "engine/ui/layout/size_fitters.hpp"
#include "engine/ui/theme.hpp"
#include "engine/ui/ui_objects.hpp"

namespace engine::stand_in {

namespace {

// Both parameters are taken by value: they live in the coroutine's frame, where references could
// dangle once the wait suspends it.
Routine waitThen(float seconds, std::function<void()> work) {
  co_await WaitForSeconds{seconds};
  work();
}

// The drawings at one unit per dp, loaded once per engine.
struct Drawings {
  ui::SpriteLoader loader{ui::SpriteLoader::defaultFolder(), 1.0f};
};

}  // namespace

// Hosts are told apart by name alone; for one that exists, sortingOrder is ignored and its canvas
// keeps the order it has.
StandInHost& StandInHost::of(Engine& engine, const std::string& name, int sortingOrder) {
  for (StandInHost* host : engine.findComponents<StandInHost>(true))
    if (host->gameObject().name() == name) return *host;
  ui::Canvas& canvas = ui::createCanvas(engine, name);
  canvas.sortingOrder = sortingOrder;
  auto& scaler = canvas.gameObject().addComponent<ui::CanvasScaler>();
  scaler.mode = ui::ScaleMode::ConstantPhysicalSize;
  canvas.gameObject().setPersistent();
  return canvas.gameObject().addComponent<StandInHost>();
}

void StandInHost::after(float seconds, std::function<void()> work) {
  startRoutine(waitThen(seconds, std::move(work)));
}

ui::RectTransform& StandInHost::canvasRect() {
  return *gameObject().getComponent<ui::RectTransform>();
}

std::shared_ptr<ui::Sprite> drawing(Engine& engine, std::string_view name) {
  // A screen at twice the reference density gives 2, so the drawing is asked for at 2 pixels per
  // dp.
  const float pixelsPerDp =
      engine.platform().screen().dpi / ui::CanvasScaler::kDensityIndependentDpi;
  return engine.services().get<Drawings>().loader.load(name, pixelsPerDp);
}

std::string text(Engine& engine, std::string_view entry) {
  locale::Localization& strings = locale::Localization::of(engine);
  strings.initialize();
  return strings.getString(kStringTable, entry);
}

ui::RectTransform& node(GameObject& parent, std::string name) {
  return ui::createUiObject(parent.engine(), std::move(name), &parent);
}

ui::Image& paint(ui::RectTransform& rect, const char* drawingName, Color color) {
  auto& image = rect.gameObject().addComponent<ui::Image>();
  if (drawingName) {
    image.setSprite(drawing(rect.engine(), drawingName));
    // drawing can give null, hence the check. The left border alone decides on slicing, which
    // keeps the corners unstretched.
    if (image.sprite() && image.sprite()->border.left > 0) image.setType(ui::Image::Type::Sliced);
  }
  image.setColor(color);
  return image;
}

ui::Text& label(ui::RectTransform& rect, const std::string& value, float size, Color color,
                ui::Alignment alignment, bool bold) {
  auto& t = rect.gameObject().addComponent<ui::Text>();
  t.setText(value);
  t.setFontSize(size);
  t.setColor(color);
  t.setAlignment(alignment);
  t.setBold(bold);
  // Labels are left out of pointer hits, so a press on the words goes to what lies beneath.
  t.setRaycastTarget(false);
  return t;
}

ui::Button& pressable(ui::RectTransform& rect, std::function<void()> click) {
  auto& button = rect.gameObject().addComponent<ui::Button>();
  button.onClick.addListener(std::move(click));
  return button;
}

ui::RectTransform& adBadge(GameObject& parent, bool sizesItself) {
  ui::RectTransform& badge = node(parent, "AdBadge");
  paint(badge, "circle", ui::theme::kTextPrimary).setRaycastTarget(false);
  auto& row = badge.gameObject().addComponent<ui::HorizontalLayoutGroup>();
  row.setPadding({8, 8, 2, 2});
  row.setChildAlignment(ui::Alignment::MiddleCenter);
  row.setControlChildSize(ui::Axis::Horizontal, true);
  row.setControlChildSize(ui::Axis::Vertical, true);
  row.setChildForceExpand(ui::Axis::Horizontal, false);
  row.setChildForceExpand(ui::Axis::Vertical, false);
  // Only without an outer layout group: inside one, the fitter and the group would both set the
  // badge's size.
  if (sizesItself) {
    auto& fitter = badge.gameObject().addComponent<ui::ContentSizeFitter>();
    fitter.setFit(ui::Axis::Horizontal, ui::ContentSizeFitter::Fit::PreferredSize);
    fitter.setFit(ui::Axis::Vertical, ui::ContentSizeFitter::Fit::PreferredSize);
  }
  ui::RectTransform& caption = node(badge.gameObject(), "TextAd");
  label(caption, text(parent.engine(), "ad_label"), 11, ui::theme::kOnAccent,
        ui::Alignment::MiddleCenter, true)
      .setWrap(false);
  return badge;
}

// Minimum equals preferred, so the group has no smaller size to shrink the object to. A width of
// -1 with a height of 50 sets just the vertical axis; 0 counts as a size and is set. A layout
// element already there is reused.
void fixSize(ui::RectTransform& rect, float width, float height) {
  auto* element = rect.gameObject().getComponent<ui::LayoutElement>();
  if (!element) element = &rect.gameObject().addComponent<ui::LayoutElement>();
  for (auto [axis, size] :
       {std::pair{ui::Axis::Horizontal, width}, std::pair{ui::Axis::Vertical, height}}) {
    if (size < 0) continue;
    element->setMinSize(axis, size);
    element->setPreferredSize(axis, size);
  }
}

}  // namespace engine::stand_in
