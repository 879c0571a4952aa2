// The colouring view: progress events, highlighting, taps through the gestures and the brush,
// the brush kept off while the page moves, pinch and wheel zoom, the source picture.
#include <gtest/gtest.h>

#include <cmath>

#include "canvas/view_fixture.hpp"
#include "engine/physics2d/collider_2d.hpp"

namespace {

using quorvel::testing::ViewTest;
using tavo::base::Color;

// Region i of kNineRegions is the block (i % 3, i / 3); regions 0, 5 and 7 are colour a.
constexpr size_t kColourA[] = {0, 5, 7};

// Each of the nine regions is worth 100 / 9 = 11.1 percent, and the reported figure is cut to a
// whole number: five fills make 55.6 and report 55, where rounding would give 56.
TEST_F(ViewTest, FillsReportTheColoursCountsAndTheOverallPercentage) {
  build();
  std::vector<int32_t> overall;
  std::vector<std::array<int32_t, 2>> countsOfA;
  const Color a = page->groups[0]->colorRgb;
  view->eventProgressChange.addListener([&](int32_t p) { overall.push_back(p); });
  // Fills of the other colours raise this event too; the comparison keeps the three reports that
  // belong to regions 0, 5 and 7.
  view->eventPantingChange.addListener([&](Color c, int32_t painted, int32_t left) {
    if (tavo::base::colorsEqual(c, a)) countsOfA.push_back({painted, left});
  });
  for (size_t region : {0, 1, 2, 3, 5, 7, 8}) page->groups[region]->Fill(false);  // 7 of 9
  EXPECT_EQ(overall, (std::vector<int32_t>{11, 22, 33, 44, 55, 66, 77}));
  EXPECT_EQ(countsOfA, (std::vector<std::array<int32_t, 2>>{{1, 2}, {2, 1}, {3, 0}}));
  ASSERT_EQ(view->poligonsFill.size(), 7u);
  EXPECT_EQ(view->poligonsFill[3], &poligon(3)) << "in the order of the fills";
  EXPECT_TRUE(poligon(8).IsFill());
}

TEST_F(ViewTest, AColourWhoseRegionsAreAllFilledHighlightsNothing) {
  build();
  for (size_t region : kColourA) page->groups[region]->Fill(false);
  // Listening starts after the three fills, so the count catches an event raised by choosing the
  // colour as well as one raised by the tap.
  int events = 0;
  view->eventProgressChange.addListener([&](int32_t) { ++events; });
  view->eventPantingChange.addListener([&](Color, int32_t, int32_t) { ++events; });
  view->SetColorCurrent(page->groups[0]->colorRgb);
  ASSERT_EQ(view->poligonsCurr.size(), 3u) << "the filled ones of the colour count as current";
  for (size_t region : kColourA) {
    EXPECT_FALSE(poligon(region).IsSelect());
    EXPECT_FALSE(poligon(region).ColaiderEnable());
  }
  tap(blockCentre(0, 0));
  EXPECT_EQ(events, 0);
}

TEST_F(ViewTest, ATapFillsTheHighlightedRegionUnderItAndNoOther) {
  build();
  view->SetColorCurrent(page->groups[0]->colorRgb);
  tap(blockCentre(1, 0));  // colour b: not highlighted
  EXPECT_TRUE(filledRegions().empty());
  driver.step(40);         // past the double-tap time
  tap(blockCentre(0, 0));  // region 0, colour a
  EXPECT_EQ(filledRegions(), (std::vector<size_t>{0}));
  // The tap runs just three frames, too few for the brush to time out, so finding it off here is
  // the work of the fill.
  EXPECT_FALSE(view->IsBrushEnable()) << "a fill switches the brush off at once";
  driver.step(40);
  // The picture's left edge is at screen x 640 - 150 = 490 and the area's at 440; two picture
  // pixels of 50 further left is 390, beside both.
  tap(screenOf({-2, 1}));  // left of the picture, outside the view's area: nothing
  EXPECT_FALSE(view->IsBrushEnable());
}

TEST_F(ViewTest, TheRegionUnderTheTapFillsBeforeOnesOnTopThatOnlyTheWideCircleReaches) {
  build();
  // The wide circle 4.5 picture pixels round: from region 0's middle it reaches regions 5 and 7,
  // of the same colour and painted over it.
  view->goBrushCircleBig.get()->getComponent<engine::CircleCollider2D>()->setRadius(225);
  view->SetColorCurrent(page->groups[0]->colorRgb);
  driver.step(20);  // past the quarter second after the page was built
  // From region 0's middle at (1, 1) the nearest corners of regions 5 and 7, (4, 2) and (2, 4),
  // are both about 3.2 picture pixels away, inside the wide circle. Region 0 wins because the
  // small circle is tried first.
  tap(blockCentre(0, 0));
  EXPECT_EQ(filledRegions(), (std::vector<size_t>{0}));
  // The small circle on region 1 (colour b) meets nothing highlighted: the wide one reaches
  // regions 5 and 7, and the one on top fills.
  driver.step(40);
  // Seen from (3, 1), region 5 is about 1.4 picture pixels away and region 7 is 3, yet 7 must
  // fill: the order of painting decides, not the distance.
  tap(blockCentre(1, 0));
  EXPECT_EQ(filledRegions(), (std::vector<size_t>{0, 7}));
}

TEST_F(ViewTest, ATapOnNothingHighlightedLeavesTheBrushOnForATenthOfASecond) {
  build();
  // No colour is chosen, so nothing can fill and end the brush early. Frames of 20 ms put the
  // checks at 80 ms and 160 ms, on either side of the limit.
  driver.setFrameSeconds(0.02);
  tap(blockCentre(0, 0));  // up at 20 ms, two frames more: 60 ms
  ASSERT_TRUE(view->IsBrushEnable());
  EXPECT_NEAR(view->goBrushCircleSmall.get()->transform().position().x, blockCentre(0, 0).x, 1e-3);
  driver.step();
  EXPECT_TRUE(view->IsBrushEnable()) << "80 ms after the tap";
  driver.step(4);
  EXPECT_FALSE(view->IsBrushEnable()) << "off a few frames after 100 ms";
}

TEST_F(ViewTest, NoFillWhileThePageMovesNorInTheQuarterSecondAfter) {
  build();
  view->SetColorCurrent(page->groups[0]->colorRgb);
  driver.step(20);
  // Two fingers pinch apart; a third finger taps region 0 in the middle of it.
  const engine::Vector2 c = kCentre;
  auto& input = driver.input();
  // The pinch uses fingers 1 and 2 because tap() presses finger 0 unless told otherwise.
  input.injectTouchDown(1, {c.x - 50, c.y - 100});
  input.injectTouchDown(2, {c.x + 50, c.y - 100});
  driver.step();
  for (int f = 1; f <= 4; ++f) {
    input.injectTouchMove(1, {c.x - 50 - 5.0f * float(f), c.y - 100});
    input.injectTouchMove(2, {c.x + 50 + 5.0f * float(f), c.y - 100});
    driver.step();
  }
  EXPECT_GT(view->scaleCurr, 1.1f);
  EXPECT_FALSE(poligon(0).ColaiderEnable()) << "switched off while the page moves";
  // The point is worked out from the view's present zoom and position, so the tap does land on the
  // enlarged region 0 and a missing fill cannot come from a miss.
  tap(blockCentre(0, 0));
  input.injectTouchUp(1, {c.x - 70, c.y - 100});
  input.injectTouchUp(2, {c.x + 70, c.y - 100});
  driver.step(10);  // 0.2 s still
  EXPECT_TRUE(filledRegions().empty());
  EXPECT_FALSE(poligon(0).ColaiderEnable());
  driver.step(10);
  EXPECT_TRUE(poligon(0).ColaiderEnable()) << "on again 0.25 s after the page stopped";
  driver.step(20);
  tap(blockCentre(0, 0));
  EXPECT_EQ(filledRegions(), (std::vector<size_t>{0}));
}

TEST_F(ViewTest, APinchZoomsAboutItsMiddleAndAThirdFingerStopsIt) {
  build();
  auto& input = driver.input();
  const engine::Vector2 mid{600, 400};
  const engine::Vector3 under =
      view->transform().inverseTransformPoint(camera->screenToWorldPoint({mid.x, mid.y, 0}));
  input.injectTouchDown(0, {mid.x - 50, mid.y});
  input.injectTouchDown(1, {mid.x + 50, mid.y});
  // This frame takes 100 as the starting distance of the pinch. Without it the fingers would first
  // be seen 200 apart and there would be no ratio to zoom by.
  driver.step();
  input.injectTouchMove(0, {mid.x - 100, mid.y});
  input.injectTouchMove(1, {mid.x + 100, mid.y});
  driver.step();
  EXPECT_FLOAT_EQ(view->scaleCurr, 2.0f);
  const engine::Vector3 still =
      view->transform().inverseTransformPoint(camera->screenToWorldPoint({mid.x, mid.y, 0}));
  EXPECT_NEAR(still.x, under.x, 1e-3) << "the point between the fingers stays";
  EXPECT_NEAR(still.y, under.y, 1e-3);

  input.injectTouchDown(2, {100, 100});
  driver.step();
  input.injectTouchMove(0, {mid.x - 150, mid.y});
  input.injectTouchMove(1, {mid.x + 150, mid.y});
  driver.step();
  EXPECT_FLOAT_EQ(view->scaleCurr, 2.0f) << "three fingers: no pinch";
  input.injectTouchUp(2, {100, 100});
  driver.step(2);  // the lifted finger leaves the list
  // The pinch starts afresh from the fingers' distance of 300 and the zoom of 2, so 600 apart
  // gives 2 x 600 / 300 = 4. Measured from the old distance of 200 it would be 6, cut to the limit
  // of 5.
  input.injectTouchMove(0, {mid.x - 300, mid.y});
  input.injectTouchMove(1, {mid.x + 300, mid.y});
  driver.step();
  EXPECT_FLOAT_EQ(view->scaleCurr, 4.0f) << "restarted from 300 apart at zoom 2";
}

TEST_F(ViewTest, WheelStepsScaleByATenthAndTheZoomStaysWithinItsLimits) {
  build();
  struct Case {
    float delta;
    int steps;
    float zoom;
  };
  // Steps multiply: two up give 1.1 x 1.1 = 1.21, not 1.2, and one down gives 0.9, not 1 / 1.1.
  // Forty steps would reach about 45 or 0.015, so those two cases end on the limits.
  const Case cases[] = {{1, 1, 1.1f}, {1, 2, 1.21f}, {-1, 1, 0.9f}, {1, 40, 5}, {-1, 40, 0.5f}};
  const engine::Vector2 cursor{700, 300};
  auto& input = driver.input();
  for (const Case& c : cases) {
    // Each case starts again from zoom 1, since the view keeps the zoom the case before left.
    view->ChangeScaleAndPosition(1, cursor);
    input.injectMouseMove(cursor);
    driver.step();
    ASSERT_TRUE(view->isMouseIn) << "the pointer is over the page";
    const engine::Vector3 under = view->transform().inverseTransformPoint(
        camera->screenToWorldPoint({cursor.x, cursor.y, 0}));
    for (int i = 0; i < c.steps; ++i) {
      input.injectWheel({0, c.delta});
      driver.step();
    }
    EXPECT_NEAR(view->scaleCurr, c.zoom, 1e-4) << c.delta << " x " << c.steps;
    const engine::Vector3 after = view->transform().inverseTransformPoint(
        camera->screenToWorldPoint({cursor.x, cursor.y, 0}));
    EXPECT_NEAR(after.x, under.x, 1e-3) << "the point under the cursor stays";
  }
  view->ChangeScaleAndPosition(9, cursor);
  EXPECT_EQ(view->scaleCurr, 5);
}

TEST_F(ViewTest, AMouseDragOverThePageMovesItWithThePointerAndOneBesideItDoesNot) {
  build();
  auto& input = driver.input();
  const auto pictureUnder = [&](engine::Vector2 at) {
    return view->transform().inverseTransformPoint(camera->screenToWorldPoint({at.x, at.y, 0}));
  };
  // Every input gets a frame of its own, so the view sees the press at the starting point and then
  // two separate moves before the release.
  const auto drag = [&](engine::Vector2 from, engine::Vector2 to) {
    input.injectMouseMove(from);
    driver.step();
    input.injectMouseButton(0, true);
    driver.step();
    input.injectMouseMove({(from.x + to.x) / 2, (from.y + to.y) / 2});
    driver.step();
    input.injectMouseMove(to);
    driver.step();
    input.injectMouseButton(0, false);
    driver.step();
  };
  const engine::Vector2 start{500, 250}, end{560, 230};  // beside the bar in the middle
  const engine::Vector3 grabbed = pictureUnder(start);
  drag(start, end);
  const engine::Vector3 now = pictureUnder(end);
  EXPECT_NEAR(now.x, grabbed.x, 1e-3);
  EXPECT_NEAR(now.y, grabbed.y, 1e-3);

  const engine::Vector3 before = view->transform().localPosition();
  // The position is compared exactly, without a tolerance, because a drag that starts outside must
  // not touch it at all.
  drag({100, 100}, {200, 150});  // outside the view's area
  EXPECT_EQ(view->transform().localPosition().x, before.x);
  EXPECT_EQ(view->transform().localPosition().y, before.y);
}

TEST_F(ViewTest, TheSourceStaysTheWiderPicture) {
  const auto picture = [](int width) { return std::make_shared<engine::Texture2D>(width, 4); };
  const auto small = picture(4), large = picture(8), same = picture(8);
  // The wider picture comes first, so both later calls have to be turned down. The third has the
  // same width, which shows that equal is not enough to replace the source.
  view->SetTextureSource(large);
  view->SetTextureSource(small);
  view->SetTextureSource(same);
  EXPECT_EQ(view->textureSource, large);
  EXPECT_EQ(view->materialFill->mainTexture, large);
}

}  // namespace
