// Templates built in code and cloned: names, and references inside a clone.
#include <gtest/gtest.h>

#include "common/log_recorder.hpp"
#include "engine/ui/animation_curve.hpp"
#include "engine/ui/graphics/text.hpp"
#include "engine/ui/templates.hpp"
#include "engine/ui/ui_fixture.hpp"
#include "engine/ui/widgets/button.hpp"

namespace quorvel::testing {
namespace {

using engine::GameObject;
using engine::ui::Templates;

// The dialog holds two kinds of inner reference, a button's target graphic and a weak reference
// captured by a listener, so that a clone can be checked for pointing at its own parts.
class TemplateTest : public UiTest {
 protected:
  // A dialog whose button's listener writes into its own title.
  void defineDialog() {
    Templates::of(engine()).define("AlertDialog", [this](GameObject& root) {
      root.addComponent<engine::ui::RectTransform>().setSizeDelta({700, 1000});
      auto& back = element("ImageBack", {700, 1000}, &root);
      auto& title = add<engine::ui::Text>(element("TextTitle", {600, 100}, &back.gameObject()));
      auto& button =
          add<engine::ui::Button>(element("ButtonPositive", {200, 120}, &back.gameObject()));
      button.setTargetGraphic(&title);
      // The title is held weakly and looked up at each click, so a click after the title is gone
      // does nothing. In a clone the captured reference has to lead to the clone's title.
      button.onClick.addListener([ref = title.weak<engine::ui::Text>()] {
        if (auto* t = ref.get()) t->setText("clicked");
      });
    });
  }
};

TEST_F(TemplateTest, ACloneIsNamedByItsNumberAmongLiveSiblings) {
  Templates::of(engine()).define("CardColoring", [this](GameObject& root) {
    root.addComponent<engine::ui::RectTransform>();
    element("ImageLoad", {10, 10}, &root);
  });
  GameObject& grid = canvas->gameObject();
  auto make = [&] { return Templates::of(engine()).instantiate("CardColoring", &grid)->name(); };
  EXPECT_EQ(make(), "CardColoring0");
  EXPECT_EQ(make(), "CardColoring1");
  EXPECT_EQ(make(), "CardColoring2");
  // destroy() takes effect at the end of a step, so the object is still a child when the next
  // clone is named. Live are then 0 and 2: a count of 2 would give a name already taken, so the
  // clone becomes 3. After the step 0, 2 and 3 are live, 3 is taken too, and the result is 4.
  grid.findChild("CardColoring1")->destroy();
  EXPECT_EQ(make(), "CardColoring3");  // the one going is not counted, and no name is taken twice
  driver.step();
  EXPECT_EQ(make(), "CardColoring4");
  // Counting upwards reaches every child only because destroy() leaves the list alone until the
  // next step; removal at once would shift the children and skip some.
  for (size_t i = 0; i < grid.childCount(); ++i) grid.child(i)->destroy();
  driver.step();
  EXPECT_EQ(make(), "CardColoring0");  // a refilled grid counts from 0 again
  EXPECT_NE(grid.find("CardColoring0/ImageLoad"), nullptr);
}

TEST_F(TemplateTest, ReferencesInsideACloneAreItsOwn) {
  defineDialog();
  GameObject* dialog = Templates::of(engine()).instantiate("AlertDialog", &canvas->gameObject());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->name(), "AlertDialog0");
  auto* title = dialog->find("ImageBack/TextTitle")->getComponent<engine::ui::Text>();
  auto* button = dialog->find("ImageBack/ButtonPositive")->getComponent<engine::ui::Button>();
  EXPECT_EQ(button->targetGraphic(), title);
  engine::ui::PointerEventData click;
  // The handler is called directly, so no pointer position or hit test is involved.
  button->onPointerClick(click);
  EXPECT_EQ(title->text(), "clicked");
  GameObject* original = Templates::of(engine()).get("AlertDialog");
  // Had the clone's listener kept the template's reference, the click would have changed this text
  // instead of the clone's.
  EXPECT_EQ(original->find("ImageBack/TextTitle")->getComponent<engine::ui::Text>()->text(), "");
  // The template itself never runs: it sits below an inactive holder.
  EXPECT_FALSE(original->activeInHierarchy());
  EXPECT_TRUE(original->isPersistent());
}

TEST_F(TemplateTest, UnknownAndDoubleDefinitionsAreRefused) {
  LogRecorder log;
  EXPECT_EQ(Templates::of(engine()).instantiate("Nothing", nullptr), nullptr);
  EXPECT_TRUE(log.contains("no template \"Nothing\""));
  // The first definition has to be in place for the second, with the same name, to be refused.
  defineDialog();
  Templates::of(engine()).define("AlertDialog", [](GameObject&) {});
  EXPECT_TRUE(log.contains("defined already"));
}

// A key is time, value, incoming tangent and outgoing tangent, and the curve between two keys is a
// cubic through both. Flat tangents from 0 to 1 give 3t² - 2t³, so at 0.1 the value is 0.03 -
// 0.002 = 0.028. An infinite tangent holds the earlier value up to the next key.
TEST(AnimationCurveTest, KeysWithTangentsAreReadAnywhere) {
  using engine::ui::AnimationCurve;
  struct Case {
    const char* name;
    AnimationCurve curve;
    float time, expected;
  };
  const Case cases[] = {
      {"linear, halfway", AnimationCurve::linear(0, 0, 1, 1), 0.5f, 0.5f},
      {"linear, before the start holds", AnimationCurve::linear(0, 0, 1, 1), -3, 0},
      {"linear, after the end holds", AnimationCurve::linear(0, 0, 1, 1), 2, 1},
      {"ease in and out, halfway", AnimationCurve::easeInOut(0, 0, 1, 1), 0.5f, 0.5f},
      {"ease in and out starts slowly", AnimationCurve::easeInOut(0, 0, 1, 1), 0.1f, 0.028f},
      {"three keys", AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}), 0.5f, 1},
      {"an infinite tangent steps", AnimationCurve({{0, 2, 0, INFINITY}, {1, 5, 0, 0}}), 0.99f, 2},
      {"no keys reads 0", AnimationCurve(), 0.3f, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve.evaluate(c.time), c.expected, 0.001f) << c.name;
  AnimationCurve added;
  added.addKey({1, 1, 0, 0});
  added.addKey({0, 0, 0, 0});  // keys stay in time order
  EXPECT_NEAR(added.evaluate(0.5f), 0.5f, 0.001f);
  // Steep tangents must bend the curve off the straight line: at 0.25 the cubic gives 0.156 + 4 *
  // 0.141 - 4 * 0.047 = 0.53, where a line would give 0.25.
  AnimationCurve overshoot({{0, 0, 0, 4}, {1, 1, 4, 0}});
  EXPECT_GT(overshoot.evaluate(0.25f), 0.5f);
}

}  // namespace
}  // namespace quorvel::testing
