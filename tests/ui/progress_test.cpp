// The progress indicator: values at once or animated over a second of game time, hiding that
// waits for the animation, and hiding at once.
#include "ui/progress.hpp"

#include <gtest/gtest.h>

#include "engine/ui/ui_fixture.hpp"
#include "ui/widget_look.hpp"

namespace quorvel::testing {
namespace {

using tavo::base::component::Progress;

class ProgressTest : public UiTest {
 protected:
  ProgressTest() {
    // With quarter-second frames the one-second animation takes exactly four steps.
    driver.setFrameSeconds(0.25);
    progress =
        &tavo::base::look::progress(canvas->gameObject(), "Progress", Progress::Type::Radial);
  }
  std::string label() const { return progress->textLabel->text(); }
  float fill() const { return progress->imageForegraund->fillAmount(); }
  bool shown() const { return progress->gameObject().activeSelf(); }
  Progress* progress = nullptr;
};

TEST_F(ProgressTest, FindsItsPartsAndTakesZeroAtOnce) {
  EXPECT_EQ(progress->imageBackground->gameObject().name(), "ImageBackground");
  EXPECT_EQ(progress->imageForegraund->type(), engine::ui::Image::Type::Filled);
  EXPECT_EQ(progress->imageForegraund->fillMethod(), engine::ui::Image::FillMethod::Radial360);
  progress->SetValue(0.0f);
  EXPECT_EQ(fill(), 0.0f);
  EXPECT_EQ(label(), "0%");
}

// Going from 0 to 0.5 adds 0.125 a frame. The label drops the fraction, so 12.5 shows as "12%" and
// 37.5 as "37%".
TEST_F(ProgressTest, AnimatesLinearlyOverOneSecondAndRestartsFromTheFillReached) {
  progress->SetValue(0.5f);
  const std::pair<float, const char*> steps[] = {
      {0.125f, "12%"}, {0.25f, "25%"}, {0.375f, "37%"}, {0.5f, "50%"}};
  for (const auto& [want, text] : steps) {
    driver.step();
    EXPECT_FLOAT_EQ(fill(), want);
    EXPECT_EQ(label(), text);
  }
  progress->SetValue(1.0f);  // from 50 %
  // Half of the new second covers half of the remaining 0.5, giving 0.75; a restart from zero
  // would give 0.5.
  driver.step(2);
  EXPECT_FLOAT_EQ(fill(), 0.75f);
  progress->SetValue(0.0f);  // stops the animation: 0 at once
  EXPECT_EQ(fill(), 0.0f);
  // A further full second shows that the stopped animation no longer writes to the fill.
  driver.step(4);
  EXPECT_EQ(fill(), 0.0f);
}

TEST_F(ProgressTest, HidingWaitsForTheNextAnimationToEnd) {
  // The request is only remembered. Two seconds pass without effect, and it is the end of the
  // animation started by SetValue below that carries it out.
  progress->SetVisible(false);  // no animation runs: it stays
  driver.step(8);
  EXPECT_TRUE(shown());
  progress->SetValue(0.3f);
  // Three frames are 0.75 s, so the animation is still running; the fourth ends it and hides the
  // widget.
  driver.step(3);
  EXPECT_TRUE(shown());
  driver.step();
  EXPECT_FALSE(shown());
  EXPECT_EQ(label(), "30%");
  progress->SetVisible(true);
  EXPECT_TRUE(shown());
}

// Two of four frames bring the fill to 0.5, and it must still be there a second after the widget
// is shown again.
TEST_F(ProgressTest, HideEndsTheAnimationWhereItIs) {
  progress->SetValue(1.0f);
  driver.step(2);
  progress->Hide();
  EXPECT_FALSE(shown());
  progress->SetVisible(true);  // shown again, the animation does not go on
  driver.step(4);
  EXPECT_TRUE(shown());
  EXPECT_FLOAT_EQ(fill(), 0.5f);
}

// No frame is stepped here, so the value has to arrive within the call itself.
TEST_F(ProgressTest, AnInactiveWidgetTakesItsValueAtOnce) {
  progress->gameObject().setActive(false);
  progress->SetValue(0.8f);
  EXPECT_FLOAT_EQ(fill(), 0.8f);
  EXPECT_EQ(label(), "80%");
}

}  // namespace
}  // namespace quorvel::testing
