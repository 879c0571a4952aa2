// The rectangle formula, world corners and hit tests through the 2D inverse.
#include <gtest/gtest.h>

#include "engine/ui/geometry.hpp"
#include "engine/ui/ui_fixture.hpp"

namespace quorvel::testing {
namespace {

using engine::ui::placeInParent;
using engine::ui::Rect;
using engine::ui::RectValues;

// Anchors are fractions of the parent, so each anchor edge is the parent's lower edge plus the
// fraction times its size. The size is the distance between the anchors plus the size delta, and
// the rectangle is then hung on its pivot. A wrong sign or a swapped axis shows up because the
// cases mix fixed and stretched axes and use pivots away from the centre.
TEST(RectFormulaTest, EveryEdgeIsTheParentsEdgePlusAnchorTimesSizePlusOffset) {
  const Rect parent{-100, -50, 200, 100};  // 200 x 100 about its centre
  struct Case {
    const char* name;
    RectValues values;
    Rect expected;
    Vector2 pivotPosition;
  };
  // The last case on x: the anchors lie at -100 + 0.25 * 200 = -50 and at 50, so the width is 100
  // + 20 = 120. The pivot of 1 refers to the right anchor, 50 - 5 = 45, and the left edge is 45 -
  // 120 = -75.
  const Case cases[] = {
      {"fixed size at the centre, moved",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 5}, {40, 20}},
       {-10, -5, 40, 20},
       {10, 5}},
      {"stretched with a margin",
       {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}},
       {-90, -45, 180, 90},
       {0, 0}},
      {"pinned to the upper left by its own upper left",
       {{0, 1}, {0, 1}, {0, 1}, {8, -8}, {50, 30}},
       {-92, 12, 50, 30},
       {-92, 42}},
      {"a bar across the middle, pivot at its bottom",
       {{0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, -20}, {-16, 40}},
       {-92, -20, 184, 40},
       {0, -20}},
      {"anchors apart on one axis only, off-centre pivot",
       {{0.25f, 0}, {0.75f, 0}, {1, 0}, {-5, 10}, {20, 30}},
       {-75, -40, 120, 30},
       {45, -40}},
  };
  for (const Case& c : cases) {
    const auto placed = placeInParent(c.values, parent);
    EXPECT_TRUE(rectNear(placed.rect, c.expected)) << c.name;
    EXPECT_NEAR(placed.pivotPosition.x, c.pivotPosition.x, 0.01f) << c.name;
    EXPECT_NEAR(placed.pivotPosition.y, c.pivotPosition.y, 0.01f) << c.name;
  }
}

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, RectanglesAreResolvedFromTheChainBeforeAnyFrame) {
  // The canvas is the 800 x 600 screen; a stretched panel with a margin, a child stretched in it.
  auto& panel = element("Panel", {0, 0});
  panel.stretchToParent();
  // Offsets run from an anchored corner of the parent to the same corner of the panel, so the
  // upper one is negative to lie inside. Width is 800 - 10 - 30 = 760, height 600 - 20 - 40 = 540.
  panel.setOffsetMin({10, 20});
  panel.setOffsetMax({-30, -40});
  auto& child = element("Child", {0, 0}, &panel.gameObject());
  child.setAnchors({0, 0}, {0.5f, 1});
  child.setSizeDelta({0, 0});

  // rect() is measured from the element's own pivot, not from the parent: a centred pivot puts the
  // left edge at -760 / 2 = -380, wherever the panel lies on the canvas.
  EXPECT_TRUE(rectNear(panel.rect(), {-380, -270, 760, 540}));
  EXPECT_TRUE(rectNear(child.rect(), {-190, -270, 380, 540}));
  // World space of an Overlay canvas is screen pixels.
  const auto corners = child.worldCorners();
  EXPECT_NEAR(corners[0].x, 10, 0.01f);  // lower-left
  EXPECT_NEAR(corners[0].y, 20, 0.01f);
  EXPECT_NEAR(corners[2].x, 390, 0.01f);  // upper-right
  EXPECT_NEAR(corners[2].y, 560, 0.01f);

  // The parent grows: the child follows at once, the transform too.
  panel.setOffsetMax({0, 0});
  // The panel is now 790 x 580, so the child takes half of 790, which is 395, and its right corner
  // is at 10 + 395 = 405. No update is run before these reads, so the sizes must be worked out on
  // demand.
  EXPECT_TRUE(rectNear(child.rect(), {-197.5f, -290, 395, 580}));
  EXPECT_NEAR(child.worldCorners()[2].x, 405, 0.01f);
}

// The two positions are kept in step both ways. With centred anchors under a parent with a centred
// pivot they are equal in x and y, while z belongs to the transform alone and must survive a later
// layout change.
TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
  auto& view = element("View", {100, 50});
  view.setAnchoredPosition({10, 0});
  view.transform().setLocalPosition({30, -20, 5});  // as the colouring page moves itself
  EXPECT_EQ(view.anchoredPosition(), (Vector2{30, -20}));
  view.setSizeDelta({200, 50});  // a later change keeps the move
  EXPECT_EQ(view.anchoredPosition(), (Vector2{30, -20}));
  EXPECT_EQ(view.transform().localPosition(), (engine::Vector3{30, -20, 5}));
}

TEST_F(RectTransformTest, AMoveToAnotherParentIsPlacedByTheNextUpdate) {
  auto& left = element("Left", {200, 200});
  left.setAnchoredPosition({-200, 0});
  auto& right = element("Right", {200, 200});
  right.setAnchoredPosition({200, 0});
  auto& item = element("Item", {0, 0}, &left.gameObject());
  item.stretchToParent();
  item.gameObject().setParent(&right.gameObject());
  // The parent change needs this pass before positions are read. Right's centre is at 400 + 200 =
  // 600, and the stretched item fills its 200 units, so its left edge is at 500.
  update();
  EXPECT_NEAR(item.transform().position().x, 600, 0.01f);
  EXPECT_NEAR(item.worldCorners()[0].x, 500, 0.01f);
}

// Only x and y count for a hit, so a z scale of 0 must not matter, while a zero x scale leaves no
// area to hit.
TEST_F(RectTransformTest, HitTestsWorkOnObjectsFlattenedInDepth) {
  struct Case {
    const char* name;
    engine::Vector3 scale;
    Vector2 point;
    bool hit;
  };
  const Case cases[] = {
      {"z scale of 0, inside", {1, 1, 0}, {420, 310}, true},
      {"z scale of 0, outside", {1, 1, 0}, {460, 310}, false},
      {"doubled and flattened, inside the grown rectangle", {2, 2, 0}, {470, 330}, true},
      {"no width at all", {0, 1, 1}, {400, 300}, false},
  };
  // Centred on the 800 x 600 screen, the card covers 360..440 by 270..330. Doubled it covers
  // 320..480 by 240..360, which is why (470, 330) hits only then.
  auto& card = element("CardColoring0", {80, 60});
  for (const Case& c : cases) {
    card.transform().setLocalScale(c.scale);
    EXPECT_EQ(card.containsWorldPoint(c.point), c.hit) << c.name;
  }
  // The plain 4x4 inverse of the flattened card is singular: it would place every point wrong.
  card.transform().setLocalScale({1, 1, 0});
  // The card's pivot is at (400, 300) and its x and y scales are 1, so the local point is simply
  // the difference, (20, 10).
  const auto local = card.worldToLocal({420, 310});
  ASSERT_TRUE(local);
  EXPECT_NEAR(local->x, 20, 0.01f);
  EXPECT_NEAR(local->y, 10, 0.01f);
}

TEST_F(RectTransformTest, EdgeInsetsAndSizesAlongOneAxis) {
  auto& bar = element("Bar", {10, 10});
  // The inset is measured inwards from the named edge: the top lies at 300 - 16 = 284, and a
  // height of 120 puts the bottom at 164.
  bar.setInsetAndSizeFromParentEdge(engine::ui::RectEdge::Top, 16, 120);
  bar.setInsetAndSizeFromParentEdge(engine::ui::RectEdge::Left, 0, 300);
  EXPECT_TRUE(rectNear(placedRect(bar), {-400, 164, 300, 120}));
  // Switching to the right edge replaces only the horizontal placement: 400 - 8 - 100 = 292, with
  // y and height as the Top call left them.
  bar.setInsetAndSizeFromParentEdge(engine::ui::RectEdge::Right, 8, 100);
  EXPECT_TRUE(rectNear(placedRect(bar), {292, 164, 100, 120}));

  auto& stretched = element("Stretched", {0, 0});
  stretched.stretchToParent();
  // The anchors stay stretched, so the size delta has to make up the difference: 800 - 500 = 300.
  // The centred pivot keeps the bar in the middle, from -150 to 150, and the height still follows
  // the parent.
  stretched.setSizeWithCurrentAnchors(engine::ui::Axis::Horizontal, 300);
  EXPECT_TRUE(rectNear(placedRect(stretched), {-150, -300, 300, 600}));
}

}  // namespace
}  // namespace quorvel::testing
