// The trigger step of the frame: which pairs of colliders are told, when, and in what order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/engine_fixture.hpp"
#include "engine/physics2d/collider_2d.hpp"
#include "engine/physics2d/physics_2d.hpp"

namespace {

using engine::CircleCollider2D;
using engine::GameObject;
using engine::PolygonCollider2D;
using engine::TriggerContact;
using engine::Vector2;
using quorvel::testing::EngineTest;

// Writes "name<other" for every contact its object is told of, and "name:frame" every frame.
class ContactLog : public engine::Component {
 public:
  using React = std::function<void(const TriggerContact&)>;
  // Keeps a reference to the trace, which must therefore outlive the component. Logs that share
  // one trace show the order of calls across objects.
  explicit ContactLog(std::vector<std::string>& trace, React react = {})
      : trace_(trace), react_(std::move(react)) {}

 protected:
  void onFrame() override { trace_.push_back(gameObject().name() + ":frame"); }
  void onTriggerContact(const TriggerContact& contact) override {
    // Written before the reaction runs, so a report that switches something off or destroys it
    // still leaves its own line.
    trace_.push_back(gameObject().name() + "<" + contact.other->gameObject().name());
    if (react_) react_(contact);
  }

 private:
  std::vector<std::string>& trace_;
  React react_;
};

std::vector<Vector2> square(float half) {
  return {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
}

// Tells contact lines from frame lines by the "<", so object names in these tests must not contain
// one.
std::vector<std::string> contactLines(const std::vector<std::string>& trace) {
  std::vector<std::string> contacts;
  for (const std::string& line : trace)
    if (line.find('<') != std::string::npos) contacts.push_back(line);
  return contacts;
}

// As a colouring page sets its layers up: regions touch brushes, not each other.
constexpr int kRegions = 1;
constexpr int kBrush = 2;

class TriggerStepTest : public EngineTest {
 protected:
  TriggerStepTest() { engine::Physics2D::of(engine()).ignoreLayerCollision(kRegions, kRegions); }

  // Makes a square region centred on the origin, with sides of twice half. Its z sets its place in
  // the order of reports, and react runs inside the trigger step, after the line is written.
  PolygonCollider2D& region(const std::string& name, float half, float z,
                            ContactLog::React react = {}) {
    GameObject& o = engine().createObject(name);
    o.transform().setLocalPosition({0, 0, z});
    auto& collider = o.addComponent<PolygonCollider2D>();
    collider.layer = kRegions;
    collider.setPoints(square(half));
    o.addComponent<ContactLog>(trace, std::move(react));
    return collider;
  }
  // Makes a brush at z 0, behind regions that are given a negative z, so that in a shared contact
  // the region is told first.
  CircleCollider2D& brush(const std::string& name, Vector2 at, float radius) {
    GameObject& o = engine().createObject(name);
    o.transform().setLocalPosition({at.x, at.y, 0});
    auto& collider = o.addComponent<CircleCollider2D>();
    collider.layer = kBrush;
    collider.setRadius(radius);
    o.addComponent<ContactLog>(trace);
    return collider;
  }
  // The contact lines of the next frame.
  std::vector<std::string> contactsOfNextFrame() {
    trace.clear();
    driver.step();
    return contactLines(trace);
  }
  // Also sets z to 0. That suits a brush, but a region moved this way would lose its depth and
  // with it its place in the order.
  static void moveTo(engine::Component& c, Vector2 at) {
    c.transform().setLocalPosition({at.x, at.y, 0});
  }
};

using Lines = std::vector<std::string>;

// A contact is told when a pair begins to touch, not while it lasts and not when it ends. The test
// takes one pair through touching, parting and touching again, and then through switching off and
// on.
TEST_F(TriggerStepTest, ABeginningReachesBothObjectsOnceBeforeTheFrameCalls) {
  PolygonCollider2D& page = region("page", 1.0f, -0.001f);
  CircleCollider2D& tip = brush("brush", {5, 5}, 0.5f);
  EXPECT_EQ(contactsOfNextFrame(), Lines{});

  // The circle now reaches left to x = 0.9, just past the region's edge at x = 1.
  moveTo(tip, {1.4f, 0});
  trace.clear();
  // Steps by hand instead of calling contactsOfNextFrame, because the frame lines are needed to
  // show that both contacts come first.
  driver.step();
  EXPECT_EQ(trace, (Lines{"page<brush", "brush<page", "page:frame", "brush:frame"}));
  EXPECT_EQ(contactsOfNextFrame(), Lines{}) << "still touching is no new contact";

  moveTo(tip, {5, 5});
  // Parting gives no line, but this step has to run: it is where the pair is seen apart, so that
  // the next touch counts as new.
  EXPECT_EQ(contactsOfNextFrame(), Lines{});
  moveTo(tip, {0, 0});
  EXPECT_EQ(contactsOfNextFrame(), (Lines{"page<brush", "brush<page"})) << "touching again";

  page.enabled = false;
  // Without a step while the region is off, the pair would not be seen to end.
  EXPECT_EQ(contactsOfNextFrame(), Lines{});
  page.enabled = true;
  EXPECT_EQ(contactsOfNextFrame(), (Lines{"page<brush", "brush<page"}))
      << "switched on where it overlaps";
}

TEST_F(TriggerStepTest, NothingTouchesWhenOffInactiveOnIgnoredLayersOrOnOneObject) {
  struct Case {
    const char* what;
    std::function<void(PolygonCollider2D& page, CircleCollider2D& tip)> setUp;
  };
  // Each case changes one thing about a pair that lies on the same spot, after both objects are
  // made and before the first step.
  const Case cases[] = {
      {"brush switched off",
       [](PolygonCollider2D&, CircleCollider2D& tip) { tip.enabled = false; }},
      {"page object inactive",
       [](PolygonCollider2D& page, CircleCollider2D&) { page.gameObject().setActive(false); }},
      {"page being destroyed",
       [](PolygonCollider2D& page, CircleCollider2D&) { page.gameObject().destroy(); }},
      {"layers ignored",
       [](PolygonCollider2D& page, CircleCollider2D& tip) {
         page.layer = 3;
         tip.layer = 5;
         // Named as 5 and 3 although the page has 3 and the brush 5: the order of the two layers
         // must not matter.
         engine::Physics2D::of(page.engine()).ignoreLayerCollision(5, 3);
       }},
      {"both on one object",
       [](PolygonCollider2D& page, CircleCollider2D& tip) {
         // With the brush off, the only pair left is the region and the circle added to the same
         // object. The circle's radius of 3 covers the whole square, so only their shared object
         // keeps them from being told.
         tip.enabled = false;
         page.gameObject().addComponent<CircleCollider2D>().setRadius(3.0f);
       }},
  };
  for (const Case& c : cases) {
    // A new engine per case keeps ignored layers and leftover objects out of the next one.
    quorvel::testing::EngineDriver fresh;
    std::vector<std::string> lines;
    GameObject& pageObject = fresh.engine().createObject("page");
    auto& page = pageObject.addComponent<PolygonCollider2D>();
    page.setPoints(square(1.0f));
    pageObject.addComponent<ContactLog>(lines);
    GameObject& tipObject = fresh.engine().createObject("brush");
    auto& tip = tipObject.addComponent<CircleCollider2D>();
    tipObject.addComponent<ContactLog>(lines);
    c.setUp(page, tip);
    fresh.step();
    EXPECT_EQ(contactLines(lines), (Lines{})) << c.what;
  }
  // Asks the fixture's own engine, which must not have picked up the 5 and 3 ignored in another
  // engine above.
  EXPECT_TRUE(engine::Physics2D::of(engine()).layersTouch(3, 5))
      << "a fresh engine's layers all touch";
}

TEST_F(TriggerStepTest, ContactsOfOneStepComeFrontToBack) {
  // Made in another order than they lie: z decides, the nearest (smallest z) first.
  region("middle", 2.0f, -0.002f);
  region("inner", 1.0f, -0.003f);
  region("outer", 3.0f, -0.001f);
  brush("brush", {0, 0}, 0.25f);
  // Within each pair the nearer collider is told first: the regions have negative z and the brush
  // is at 0.
  EXPECT_EQ(contactsOfNextFrame(), (Lines{"inner<brush", "brush<inner", "middle<brush",
                                          "brush<middle", "outer<brush", "brush<outer"}));

  // At one depth the collider made later lies on top, as later draws cover earlier ones; a layer
  // touches itself unless told otherwise.
  quorvel::testing::EngineDriver fresh;
  std::vector<std::string> lines;
  for (const char* name : {"first", "second"}) {
    GameObject& o = fresh.engine().createObject(name);
    o.addComponent<PolygonCollider2D>().setPoints(square(1.0f));
    o.addComponent<ContactLog>(lines);
  }
  GameObject& behind = fresh.engine().createObject("brush");
  behind.transform().setLocalPosition({0, 0, 1});
  behind.addComponent<CircleCollider2D>();
  fresh.step();
  // Pairs are ordered by their front collider and then by the one behind: second with first,
  // second with brush, first with brush. The brush has no ContactLog, so its own side leaves no
  // line.
  EXPECT_EQ(contactLines(lines),
            (Lines{"second<first", "first<second", "second<brush", "first<brush"}));
}

TEST_F(TriggerStepTest, AReportThatSwitchesTheBrushOffEndsItsOtherContactsOfTheStep) {
  // Declared before the regions because the reaction below captures it by reference. It is set
  // once the brush exists, before the first step can run the reaction.
  CircleCollider2D* tip = nullptr;
  region("outer", 3.0f, -0.001f);
  region("inner", 1.0f, -0.002f, [&](const TriggerContact&) { tip->enabled = false; });
  tip = &brush("brush", {0, 0}, 0.25f);
  // The region inner is nearest and told first. Its reaction switches the brush off, which drops
  // the brush's own side of this pair and the whole pair with outer.
  EXPECT_EQ(contactsOfNextFrame(), (Lines{"inner<brush"}));
  EXPECT_EQ(contactsOfNextFrame(), Lines{});
  tip->enabled = true;
  EXPECT_EQ(contactsOfNextFrame(), (Lines{"inner<brush"})) << "switched on again, it begins again";

  // Destroyed by an earlier report of the step: never told.
  trace.clear();
  // From front to back the regions are now top (-0.0025), inner (-0.002), doomed (-0.0015) and
  // outer (-0.001).
  PolygonCollider2D& doomed = region("doomed", 3.0f, -0.0015f);
  region("top", 1.0f, -0.0025f, [&](const TriggerContact&) { doomed.gameObject().destroy(); });
  tip->enabled = false;
  // A step with the brush off, so that its contacts all begin anew in the next one.
  driver.step();
  tip->enabled = true;
  // The reaction of top leaves both itself and the brush on, so the brush is still told of top.
  // Then inner switches the brush off, and nothing more follows.
  EXPECT_EQ(contactsOfNextFrame(), (Lines{"top<brush", "brush<top", "inner<brush"}));
}

// The outline is given in the object's own space, so position, scale and turn of the parent must
// all reach it before it is compared with the brush.
TEST_F(TriggerStepTest, ShapesLieWhereTheirObjectsPutThemInTheWorld) {
  struct Case {
    const char* what;
    engine::Vector3 parentScale;
    float parentDegrees;
    Vector2 brushAt;
    bool touches;
  };
  // The region is the square -1..1 under a parent at (10, 0); the brush has radius 0.1.
  const Case cases[] = {
      {"plain", {1, 1, 1}, 0, {10.9f, 0}, true},
      {"plain, outside", {1, 1, 1}, 0, {11.2f, 0}, false},
      {"zoomed in", {3, 3, 1}, 0, {12.9f, 0}, true},
      {"zoomed out", {0.5f, 0.5f, 1}, 0, {10.9f, 0}, false},
      {"stretched along x", {3, 1, 1}, 0, {12.9f, 0}, true},
      {"stretched along x, above", {3, 1, 1}, 0, {10, 1.2f}, false},
      {"stretched and turned", {3, 1, 1}, 90, {10, 2.9f}, true},
      {"stretched and turned, beside", {3, 1, 1}, 90, {11.2f, 0}, false},
  };
  for (const Case& c : cases) {
    quorvel::testing::EngineDriver fresh;
    std::vector<std::string> lines;
    GameObject& view = fresh.engine().createObject("view");
    view.transform().setLocalPosition({10, 0, 0});
    view.transform().setLocalScale(c.parentScale);
    view.transform().setLocalRotation(engine::Quaternion::euler(0, 0, c.parentDegrees));
    // As the canvas clones its regions: a z scale of 0.
    GameObject& o = fresh.engine().createObject("region", &view);
    // With no extent in z the full 3D matrix has no inverse, so contacts must be found from the x
    // and y part alone.
    o.transform().setLocalScale({1, 1, 0});
    o.addComponent<PolygonCollider2D>().setPoints(square(1.0f));
    o.addComponent<ContactLog>(lines);
    GameObject& tip = fresh.engine().createObject("brush");
    // Set in world coordinates, the same space as the spans of the region under its parent.
    tip.transform().setPosition({c.brushAt.x, c.brushAt.y, 0});
    tip.addComponent<CircleCollider2D>().setRadius(0.1f);
    fresh.step();
    EXPECT_EQ(!contactLines(lines).empty(), c.touches) << c.what;
  }
}

// Most of the changes are made to the parent or the transform and not to the collider, so the step
// has to notice them by itself and not work with an outline placed earlier.
TEST_F(TriggerStepTest, AMovedParentMovesItsCollidersForTheNextStep) {
  // The page zooms and pans under a brush that comes and goes, as between two taps.
  GameObject& view = engine().createObject("view");
  GameObject& o = engine().createObject("region", &view);
  auto& collider = o.addComponent<PolygonCollider2D>();
  collider.layer = kRegions;
  collider.setPoints(square(1.0f));
  o.addComponent<ContactLog>(trace);
  CircleCollider2D& tip = brush("brush", {2.5f, 0}, 0.1f);
  // The second step, with the brush off, ends the contact; without it a region still under the
  // brush would give no new line at the next tap.
  const auto tapNow = [&] {
    tip.enabled = true;
    const auto lines = contactsOfNextFrame();
    tip.enabled = false;
    driver.step();
    return !lines.empty();
  };
  EXPECT_FALSE(tapNow());
  view.transform().setLocalScale({3, 3, 1});
  // The brush covers x from 2.4 to 2.6. The region ended at 1 and now ends at 3.
  EXPECT_TRUE(tapNow()) << "zoomed in, the region reaches the brush";
  view.transform().setLocalPosition({-5, 0, 0});
  // Shifted by -5 at three times its size, the region spans x from -8 to -2.
  EXPECT_FALSE(tapNow()) << "panned away";
  view.transform().setLocalPosition({0, 0, 0});
  view.transform().setLocalScale({1, 1, 1});
  o.transform().setLocalPosition({2, 0, 0});
  // Back at normal size but 2 to the right, the region spans x from 1 to 3.
  EXPECT_TRUE(tapNow()) << "the region itself moved";
  collider.setPoints(square(0.2f));
  // The smaller outline spans x from 1.8 to 2.2 and stops short of the brush at 2.4.
  EXPECT_FALSE(tapNow()) << "its outline changed";
}

}  // namespace
