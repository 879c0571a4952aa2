/*
 * Builds the inside of a house advertisement as a tree of UI nodes under the caller's panel. The
 * panel's shape picks a row or a column, one layout group places the children in the order they
 * are added, and each child states its own size through fixSize. Texts and picture come from the
 * network's current house ad, and a missing one leaves an empty text or a plain square instead of
 * failing.
 */
#include "engine/ads/house_ad_view.hpp"

#include <algorithm>

#include "engine/ads/stand_in_look.hpp"
#include "engine/locale/localization.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/ui/graphics/raw_image.hpp"
#include "engine/ui/layout/box_layout_group.hpp"
#include "engine/ui/layout/layout_element.hpp"
#include "engine/ui/theme.hpp"

namespace engine::ads {

namespace theme = ui::theme;
using stand_in::fixSize;
using stand_in::label;
using stand_in::node;
using stand_in::paint;

namespace {

std::string houseText(StandInAdNetwork& network, const std::string& entry) {
  // A house ad without a table or entry yields an empty text before the string tables are touched;
  // otherwise they are initialised ahead of the lookup.
  if (network.houseAd().table.empty() || entry.empty()) return "";
  locale::Localization& strings = locale::Localization::of(network.engine());
  strings.initialize();
  return strings.getString(network.houseAd().table, entry);
}

// The picture, cropped to a square from its middle.
void picture(GameObject& parent, StandInAdNetwork& network, float side) {
  ui::RectTransform& rect = node(parent, "ImageHouseAd");
  fixSize(rect, side, side);
  // Without a picture a muted square of the same side takes its place, so the rest of the layout
  // doesn't shift.
  auto texture = network.housePicture();
  if (!texture) {
    paint(rect, "panel", theme::kSurfaceMuted).setRaycastTarget(false);
    return;
  }
  auto& image = rect.gameObject().addComponent<ui::RawImage>();
  image.setTexture(texture);
  const float w = float(texture->pixels().width), h = float(texture->pixels().height);
  // The longer side is cut to the length of the shorter, in fractions of the texture: 400 by 200
  // gives cropW 0.5 and cropH 1, so the rectangle starts at 0.25, 0 and shows the middle half.
  const float cropW = std::min(1.0f, h / w), cropH = std::min(1.0f, w / h);
  image.setUvRect({(1 - cropW) / 2, (1 - cropH) / 2, cropW, cropH});
}

// The call to action: a filled pill that looks pressable (the whole panel takes the tap).
void action(GameObject& parent, StandInAdNetwork& network, float height, float fontSize) {
  ui::RectTransform& pill = node(parent, "ButtonAction");
  paint(pill, "circle", theme::kAccent).setRaycastTarget(false);
  auto& row = pill.gameObject().addComponent<ui::HorizontalLayoutGroup>();
  // Half the height on each side keeps the caption out of the round ends: 16 for a pill 32 high.
  row.setPadding({height / 2, height / 2, 0, 0});
  row.setChildAlignment(ui::Alignment::MiddleCenter);
  row.setChildForceExpand(ui::Axis::Horizontal, false);
  row.setControlChildSize(ui::Axis::Horizontal, true);
  fixSize(pill, -1, height);
  // The layout element is used without a null check, so fixSize has to run on the pill first. Zero
  // flexible size keeps the pill from growing into spare room, which in a row belongs to the line.
  auto* element = pill.gameObject().getComponent<ui::LayoutElement>();
  element->setFlexibleSize(ui::Axis::Horizontal, 0);
  element->setFlexibleSize(ui::Axis::Vertical, 0);
  ui::RectTransform& caption = node(pill.gameObject(), "Text");
  label(caption, houseText(network, network.houseAd().actionEntry), fontSize, theme::kOnAccent,
        ui::Alignment::MiddleCenter, true)
      .setWrap(false);
}

// Both directions share these settings through the common base: the group sizes its children from
// their layout elements and forces none to expand, so spare room goes to children with a flexible
// size.
ui::BoxLayoutGroup& group(ui::RectTransform& rect, bool horizontal, float spacing,
                          const ui::Padding& padding, ui::Alignment alignment) {
  ui::BoxLayoutGroup* g = nullptr;
  if (horizontal)
    g = &rect.gameObject().addComponent<ui::HorizontalLayoutGroup>();
  else
    g = &rect.gameObject().addComponent<ui::VerticalLayoutGroup>();
  g->setSpacing(spacing);
  g->setPadding(padding);
  g->setChildAlignment(alignment);
  g->setControlChildSize(ui::Axis::Horizontal, true);
  g->setControlChildSize(ui::Axis::Vertical, true);
  g->setChildForceExpand(ui::Axis::Horizontal, false);
  g->setChildForceExpand(ui::Axis::Vertical, false);
  return *g;
}

}  // namespace

void buildHouseAd(ui::RectTransform& panel, StandInAdNetwork& network, float width, float height,
                  CreativeSize size) {
  const bool full = size == CreativeSize::FullScreen;
  // A square banner counts as wide, and a full-screen creative is a column whatever its
  // proportions.
  const bool wide = !full && width >= height;
  const float pad = full ? 24 : 8;
  ui::RectTransform& content = node(panel.gameObject(), "Creative");
  content.stretchToParent();
  group(content, wide, full ? 16 : 8, {pad, pad, pad, pad},
        wide ? ui::Alignment::MiddleLeft : ui::Alignment::MiddleCenter);

  // A banner's picture fills the short direction inside the padding: 320 by 50 gives 50 - 16 = 34.
  // Full screen takes 0.55 of the shorter side, so 400 by 800 gives 220. The floor of 0 covers
  // panels thinner than their padding.
  const float side =
      full ? std::min(width, height) * 0.55f : std::max(0.0f, (wide ? height : width) - 2 * pad);
  if (!full) stand_in::adBadge(content.gameObject(), false);
  picture(content.gameObject(), network, side);
  ui::RectTransform& line = node(content.gameObject(), "TextLine");
  label(line, houseText(network, network.houseAd().lineEntry), full ? 22 : 14, theme::kTextPrimary,
        wide ? ui::Alignment::MiddleLeft : ui::Alignment::MiddleCenter, true);
  // In a row the line takes what the badge, the picture and the action leave.
  const float lineWidth = wide ? 120.0f : side;
  fixSize(line, lineWidth, -1);
  if (wide)
    line.gameObject().getComponent<ui::LayoutElement>()->setFlexibleSize(ui::Axis::Horizontal, 1);
  action(content.gameObject(), network, full ? 48 : 32, full ? 16 : 13);
}

}  // namespace engine::ads
