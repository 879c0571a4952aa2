/*
 * Builds the common widgets in code from a few small helpers. node makes a child object, shape and
 * label put a graphic on it, and row, column and fixSize settle its layout; button, chip,
 * iconToggle and progress combine these. Each of those four adds its behaviour component after the
 * child objects it works with are in place. The drawings come from one loader held by the engine's
 * services.
 */
#include "ui/widget_look.hpp"

#include "engine/ui/canvas.hpp"
#include "engine/ui/graphics/sprite_loader.hpp"
#include "engine/ui/layout/layout_element.hpp"
#include "engine/ui/theme.hpp"
#include "engine/ui/ui_objects.hpp"
#include "engine/ui/widgets/button.hpp"

namespace tavo::base::look {

namespace theme = engine::ui::theme;
using engine::ui::Alignment;
using engine::ui::Axis;
using engine::ui::Image;
using engine::ui::RectTransform;

namespace {

constexpr float kPixelsPerDp = 2.0f;  // the 2x drawings

// The engine's drawings, loaded once per engine.
struct Drawings {
  engine::ui::SpriteLoader loader{engine::ui::SpriteLoader::defaultFolder()};
};

}  // namespace

std::shared_ptr<engine::ui::Sprite> sprite(engine::Engine& engine, std::string_view name) {
  return engine.services().get<Drawings>().loader.load(name, kPixelsPerDp);
}

engine::ui::CanvasScaler& screenScaler(engine::GameObject& canvas) {
  auto& scaler = canvas.addComponent<engine::ui::CanvasScaler>();
  scaler.mode = engine::ui::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {900, 1600};
  scaler.followOrientation = true;
  return scaler;
}

engine::GameObject& screenCanvas(engine::Scene& scene) {
  engine::GameObject& root = scene.createObject("Canvas");
  root.addComponent<RectTransform>();
  root.addComponent<engine::ui::Canvas>();
  screenScaler(root).matchWidthOrHeight = 0.5f;
  // Made first, so that whatever is added to the canvas later is drawn over it.
  RectTransform& background = node(root, "Background");
  background.stretchToParent();
  shape(background, nullptr, theme::kBackground).setRaycastTarget(false);
  return root;
}

void titleBarDivider(RectTransform& bar) {
  RectTransform& divider = node(bar.gameObject(), "Divider");
  // Takes the line out of the bar's layout group, which would otherwise give it a slot among the
  // bar's items and override the anchors set below.
  divider.gameObject().addComponent<engine::ui::LayoutElement>().setIgnoreLayout(true);
  divider.setAnchors({0, 0}, {1, 0});
  // With the anchors on the bar's bottom edge and the pivot at the line's top, the line hangs just
  // below the bar. The zero in the size delta keeps it exactly as wide as the bar.
  divider.setPivot({0.5f, 1});
  divider.setSizeDelta({0, theme::dp(1)});
  shape(divider, nullptr, theme::kDivider).setRaycastTarget(false);
}

RectTransform& node(engine::GameObject& parent, std::string name) {
  return engine::ui::createUiObject(parent.engine(), std::move(name), &parent);
}

Image& shape(RectTransform& rect, const char* drawing, engine::Color color) {
  auto& image = rect.gameObject().addComponent<Image>();
  // A null drawing leaves the image without a sprite, as a plain rectangle in the given colour.
  if (drawing) {
    image.setSprite(sprite(rect.engine(), drawing));
    const auto& s = image.sprite();
    // A drawing with a border is stretched in slices, which keeps its corners in shape at any
    // size. Only the left border is tested, so a drawing bordered on other sides alone is not
    // sliced.
    if (s && s->border.left > 0) image.setType(Image::Type::Sliced);
  }
  image.setColor(color);
  return image;
}

engine::ui::Text& label(RectTransform& rect, const std::string& text, float size,
                        engine::Color color, Alignment alignment, bool bold) {
  auto& t = rect.gameObject().addComponent<engine::ui::Text>();
  t.setText(text);
  t.setFontSize(size);
  t.setColor(color);
  t.setAlignment(alignment);
  t.setBold(bold);
  t.setRaycastTarget(false);  // the control under a label takes its taps
  return t;
}

void fixSize(RectTransform& rect, float width, float height) {
  auto* element = rect.gameObject().getComponent<engine::ui::LayoutElement>();
  // An element already on the object is reused, so a second call adjusts the same sizes instead of
  // adding a rival component.
  if (!element) element = &rect.gameObject().addComponent<engine::ui::LayoutElement>();
  // A negative size leaves that axis untouched. Minimum and preferred size are set alike, so a
  // layout group short of room does not squeeze the object below it.
  if (width >= 0) {
    element->setMinSize(Axis::Horizontal, width);
    element->setPreferredSize(Axis::Horizontal, width);
  }
  if (height >= 0) {
    element->setMinSize(Axis::Vertical, height);
    element->setPreferredSize(Axis::Vertical, height);
  }
}

namespace {

// The group sizes its children from their own minimum and preferred sizes and does not force them
// to share spare room. The sizes given by fixSize take effect in rows and columns because of this.
engine::ui::BoxLayoutGroup& sizedGroup(engine::ui::BoxLayoutGroup& group) {
  group.setControlChildSize(Axis::Horizontal, true);
  group.setControlChildSize(Axis::Vertical, true);
  group.setChildForceExpand(Axis::Horizontal, false);
  group.setChildForceExpand(Axis::Vertical, false);
  return group;
}

}  // namespace

engine::ui::BoxLayoutGroup& row(RectTransform& rect, float spacing, Alignment alignment) {
  auto& group = sizedGroup(rect.gameObject().addComponent<engine::ui::HorizontalLayoutGroup>());
  group.setSpacing(spacing);
  group.setChildAlignment(alignment);
  return group;
}

engine::ui::BoxLayoutGroup& column(RectTransform& rect, float spacing,
                                   const engine::ui::Padding& padding) {
  auto& group = sizedGroup(rect.gameObject().addComponent<engine::ui::VerticalLayoutGroup>());
  group.setSpacing(spacing);
  group.setPadding(padding);
  // Has to follow sizedGroup, which switched this off: children of a column fill its width, while
  // their heights stay as they ask.
  group.setChildForceExpand(Axis::Horizontal, true);
  return group;
}

namespace {

// The padded row a button's label sits in: the button is as wide as its label.
void labelRow(RectTransform& rect, float sidePadding) {
  row(rect, 0, Alignment::MiddleCenter).setPadding({sidePadding, sidePadding, 0, 0});
}

}  // namespace

ButtonBase& button(engine::GameObject& parent, std::string name, const std::string& text,
                   ButtonStyle style) {
  RectTransform& rect = node(parent, std::move(name));
  const bool filled = style == ButtonStyle::Filled;
  // A text button still has a surface to press: transparent, darkening when pressed.
  shape(rect, style == ButtonStyle::Outlined ? "outline" : "button",
        style == ButtonStyle::Text ? theme::kSurface : theme::kAccent);
  rect.gameObject().addComponent<engine::ui::Button>();
  labelRow(rect, theme::kSpace2);
  // The -1 leaves the width to the label row; only the height is fixed.
  fixSize(rect, -1, theme::kButtonHeight);
  // fixSize has just made sure that the element exists, so the pointer is not null. This is only a
  // lower limit: a very short caption still gets a button 64 dp wide, and a longer one widens it.
  rect.gameObject().getComponent<engine::ui::LayoutElement>()->setMinSize(Axis::Horizontal,
                                                                          theme::dp(64));
  RectTransform& caption = node(rect.gameObject(), "Text");
  // Without wrapping the caption stays on one line, and its full width counts towards the
  // button's.
  label(caption, text, theme::kTextLabel, filled ? theme::kOnAccent : theme::kAccent,
        Alignment::MiddleCenter, true)
      .setWrap(false);
  return rect.gameObject().addComponent<ButtonBase>();
}

ButtonToggle& chip(engine::GameObject& parent, std::string name, const std::string& text) {
  RectTransform& rect = node(parent, std::move(name));
  shape(rect, "circle", theme::kSurfaceMuted);
  rect.gameObject().addComponent<engine::ui::Button>();
  labelRow(rect, theme::dp(12));
  fixSize(rect, -1, theme::dp(40));
  RectTransform& caption = node(rect.gameObject(), "Text");
  label(caption, text, theme::kTextLabel, theme::kTextPrimary, Alignment::MiddleCenter, true)
      .setWrap(false);
  auto& toggle = rect.gameObject().addComponent<ButtonToggle>();
  toggle.colors = {theme::kAccent, theme::kSurfaceMuted, theme::kOnAccent, theme::kTextPrimary};
  // Comes after the colours are assigned, so the chip enters its off state with these and not with
  // the defaults.
  toggle.SetSwitched(false);
  return toggle;
}

ButtonToggle& iconToggle(engine::GameObject& parent, std::string name, const char* iconOn,
                         const char* iconOff) {
  RectTransform& disc = node(parent, std::move(name));
  shape(disc, "circle", theme::kSurface);
  disc.gameObject().addComponent<engine::ui::Button>();
  fixSize(disc, theme::kTouchTarget, theme::kTouchTarget);
  RectTransform& glyph = node(disc.gameObject(), "Icon");
  glyph.setSizeDelta({theme::kIconSize, theme::kIconSize});
  // Taps on the icon have to reach the disc, which carries the Button.
  shape(glyph, iconOn, theme::kTextPrimary).setRaycastTarget(false);
  auto& toggle = disc.gameObject().addComponent<ButtonToggle>();
  // The disc shows the state; the icon inside it changes.
  toggle.image = glyph.gameObject().getComponent<Image>();
  toggle.spriteOn = sprite(disc.engine(), iconOn);
  toggle.spriteOff = sprite(disc.engine(), iconOff);
  toggle.colors.imageOn = theme::kAccent;
  toggle.colors.imageOff = theme::kTextSecondary;
  return toggle;
}

component::Progress& progress(engine::GameObject& parent, std::string name,
                              component::Progress::Type type) {
  using Type = component::Progress::Type;
  RectTransform& holder = node(parent, std::move(name));
  const bool radial = type == Type::Radial;
  // The track has to be created before the fill: Progress takes the first image among its children
  // as the background and the second as the fill, so swapping these lines would swap their roles.
  RectTransform& track = node(holder.gameObject(), "ImageBackground");
  RectTransform& fill = node(holder.gameObject(), "ImageForegraund");
  RectTransform& percent = node(holder.gameObject(), "TextLabel");
  if (radial) {
    fixSize(holder, theme::dp(72), theme::dp(72));
    track.stretchToParent();
    fill.stretchToParent();
    percent.stretchToParent();
  } else {
    // A thin track with the percentage to its right.
    const float labelWidth = theme::dp(48);
    // Anchored at mid-height with 4 dp to each side, the track is 8 dp thick and ends 48 dp before
    // the right edge. In a holder 300 dp wide it runs from 0 to 252.
    track.setAnchors({0, 0.5f}, {1, 0.5f});
    track.setOffsetMin({0, -theme::dp(4)});
    track.setOffsetMax({-labelWidth, theme::dp(4)});
    // The fill copies the track's rectangle, so a full bar covers the track from end to end; a
    // change to the track's offsets has to stay above these lines.
    fill.setAnchors(track.anchorMin(), track.anchorMax());
    fill.setOffsetMin(track.offsetMin());
    fill.setOffsetMax(track.offsetMax());
    percent.setAnchors({1, 0}, {1, 1});
    // With the pivot on the right edge the label extends 48 dp to the left, filling just the gap
    // the track leaves.
    percent.setPivot({1, 0.5f});
    percent.setSizeDelta({labelWidth, 0});
    // The width is left to the parent, and the track stretches with it through its anchors.
    fixSize(holder, -1, theme::dp(24));
  }
  shape(track, radial ? "ring" : "circle", theme::kSurfaceMuted);
  shape(fill, radial ? "ring" : nullptr, theme::kAccent).setFillAmount(0.0f);  // it fills up from 0
  label(percent, "0%", radial ? theme::kTextCaption : theme::kTextLabel, theme::kTextPrimary,
        radial ? Alignment::MiddleCenter : Alignment::MiddleRight, true);
  // Added once both images and the text exist, because Progress looks for them among its children
  // when it is created.
  auto& widget = holder.gameObject().addComponent<component::Progress>();
  widget.SetType(type);
  return widget;
}

}  // namespace tavo::base::look
