// Layout groups, fitters, and when layouts are rebuilt.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/graphics/text.hpp"
#include "engine/ui/layout/box_layout_group.hpp"
#include "engine/ui/layout/grid_layout_group.hpp"
#include "engine/ui/layout/layout_element.hpp"
#include "engine/ui/layout/size_fitters.hpp"
#include "engine/ui/ui_fixture.hpp"

namespace quorvel::testing {
namespace {

using engine::ui::Alignment;
using engine::ui::Axis;
using engine::ui::GridLayoutGroup;
using engine::ui::LayoutElement;
using engine::ui::Rect;
using engine::ui::RectTransform;

// Tests build a group with box(), adjust its settings, call update() and compare the placed
// rectangles with sums done by hand. The children vector keeps the items in creation order, so an
// index in a table is an index in the row. It is only appended to, so a test that builds several
// groups must clear it before each box() call; otherwise index 0 would still point at an item of a
// destroyed group.
class LayoutTest : public UiTest {
 protected:
  // A 300 x 100 row or column with three children asking for the given sizes along its axis.
  struct Child {
    // A flexible size of -1 asks for no share of the spare room; a child grows then only if the
    // group forces expansion.
    float min, preferred, flexible;
  };
  // Padding takes 10 at the left and right and 5 above and below, and spacing puts 10 between
  // neighbours. Three children in a 300-wide row therefore share 300 - 20 - 20 = 260.
  engine::ui::BoxLayoutGroup& box(bool vertical, const std::vector<Child>& sizes,
                                  Vector2 size = {300, 100}) {
    auto& rect = element("Group", size);
    // The cast gives both arms of the conditional a common type; the two group classes do not
    // convert to each other, only to their base.
    engine::ui::BoxLayoutGroup& group =
        vertical
            ? static_cast<engine::ui::BoxLayoutGroup&>(add<engine::ui::VerticalLayoutGroup>(rect))
            : add<engine::ui::HorizontalLayoutGroup>(rect);
    group.setPadding({10, 10, 5, 5});
    group.setSpacing(10);
    const Axis axis = vertical ? Axis::Vertical : Axis::Horizontal;
    for (size_t i = 0; i < sizes.size(); ++i) {
      // The 30 x 20 given here is the item's own size, which shows up in the results only along an
      // axis the group does not control.
      auto& child = element("Item" + std::to_string(i), {30, 20}, &rect.gameObject());
      auto& e = add<LayoutElement>(child);
      // Sizes are asked for along the main axis only. A test that cares about the other axis sets
      // it itself.
      e.setMinSize(axis, sizes[i].min);
      e.setPreferredSize(axis, sizes[i].preferred);
      e.setFlexibleSize(axis, sizes[i].flexible);
      children.push_back(&child);
    }
    return group;
  }
  std::vector<RectTransform*> children;
};

// Rectangles in the group's space (300 x 100 about its centre: x from -150, y from -50).
TEST_F(LayoutTest, ARowSharesItsWidthByMinimumPreferredAndFlexibleSizes) {
  struct Case {
    const char* name;
    float width;
    bool expand;
    Alignment alignment;
    std::vector<Child> sizes;
    // Lefts are measured from the group's left edge, not from its centre as placedRect() reports
    // them.
    std::vector<float> lefts, widths;
  };
  const std::vector<Child> fixed{{20, 50, -1}, {20, 60, -1}, {20, 70, -1}};
  // At 300 wide the children share 260 and prefer 180, leaving 80. Centring moves the row by 40,
  // expansion gives each child 26.667, and a lone flexible child takes it all: 60 + 80 = 140. At
  // 160 they share 120, halfway between the minimum total of 60 and the preferred 180, so each
  // gets half its own range: 20 + (50 - 20) / 2 = 35. At 60 only 20 is left, so they stay at 20
  // each and the last ends at 90, past the edge.
  const Case cases[] = {
      {"room to spare, no flexible child: the row is aligned",
       300,
       false,
       Alignment::UpperLeft,
       fixed,
       {10, 70, 140},
       {50, 60, 70}},
      {"the same, centred",
       300,
       false,
       Alignment::MiddleCenter,
       fixed,
       {50, 110, 180},
       {50, 60, 70}},
      {"room to spare, every child flexible",
       300,
       true,
       Alignment::UpperLeft,
       fixed,
       {10, 96.667f, 193.333f},
       {76.667f, 86.667f, 96.667f}},
      {"only the flexible child grows",
       300,
       false,
       Alignment::UpperLeft,
       {{20, 50, -1}, {20, 60, 2}, {20, 70, -1}},
       {10, 70, 220},
       {50, 140, 70}},
      {"between minimum and preferred",
       160,
       false,
       Alignment::UpperLeft,
       fixed,
       {10, 55, 105},
       {35, 40, 45}},
      {"short of the minimum: minimum sizes overflow",
       60,
       false,
       Alignment::UpperLeft,
       fixed,
       {10, 40, 70},
       {20, 20, 20}},
  };
  for (const Case& c : cases) {
    children.clear();
    auto& group = box(false, c.sizes, {c.width, 100});
    // Without control the group would leave every child at its own width of 30 and the requested
    // sizes would not be tested.
    group.setControlChildSize(Axis::Horizontal, true);
    group.setChildForceExpand(Axis::Horizontal, c.expand);
    group.setChildAlignment(c.alignment);
    update();
    for (size_t i = 0; i < children.size(); ++i) {
      const Rect r = placedRect(*children[i]);
      // Adding half the group's width turns a centre-based x into a distance from the left edge:
      // -150 becomes 0 in a 300-wide group.
      EXPECT_NEAR(r.x + c.width / 2, c.lefts[i], 0.01f) << c.name << ", child " << i;
      EXPECT_NEAR(r.width, c.widths[i], 0.01f) << c.name << ", child " << i;
    }
    // The group goes and a frame passes before the next case builds another one, so cases do not
    // share a canvas with earlier groups.
    group.gameObject().destroy();
    driver.step();
  }
}

TEST_F(LayoutTest, AcrossTheRowChildrenFillOrKeepTheirSizeAndAlign) {
  // Heights in a 100-high row with 5 padding above and below: 90 inside.
  struct Case {
    const char* name;
    // Control decides whether the group sets the child's height at all; expand decides whether a
    // controlled child takes the whole 90 or only what it prefers.
    bool control, expand;
    Alignment alignment;
    float top, height;  // from the group's top edge
  };
  // Aligned low, a 40-high child starts at 100 - 5 - 40 = 55. Centred at its own height of 20, it
  // starts at 5 + (90 - 20) / 2 = 40.
  const Case cases[] = {
      {"controlled and flexible: fills", true, true, Alignment::UpperLeft, 5, 90},
      {"controlled, not flexible: its preferred height", true, false, Alignment::UpperLeft, 5, 40},
      {"controlled, aligned low", true, false, Alignment::LowerLeft, 55, 40},
      {"its own height, centred", false, false, Alignment::MiddleCenter, 40, 20},
  };
  for (const Case& c : cases) {
    children.clear();
    auto& group = box(false, {{0, 50, -1}});
    // box() asked for a size along the row only, so the preferred height is set here. It differs
    // from the item's own 20 so the results tell the two apart.
    children[0]->gameObject().getComponent<LayoutElement>()->setPreferredSize(Axis::Vertical, 40);
    group.setControlChildSize(Axis::Vertical, c.control);
    group.setChildForceExpand(Axis::Vertical, c.expand);
    group.setChildAlignment(c.alignment);
    update();
    const Rect r = placedRect(*children[0]);
    // Since y grows upwards from the centre, the distance from the top edge is 50 minus the
    // child's upper edge.
    EXPECT_NEAR(50 - (r.y + r.height), c.top, 0.01f) << c.name;
    EXPECT_NEAR(r.height, c.height, 0.01f) << c.name;
    group.gameObject().destroy();
    driver.step();
  }
}

TEST_F(LayoutTest, AColumnStacksDownwardsAndReportsItsSizeToAFitter) {
  // The height of 10 is far too small on purpose: the fitter has to replace it with the column's
  // total of 150.
  auto& group = box(true, {{0, 30, -1}, {0, 40, -1}, {0, 50, -1}}, {200, 10});
  group.setControlChildSize(Axis::Vertical, true);
  group.setControlChildSize(Axis::Horizontal, true);
  group.setChildForceExpand(Axis::Vertical, false);
  auto& fitter = group.gameObject().addComponent<engine::ui::ContentSizeFitter>();
  fitter.setFit(Axis::Vertical, engine::ui::ContentSizeFitter::Fit::PreferredSize);
  update();
  const RectTransform& rect = *group.rectTransform();
  EXPECT_NEAR(rect.size().y, 5 + 30 + 10 + 40 + 10 + 50 + 5, 0.01f);
  // Positions are relative to the centre, so the top edge moves when the fitter changes the height
  // and must be taken from the current size.
  const float top = rect.size().y / 2;
  EXPECT_NEAR(top - (placedRect(*children[1]).y + 40), 5 + 30 + 10, 0.01f);
  EXPECT_NEAR(placedRect(*children[2]).width, 180, 0.01f);  // fills across, padding left and right

  // Turned into a row (the palette bar in portrait): side by side, as tall as the tallest.
  group.setMainAxis(Axis::Horizontal);
  // Expansion is turned off along the new main axis too, or the children would spread over the 200
  // width instead of standing 40 + 10 = 50 apart.
  group.setChildForceExpand(Axis::Horizontal, false);
  for (auto* child : children)
    child->gameObject().getComponent<LayoutElement>()->setPreferredSize(Axis::Horizontal, 40);
  // The fitter still follows the preferred height, which is now the tallest child plus padding,
  // 60, rather than the sum of all three.
  update();
  EXPECT_NEAR(placedRect(*children[1]).x - placedRect(*children[0]).x, 50, 0.01f);
  EXPECT_NEAR(rect.size().y, 5 + 50 + 5, 0.01f);
}

TEST_F(LayoutTest, GridFillsRowsFromItsStartCorner) {
  // 12 cards of 100 x 100, 10 apart, in a grid 540 wide: 5 fit across.
  struct Case {
    const char* name;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Constraint constraint;
    int count;
    Axis startAxis;
    int child;
    // Counted from the upper left of the block whichever corner the grid starts from, so the
    // lower-left start expects row 2 for card 0.
    int column, row;
  };
  using C = GridLayoutGroup::Corner;
  using K = GridLayoutGroup::Constraint;
  // Five columns need 5 * 100 + 4 * 10 = 540, exactly the width. Card 11 is then 2 * 5 + 1: row 2,
  // column 1. With three fixed columns, card 5 is 1 * 3 + 2: row 1, column 2. Filled downwards in
  // four rows, card 5 is 1 * 4 + 1: column 1, row 1. The flexible cases carry a count of 2 that
  // does not change the result.
  const Case cases[] = {
      {"the first card, upper left", C::UpperLeft, K::Flexible, 2, Axis::Horizontal, 0, 0, 0},
      {"the last of three rows holds two", C::UpperLeft, K::Flexible, 2, Axis::Horizontal, 11, 1,
       2},
      {"from the upper right the first is rightmost", C::UpperRight, K::Flexible, 2,
       Axis::Horizontal, 0, 4, 0},
      {"from the lower left the first row is the bottom one", C::LowerLeft, K::Flexible, 2,
       Axis::Horizontal, 0, 0, 2},
      {"three fixed columns", C::UpperLeft, K::FixedColumnCount, 3, Axis::Horizontal, 5, 2, 1},
      {"filled column by column, four rows", C::UpperLeft, K::FixedRowCount, 4, Axis::Vertical, 5,
       1, 1},
  };
  for (const Case& c : cases) {
    auto& rect = element("Grid", {540, 400});
    auto& grid = add<GridLayoutGroup>(rect);
    grid.setCellSize({100, 100});
    grid.setSpacing({10, 10});
    grid.setStartCorner(c.corner);
    grid.setConstraint(c.constraint);
    grid.setConstraintCount(c.count);
    grid.setStartAxis(c.startAxis);
    std::vector<RectTransform*> cards;
    for (int i = 0; i < 12; ++i)
      cards.push_back(&element("CardColoring" + std::to_string(i), {1, 1}, &rect.gameObject()));
    update();
    // The block of cells in use sits at the upper left (x from -270, y down from 200).
    const Rect r = placedRect(*cards[size_t(c.child)]);
    // The cards were created 1 x 1, so a width of 100 shows that the grid sets the size as well as
    // the place.
    EXPECT_NEAR(r.width, 100, 0.01f) << c.name;
    // One cell and its gap take 110, so dividing the distance from the edge by 110 gives the
    // column; x = 170 gives 440 / 110 = 4.
    EXPECT_NEAR((r.x + 270) / 110, c.column, 0.01f) << c.name;
    EXPECT_NEAR((200 - (r.y + 100)) / 110, c.row, 0.01f) << c.name;
    rect.gameObject().destroy();
    driver.step();
  }
}

TEST_F(LayoutTest, GridAnswersItsSizeForTheWidthItHas) {
  // The number of rows depends on the width, so the width has to be settled before the fitter can
  // ask for a height.
  auto& rect = element("Grid", {540, 10});
  auto& grid = add<GridLayoutGroup>(rect);
  grid.setCellSize({100, 100});
  grid.setSpacing({10, 10});
  grid.setPadding({8, 8, 8, 8});
  for (int i = 0; i < 12; ++i) element("Card" + std::to_string(i), {1, 1}, &rect.gameObject());
  auto& fitter = add<engine::ui::ContentSizeFitter>(rect);
  fitter.setFit(Axis::Vertical, engine::ui::ContentSizeFitter::Fit::PreferredSize);
  update();
  // 540 - 16 of padding fits 4 columns of 110 (the fifth needs 546): 3 rows.
  EXPECT_NEAR(rect.size().y, 16 + 3 * 110 - 10, 0.01f);
  // The width passed in includes the padding: without taking off the 16, five columns would fit in
  // 540.
  EXPECT_EQ(grid.cellsThatFit(Axis::Horizontal, 540), 4);
  EXPECT_EQ(grid.cellsThatFit(Axis::Horizontal, 50), 1);  // never fewer than one
}

TEST_F(LayoutTest, AspectFitterEnvelopsOrFitsItsParent) {
  using Mode = engine::ui::AspectRatioFitter::Mode;
  struct Case {
    const char* name;
    Mode mode;
    float ratio;
    Rect expected;  // in the 200 x 100 card's space
  };
  // The ratio is width over height. To cover 200 x 100 at 0.5, the width of 200 sets the height to
  // 400; to fit inside at 4, the same width gives a height of 50. The rectangle stays centred on
  // the card in every case.
  const Case cases[] = {
      {"a square picture covers a wide card, cropped top and bottom",
       Mode::EnvelopeParent,
       1,
       {-100, -100, 200, 200}},
      {"a tall picture covers it too", Mode::EnvelopeParent, 0.5f, {-100, -200, 200, 400}},
      {"a square picture fits inside", Mode::FitInParent, 1, {-50, -50, 100, 100}},
      {"a very wide one fits by its width", Mode::FitInParent, 4, {-100, -25, 200, 50}},
  };
  auto& card = element("Card", {200, 100});
  auto& picture = element("RawImage", {10, 10}, &card.gameObject());
  auto& fitter = add<engine::ui::AspectRatioFitter>(picture);
  for (const Case& c : cases) {
    fitter.setMode(c.mode);
    fitter.setAspectRatio(c.ratio);
    update();
    EXPECT_TRUE(rectNear(placedRect(picture), c.expected)) << c.name;
  }
  // The card grows: the picture follows without being told.
  fitter.setMode(Mode::EnvelopeParent);
  fitter.setAspectRatio(1);
  update();
  // Only the parent changes here. Covering 300 x 100 with a square needs 300 x 300.
  card.setSizeDelta({300, 100});
  update();
  EXPECT_TRUE(rectNear(placedRect(picture), {-150, -150, 300, 300}));
}

TEST_F(LayoutTest, ChangesAreLaidOutBeforeTheNextFrameOrAtOnceWhenForced) {
  auto& group = box(false, {{0, 50, -1}, {0, 50, -1}});
  group.setControlChildSize(Axis::Horizontal, true);
  group.setChildForceExpand(Axis::Horizontal, false);
  update();
  // The second child starts after the padding, the first child and the gap: 10 + 50 + 10 = 70.
  EXPECT_NEAR(placedRect(*children[1]).x, -150 + 70, 0.01f);

  struct Step {
    const char* name;
    std::function<void()> change;
    float secondLeft;
  };
  // The steps build on one another, so their order matters: the first child stays at 80 wide after
  // the first step, and each later 100 is 10 + 80 + 10. A child switched off gives up its gap as
  // well as its width, leaving the second one at the padding, 10.
  const Step steps[] = {
      {"an element asks for more",
       [&] {
         children[0]->gameObject().getComponent<LayoutElement>()->setPreferredSize(Axis::Horizontal,
                                                                                   80);
       },
       100},
      {"a child is switched off", [&] { children[0]->gameObject().setActive(false); }, 10},
      {"it comes back", [&] { children[0]->gameObject().setActive(true); }, 100},
      {"a new child goes first",
       [&] {
         // Taken out and put back, the new child ends up behind the other two. The second item
         // therefore keeps its left edge at 100, and the next step reaches the new child as
         // child(2).
         auto& first = element("First", {30, 20}, &group.gameObject());
         first.gameObject().setParent(nullptr);
         first.gameObject().setParent(&group.gameObject());
       },
       100},
      {"it is left out of the layout",
       [&] {
         add<LayoutElement>(*group.gameObject().child(2)->getComponent<RectTransform>())
             .setIgnoreLayout(true);
       },
       100},
  };
  for (const Step& s : steps) {
    s.change();
    // A plain frame is run instead of update(), so the change itself has to mark the layout for
    // rebuilding.
    driver.step();  // the frame's UI update runs before the frame's components
    EXPECT_NEAR(placedRect(*children[1]).x, -150 + s.secondLeft, 0.01f) << s.name;
  }

  children[1]->gameObject().getComponent<LayoutElement>()->setPreferredSize(Axis::Horizontal, 10);
  // No frame runs between the change and the check, so the new width can only come from this call.
  engine::ui::forceRebuildLayoutImmediate(*group.rectTransform());
  EXPECT_NEAR(placedRect(*children[1]).width, 10, 0.01f);
}

TEST_F(LayoutTest, ALabelAsksForItsTextsSize) {
  auto& rect = element("TextMessage", {100, 10});
  auto& label = add<engine::ui::Text>(rect);
  label.setText("Your colouring is saved in the gallery");
  auto& fitter = add<engine::ui::ContentSizeFitter>(rect);
  fitter.setFit(Axis::Vertical, engine::ui::ContentSizeFitter::Fit::PreferredSize);
  fitter.setFit(Axis::Horizontal, engine::ui::ContentSizeFitter::Fit::PreferredSize);
  update();
  // A copy, since the label's size changes below and the one-line size is the measure for the
  // later checks.
  const Vector2 oneLine = rect.size();
  EXPECT_EQ(label.layout().lines.size(), 1u);
  EXPECT_NEAR(oneLine.x, label.layout().width, 0.01f);

  // Held at a third of that width, it wraps and grows downwards.
  fitter.setFit(Axis::Horizontal, engine::ui::ContentSizeFitter::Fit::Unconstrained);
  // The width holds only because the horizontal fit was just released; otherwise the fitter would
  // set it back to the text's full width.
  rect.setSizeDelta({oneLine.x / 3, rect.size().y});
  update();
  const auto lines = label.layout().lines.size();
  // A lower bound rather than an exact count, because lines break between words and may leave room
  // unused.
  EXPECT_GE(lines, 3u);
  EXPECT_NEAR(rect.size().y, oneLine.y * float(lines), 0.01f);

  // A new text is measured again before the next frame.
  label.setText("Saved");
  driver.step();
  // The short text fits one line even at the narrow width, so the height shrinks again as well as
  // grows.
  EXPECT_NEAR(rect.size().y, oneLine.y, 0.01f);
}

TEST_F(LayoutTest, ABestFitLabelShrinksToItsWidthDownToItsSmallestSize) {
  auto& rect = element("TextLabel", {400, 40});
  auto& label = add<engine::ui::Text>(rect);
  label.setText("Herunterladen");
  // Without wrapping, a narrow rectangle can only be met by a smaller font.
  label.setWrap(false);
  label.setFontSize(30);
  label.setMinFontSize(12);
  // Measured at size 30 before best fit is on, so the widths below are fractions of the true full
  // width.
  const float fullWidth = label.preferredSize(Axis::Horizontal);
  label.setBestFit(true);
  update();
  EXPECT_EQ(label.fittedFontSize(), 30.0f) << "room enough: the full size";

  // Narrower than the text: the largest whole size that fits; the label still asks for its
  // full width, and for the height of what it draws.
  rect.setSizeDelta({fullWidth / 2, 40});
  update();
  const float fitted = label.fittedFontSize();
  EXPECT_LT(fitted, 30.0f);
  EXPECT_GT(fitted, 12.0f);
  EXPECT_LE(label.layout().width, fullWidth / 2);
  // Asking for the shrunken width instead would keep the label small: a layout would never offer
  // it the room to grow back.
  EXPECT_EQ(label.preferredSize(Axis::Horizontal), fullWidth);
  EXPECT_EQ(label.preferredSize(Axis::Vertical), label.layout().height);
  label.setBestFit(false);
  // With best fit off, the font size is taken as it is, so one size up shows that the fitted size
  // was the largest whole one. Both settings are restored afterwards for the checks that follow.
  label.setFontSize(fitted + 1);
  EXPECT_GT(label.layout().width, fullWidth / 2) << "a size larger would not fit";
  label.setFontSize(30);
  label.setBestFit(true);

  // Never below the smallest size, even when that overflows; wide again, full size again.
  rect.setSizeDelta({20, 40});
  update();
  EXPECT_EQ(label.fittedFontSize(), 12.0f);
  EXPECT_GT(label.layout().width, 20.0f);
  rect.setSizeDelta({400, 40});
  update();
  EXPECT_EQ(label.fittedFontSize(), 30.0f);

  // A new text is fitted again.
  rect.setSizeDelta({fullWidth, 40});
  update();
  EXPECT_EQ(label.fittedFontSize(), 30.0f);
  label.setText("Herunterladen und teilen");
  update();
  EXPECT_LT(label.fittedFontSize(), 30.0f);
  EXPECT_LE(label.layout().width, fullWidth);

  // Wrapped, the lines keep the size and break instead.
  label.setWrap(true);
  rect.setSizeDelta({fullWidth / 2, 40});
  update();
  // Best fit is still on, yet half the width no longer shrinks the font, because breaking lines
  // now makes the text fit.
  EXPECT_EQ(label.fittedFontSize(), 30.0f);
  EXPECT_GE(label.layout().lines.size(), 2u);
}

// A screen that reads a laid-out size in its first frame, as the gallery sizes its pages.
class ReadsGridWidth : public engine::Component {
 public:
  // Starts at a value no width can have, so a callback that never ran does not pass for a measured
  // size.
  float seen = -1;
  void onFirstFrame() override {
    // Reads the size without asking for a rebuild. The path is looked up from this component's own
    // object, so it must sit on the canvas that holds the grid.
    seen = gameObject().find("Grid/Card0")->getComponent<RectTransform>()->size().x;
  }
};

TEST_F(LayoutTest, ALoadedScenesLayoutIsResolvedBeforeItsFirstFrame) {
  ReadsGridWidth* reader = nullptr;
  driver.loadScene("SceneSelect", [&](engine::Scene&) {
    // The grid is placed under a canvas made for the new scene, not under the fixture's own one.
    auto& canvasHere = engine::ui::createCanvas(engine(), "Canvas");
    auto& rect = element("Grid", {500, 500}, &canvasHere.gameObject());
    add<GridLayoutGroup>(rect).setCellSize({120, 80});
    // Created 1 wide, so the reader would see 1 instead of the cell width of 120 if the grid had
    // not been laid out yet.
    element("Card0", {1, 1}, &rect.gameObject());
    reader = &canvasHere.gameObject().addComponent<ReadsGridWidth>();
  });
  // One frame and no update() beforehand: the layout has to be resolved by the engine's own order
  // of work before onFirstFrame() runs.
  driver.step();
  EXPECT_EQ(reader->seen, 120);
}

}  // namespace
}  // namespace quorvel::testing
