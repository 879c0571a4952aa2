// On/off buttons alone and in a radio group.
#include <gtest/gtest.h>

#include "ui/widget_look.hpp"
#include "widget_fixture.hpp"

namespace quorvel::testing {
namespace {

using tavo::base::ButtonToggle;
using tavo::base::ButtonToggleSwitch;

class ToggleTest : public WidgetTest {
 protected:
  // Both listeners write into the same trace, so a test can check that the touch is told before
  // the change of state. The name is captured by value because the listeners outlive this call.
  ButtonToggle& toggle(const std::string& name, Vector2 at) {
    auto& t = tavo::base::look::chip(canvas->gameObject(), name, name);
    auto* rect = t.gameObject().getComponent<engine::ui::RectTransform>();
    rect->setSizeDelta({100, 50});
    rect->setAnchoredPosition(at);
    t.SetOnTouchListener(
        [this, name](bool on) { trace.push_back(name + (on ? ":touch on" : ":touch off")); });
    t.onChangeState.addListener(
        [this, name](bool on) { trace.push_back(name + (on ? ":on" : ":off")); });
    return t;
  }
  // This overload hides the base class's tap, so the base version has to be named in full, here
  // and wherever a test taps a plain rectangle.
  void tap(ButtonToggle& t) {
    WidgetTest::tap(*t.gameObject().getComponent<engine::ui::RectTransform>());
  }
  // The states come in the order of GetButtons, which the group test expects to be the order of
  // joining.
  std::vector<bool> states(const ButtonToggleSwitch& group) const {
    std::vector<bool> out;
    for (const ButtonToggle* t : group.GetButtons()) out.push_back(t->IsOn());
    return out;
  }
};

// Each tap leaves two lines, so the trace holds four after two taps and must still hold four after
// SetSwitched.
TEST_F(ToggleTest, AloneItAlternatesAndShowsItsState) {
  ButtonToggle& t = toggle("Sound", {0, 0});
  tap(t);
  EXPECT_TRUE(t.IsOn());
  EXPECT_EQ(t.image->color(), engine::ui::theme::kAccent);
  tap(t);
  EXPECT_FALSE(t.IsOn());
  EXPECT_EQ(t.image->color(), engine::ui::theme::kSurfaceMuted);
  EXPECT_EQ(trace, (std::vector<std::string>{"Sound:touch on", "Sound:on", "Sound:touch off",
                                             "Sound:off"}));
  t.SetSwitched(true);  // shown, not announced
  EXPECT_TRUE(t.IsOn());
  EXPECT_EQ(trace.size(), 4u);
}

// Follows one group through clicks, direct calls and a member leaving, reading the states of all
// members after each change.
TEST_F(ToggleTest, InAGroupAClickSwitchesOnlyItselfOnAndNeverOff) {
  auto& group = canvas->gameObject().addComponent<ButtonToggleSwitch>();
  ButtonToggle* members[5];
  for (int i = 0; i < 5; ++i) {
    // Centres lie 120 apart and the toggles are 100 wide, so a tap can hit only one of them.
    members[i] = &toggle("T" + std::to_string(i), {-300 + 120.0f * float(i), 0});
    members[i]->SetRadioSwitch(&group);
  }
  tap(*members[1]);
  EXPECT_EQ(states(group), (std::vector<bool>{false, true, false, false, false}));
  tap(*members[3]);
  EXPECT_EQ(states(group), (std::vector<bool>{false, false, false, true, false}));
  trace.clear();
  tap(*members[3]);  // on already: stays on, both told again
  EXPECT_EQ(states(group), (std::vector<bool>{false, false, false, true, false}));
  EXPECT_EQ(trace, (std::vector<std::string>{"T3:touch on", "T3:on"}));

  // Valid indexes are 0 to 4. One outside them is ignored and the current choice stays, rather
  // than being cleared.
  group.OnSwitch(5);  // beyond the last member
  EXPECT_EQ(states(group), (std::vector<bool>{false, false, false, true, false}));
  group.OnSwitch(0);
  EXPECT_EQ(states(group), (std::vector<bool>{true, false, false, false, false}));
  // Clearing can leave the group with nothing on, which a click on a member does not do.
  group.clearSwitch();
  EXPECT_EQ(states(group), (std::vector<bool>(5, false)));

  // The two taps below switch it on and off again; inside the group the second tap would have left
  // it on.
  members[2]->SetRadioSwitch(nullptr);  // leaves; alone again it flips
  EXPECT_EQ(group.GetButtons().size(), 4u);
  tap(*members[2]);
  tap(*members[2]);
  EXPECT_FALSE(members[2]->IsOn());
}

// Notes the clips it is asked to play.
class HeardClips : public tavo::base::audio::ISoundEffects {
 public:
  // Only the address is kept and nothing is played, so the test can compare plain strings.
  void PlayOneShot(const tavo::base::audio::AudioClip& clip) override {
    heard.push_back(clip.address);
  }
  std::vector<std::string> heard;
};

TEST_F(ToggleTest, AButtonPlaysItsClickSoundOnlyWhenItTakesTheClick) {
  auto player = std::make_shared<HeardClips>();
  // The test keeps its own pointer to the player so that it can read the heard clips afterwards.
  tavo::base::audio::SoundEffects::Set(engine(), player);
  auto& button = tavo::base::look::button(canvas->gameObject(), "ButtonSave", "Save",
                                          tavo::base::look::ButtonStyle::Filled);
  button.audioClip = tavo::base::audio::AudioClip{"sounds/click.mp3"};
  update();
  auto& rect = *button.gameObject().getComponent<engine::ui::RectTransform>();
  WidgetTest::tap(rect);
  // The same spot is tapped again with the button disabled, so a second entry in the list would
  // mean that the sound ignored the state.
  button.SetEnable(false);
  WidgetTest::tap(rect);
  EXPECT_EQ(player->heard, (std::vector<std::string>{"sounds/click.mp3"}));
}

// Neither listener may run: an empty trace rules out the touch report as well as the change of
// state.
TEST_F(ToggleTest, ADisabledToggleIgnoresClicks) {
  ButtonToggle& t = toggle("Off", {0, 0});
  t.SetEnable(false);
  tap(t);
  EXPECT_FALSE(t.IsOn());
  EXPECT_TRUE(trace.empty());
}

}  // namespace
}  // namespace quorvel::testing
