/*
 * Fills a canvas with a scrolling column of 100 rows for the UI benchmarks to step and edit. The
 * canvas and its scaler come first, then a masked viewport, the content inside it and the rows,
 * built through small lambdas that count elements and attach images or fixed sizes. The label
 * pointers go back in row order, so a benchmark can rewrite one row's text and measure the layout
 * work that follows. They point into the engine's objects and must not be used after those are
 * gone.
 */
#include "ui_bench_screen.hpp"

#include <string>

#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/graphics/image.hpp"
#include "engine/ui/graphics/rect_mask.hpp"
#include "engine/ui/graphics/sprite_loader.hpp"
#include "engine/ui/layout/box_layout_group.hpp"
#include "engine/ui/layout/layout_element.hpp"
#include "engine/ui/layout/size_fitters.hpp"
#include "engine/ui/theme.hpp"
#include "engine/ui/ui_objects.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/scroll_rect.hpp"

namespace quorvel::bench {

using namespace engine::ui;

BenchScreen buildBenchScreen(engine::Engine& engine) {
  BenchScreen screen;
  Canvas& canvas = createCanvas(engine, "Canvas");
  auto& scaler = canvas.gameObject().addComponent<CanvasScaler>();
  scaler.mode = ScaleMode::ScaleWithScreenSize;
  scaler.followOrientation = true;
  Canvas::forceUpdateCanvases(engine);
  SpriteLoader sprites(SpriteLoader::defaultFolder());
  auto sprite = [&](const char* name) { return sprites.load(name, canvas); };
  auto make = [&](const std::string& name, engine::GameObject& parent) -> RectTransform& {
    // Scroll and Content are counted too, so the total is 2 + 100 * 5 = 502; the canvas is not.
    ++screen.elements;
    return createUiObject(engine, name, &parent);
  };
  auto image = [&](RectTransform& rect, const char* name, engine::Color color) -> Image& {
    auto& i = rect.gameObject().addComponent<Image>();
    i.setSprite(sprite(name));
    // A sprite without a left border keeps the Image's default type.
    if (i.sprite() && i.sprite()->border.left > 0) i.setType(Image::Type::Sliced);
    i.setColor(color);
    return i;
  };
  auto fixed = [](RectTransform& rect, float width, float height) {
    auto& e = rect.gameObject().addComponent<LayoutElement>();
    // Zero leaves the preferred width unset: the rows pass 0 because the column controls their
    // width.
    if (width > 0) e.setPreferredSize(Axis::Horizontal, width);
    e.setPreferredSize(Axis::Vertical, height);
  };

  auto& view = make("Scroll", canvas.gameObject());
  view.stretchToParent();
  view.gameObject().addComponent<RectMask>();
  auto& scroll = view.gameObject().addComponent<ScrollRect>();
  scroll.horizontal = false;
  auto& list = make("Content", view.gameObject());
  // Anchored along the top edge with the pivot there too, so the content is as wide as the
  // viewport and grows downwards as its height changes.
  list.setAnchors({0, 1}, {1, 1});
  list.setPivot({0.5f, 1});
  list.setSizeDelta({0, 0});
  scroll.content = &list;
  auto& column = list.gameObject().addComponent<VerticalLayoutGroup>();
  column.setSpacing(theme::kSpace);
  column.setPadding({theme::kSpace2, theme::kSpace2, theme::kSpace2, theme::kSpace2});
  column.setControlChildSize(Axis::Horizontal, true);
  column.setControlChildSize(Axis::Vertical, true);
  column.setChildForceExpand(Axis::Vertical, false);
  // Gives the content its height, which starts at zero: 100 rows of 64 dp, 99 gaps and the padding
  // at both ends.
  list.gameObject().addComponent<ContentSizeFitter>().setFit(Axis::Vertical,
                                                             ContentSizeFitter::Fit::PreferredSize);

  for (int i = 0; i < 100; ++i) {
    auto& row = make("Row" + std::to_string(i), list.gameObject());
    image(row, "panel", theme::kSurface);
    fixed(row, 0, theme::dp(64));
    auto& inRow = row.gameObject().addComponent<HorizontalLayoutGroup>();
    inRow.setPadding({theme::kSpace2, theme::kSpace2, theme::kSpace, theme::kSpace});
    inRow.setSpacing(theme::kSpace2);
    inRow.setChildAlignment(Alignment::MiddleLeft);
    inRow.setControlChildSize(Axis::Horizontal, true);
    inRow.setControlChildSize(Axis::Vertical, true);
    inRow.setChildForceExpand(Axis::Horizontal, false);
    inRow.setChildForceExpand(Axis::Vertical, false);

    auto& icon = make("Icon", row.gameObject());
    image(icon, "icon_photo", theme::kTextSecondary);
    fixed(icon, theme::kIconSize, theme::kIconSize);

    auto& labelRect = make("TextLabel", row.gameObject());
    auto& label = labelRect.gameObject().addComponent<Text>();
    label.setText("Colouring " + std::to_string(i + 1) + " · " + std::to_string(i % 100) + "%");
    label.setAlignment(Alignment::MiddleLeft);
    // The label takes the width the icon and the button leave, which pushes the button to the
    // row's right end.
    labelRect.gameObject().addComponent<LayoutElement>().setFlexibleSize(Axis::Horizontal, 1);
    // labels[i] belongs to row i, whose text counts from 1: labels[3] reads "Colouring 4".
    screen.labels.push_back(&label);

    auto& buttonRect = make("ButtonOpen", row.gameObject());
    image(buttonRect, "button", theme::kAccent);
    buttonRect.gameObject().addComponent<Button>();
    fixed(buttonRect, theme::dp(88), theme::dp(40));
    auto& glyph = make("Icon", buttonRect.gameObject());
    // The button has no layout group, so the size is set on the rect itself; a LayoutElement would
    // have no effect here.
    glyph.setSizeDelta({theme::kIconSize, theme::kIconSize});
    image(glyph, "icon_share", theme::kOnAccent);
  }
  return screen;
}

}  // namespace quorvel::bench
