/*
 * Builds the screen's buttons, tiles and dialog shells from the shared node, shape, label and
 * layout helpers. A button starts as a named node with a background shape, then gains its Button,
 * size, icon and, where it has one, a caption; the ButtonBase is added last and returned. The
 * child names matter beyond display, since arrangeTile finds a tile's parts by them.
 */
#include "screens/game/game_look.hpp"

#include "engine/runtime/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/graphics/text.hpp"
#include "engine/ui/layout/layout_element.hpp"
#include "engine/ui/theme.hpp"
#include "engine/ui/widgets/button.hpp"
#include "ui/widget_look.hpp"

namespace tavo::game::coloring::quorvel::screen::look {

namespace theme = engine::ui::theme;
namespace base_look = base::look;
using engine::ui::Alignment;

namespace {

// Over the screen's canvas, under the alert dialogs.
constexpr int kDialogSortingOrder = 50;

// The size is given twice: fixSize serves a parent that lays out its children, the size delta one
// that does not, such as a tile. The icon takes no raycasts, so a tap on it reaches the button's
// own shape.
engine::ui::RectTransform& icon(engine::GameObject& parent, const char* drawing,
                                engine::Color color) {
  engine::ui::RectTransform& glyph = base_look::node(parent, "Icon");
  base_look::fixSize(glyph, theme::kIconSize, theme::kIconSize);
  glyph.setSizeDelta({theme::kIconSize, theme::kIconSize});
  base_look::shape(glyph, drawing, color).setRaycastTarget(false);
  return glyph;
}

}  // namespace

base::ButtonBase& iconButton(engine::GameObject& parent, std::string name, const char* drawing,
                             const std::string& label, bool filled) {
  engine::ui::RectTransform& rect = base_look::node(parent, std::move(name));
  base_look::shape(rect, "circle", filled ? theme::kAccent : theme::kSurface);
  rect.gameObject().addComponent<engine::ui::Button>();
  base_look::row(rect, theme::kSpace, Alignment::MiddleCenter)
      .setPadding({theme::kSpace2, theme::kSpace2 + theme::kSpaceHalf, 0, 0});
  // Only the height is fixed; the -1 leaves the width to the row's content, so a longer label
  // makes a longer pill.
  base_look::fixSize(rect, -1, theme::kButtonHeight);
  // Even with a very short label the pill stays wide enough to touch.
  rect.gameObject().getComponent<engine::ui::LayoutElement>()->setMinSize(
      engine::ui::Axis::Horizontal, theme::kTouchTarget);
  const engine::Color content = filled ? theme::kOnAccent : theme::kAccent;
  icon(rect.gameObject(), drawing, content);
  engine::ui::RectTransform& caption = base_look::node(rect.gameObject(), "Text");
  // One line only, as the fixed height has no room for a second.
  base_look::label(caption, label, theme::kTextLabel, content, Alignment::MiddleCenter, true)
      .setWrap(false);
  return rect.gameObject().addComponent<base::ButtonBase>();
}

// Unlike the pill, a tile has no layout row inside: arrangeTile places the icon and caption by
// anchors. The caption starts empty, for the caller to fill.
base::ButtonBase& tileButton(engine::GameObject& parent, std::string name, const char* drawing,
                             bool filled) {
  engine::ui::RectTransform& rect = base_look::node(parent, std::move(name));
  base_look::shape(rect, "button", filled ? theme::kAccent : theme::kAccentSoft);
  rect.gameObject().addComponent<engine::ui::Button>();
  base_look::fixSize(rect, -1, kTileHeight);
  auto* element = rect.gameObject().getComponent<engine::ui::LayoutElement>();
  // The element is used without a null check, so this must stay after fixSize.
  element->setMinSize(engine::ui::Axis::Horizontal, theme::kTouchTarget);
  // Tiles of equal weight share the spare width of their row evenly.
  element->setFlexibleSize(engine::ui::Axis::Horizontal, 1);
  const engine::Color content = filled ? theme::kOnAccent : theme::kAccent;
  icon(rect.gameObject(), drawing, content);
  engine::ui::RectTransform& caption = base_look::node(rect.gameObject(), "Text");
  auto& text =
      base_look::label(caption, "", theme::kTextLabel, content, Alignment::MiddleCenter, true);
  text.setWrap(false);
  text.setBestFit(true);
  // Must come after both children exist, since arrangeTile looks them up and does nothing when one
  // is missing.
  arrangeTile(rect, false);
  return rect.gameObject().addComponent<base::ButtonBase>();
}

// Can be called again whenever the layout turns: each branch sets the anchors, pivots and
// positions anew, so nothing of the other arrangement is left. The icon's own size stays as icon()
// set it.
void arrangeTile(engine::ui::RectTransform& tile, bool wide) {
  engine::GameObject* glyphObject = tile.gameObject().findChild("Icon");
  engine::GameObject* captionObject = tile.gameObject().findChild("Text");
  // Checked before anything is changed, so a tile lacking a part keeps its height too.
  if (!glyphObject || !captionObject) return;
  auto& glyph = *glyphObject->getComponent<engine::ui::RectTransform>();
  auto& caption = *captionObject->getComponent<engine::ui::RectTransform>();
  const float side = theme::kSpace2;
  base_look::fixSize(tile, -1, wide ? kWideTileHeight : kTileHeight);
  if (wide) {
    glyph.setAnchors({0, 0.5f}, {0, 0.5f});
    glyph.setPivot({0, 0.5f});
    glyph.setAnchoredPosition({side, 0});
    caption.setAnchors({0, 0}, {1, 1});
    caption.setPivot({0.5f, 0.5f});
    // The caption fills the tile from one space past the icon to the side margin.
    caption.setOffsetMin({side + theme::kIconSize + theme::kSpace, 0});
    caption.setOffsetMax({-side, 0});
  } else {
    // In a 64-dp tile the 24-dp icon spans 12 to 36 dp from the top, and the caption's box 32 to
    // 56 dp.
    glyph.setAnchors({0.5f, 1}, {0.5f, 1});
    glyph.setPivot({0.5f, 1});
    glyph.setAnchoredPosition({0, -theme::dp(12)});
    caption.setAnchors({0, 0}, {1, 0});
    caption.setPivot({0.5f, 0});
    caption.setAnchoredPosition({0, theme::dp(8)});
    // The anchors span the tile's width, so the negative delta makes the caption one space
    // narrower than the tile.
    caption.setSizeDelta({-theme::kSpace, theme::dp(24)});
  }
  captionObject->getComponent<engine::ui::Text>()->setAlignment(wide ? Alignment::MiddleLeft
                                                                     : Alignment::MiddleCenter);
}

base::ButtonBase& roundButton(engine::GameObject& parent, std::string name, const char* drawing,
                              engine::Color discColor) {
  engine::ui::RectTransform& disc = base_look::node(parent, std::move(name));
  base_look::shape(disc, "circle", discColor);
  disc.gameObject().addComponent<engine::ui::Button>();
  base_look::fixSize(disc, theme::kTouchTarget, theme::kTouchTarget);
  // Keeps the disc at touch size where no layout group sizes it.
  disc.setSizeDelta({theme::kTouchTarget, theme::kTouchTarget});
  icon(disc.gameObject(), drawing, theme::kTextPrimary);
  return disc.gameObject().addComponent<base::ButtonBase>();
}

void roundCorners(engine::ui::RectTransform& picture, engine::Color behind) {
  engine::ui::RectTransform& corners = base_look::node(picture.gameObject(), "Corners");
  corners.stretchToParent();
  // Reaches 2 dp past the picture on each side, so that no sliver of its edge shows round the
  // corners.
  corners.setOffsetMin({-theme::dp(2), -theme::dp(2)});
  corners.setOffsetMax({theme::dp(2), theme::dp(2)});
  base_look::shape(corners, "corners", behind).setRaycastTarget(false);
}

engine::ui::RectTransform& dialogRoot(engine::Scene& scene, const std::string& name) {
  engine::GameObject& root = scene.createObject(name);
  root.addComponent<engine::ui::RectTransform>();
  root.addComponent<engine::ui::Canvas>().sortingOrder = kDialogSortingOrder;
  base_look::screenScaler(root).matchWidthOrHeight = 0.5f;
  // The scrim is made before the card, so the card is drawn over it.
  engine::ui::RectTransform& scrim = base_look::node(root, "Scrim");
  scrim.stretchToParent();
  base_look::shape(scrim, nullptr, theme::kScrim);
  engine::ui::RectTransform& card = base_look::node(root, "ImageBack");
  base_look::shape(card, "dialog", theme::kSurface);
  // The root, not the card, is what has to be activated to show the dialog.
  root.setActive(false);
  return card;
}

engine::ui::RectTransform& text(engine::GameObject& parent, std::string name, float size,
                                engine::Color color, bool bold) {
  engine::ui::RectTransform& rect = base_look::node(parent, std::move(name));
  // Made empty; the caller sets the words on the Text component of the returned object.
  base_look::label(rect, "", size, color, Alignment::MiddleCenter, bold);
  return rect;
}

}  // namespace tavo::game::coloring::quorvel::screen::look
