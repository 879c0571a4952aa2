// The consent service on the stand-in SDK: the decision table from the TCF strings the stand-in
// form writes, read back through SharedPreferences; the listener reached through the main
// thread's queue from the SDK's own thread; the SDK's errors; the settings dialog's entry.
#include <gtest/gtest.h>

#include <thread>

#include "advt/advt_fixture.hpp"
#include "advt/googleump/service_consent_google_ump.hpp"
#include "engine/consent/stand_in_consent_sdk.hpp"
#include "engine/consent/tcf_answer.hpp"
#include "engine/storage/platform_preferences.hpp"
#include "engine/ui/widgets/button.hpp"
#include "parallel/task_thread_main.hpp"

namespace quorvel::testing {
namespace {

using engine::consent::ConsentAnswer;
using tavo::service::consent::ConsentState;
using tavo::service::consent::googleump::ServiceConsentGoogleUMP;

class ServiceConsentTest : public AdvtTest {
 protected:
  ServiceConsentTest() { tavo::base::parallel::TaskThreadMain::Initialize(); }

  std::shared_ptr<engine::consent::StandInConsentSdk> sdk() {
    return std::dynamic_pointer_cast<engine::consent::StandInConsentSdk>(
        engine::consent::ConsentSdk::of(engine()));
  }
  // Frames until the SDK's thread has nothing left, `frames` times over.
  void settle(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      driver.step();
      sdk()->waitForCallbacks();
    }
  }
  void press(const std::string& name) {
    for (auto* button : engine().findComponents<engine::ui::Button>())
      if (button->gameObject().name() == name) button->onClick.invoke();
  }
  ConsentAnswer answerWith(std::initializer_list<int> purposes, bool legitimateInterest) {
    ConsentAnswer answer;
    for (int p : purposes) answer.purposes[size_t(p - 1)] = true;
    answer.legitimateInterest = legitimateInterest;
    return answer;
  }

  ServiceConsentGoogleUMP service;
  std::vector<ConsentState> heard;
  tavo::service::consent::OnConsentUpdate listener = [this](ConsentState s) { heard.push_back(s); };
};

TEST_F(ServiceConsentTest, TheDecisionTableFromTheKeysTheFormWrites) {
  const struct {
    const char* name;
    ConsentAnswer answer;
    ConsentState state;
  } cases[] = {
      {"accept all", ConsentAnswer::acceptAll(), ConsentState::AdsPersonalized},
      {"reject all", ConsentAnswer::rejectAll(), ConsentState::No},
      {"1, 2 without 3", answerWith({1, 2}, false), ConsentState::AdsContextual},
      {"1, 3, 4 and only 10 of 2, 7, 9, 10", answerWith({1, 3, 4, 10}, false),
       ConsentState::AdsPersonalized},
      {"1, 3, 4 on legitimate interest alone", answerWith({1, 3, 4}, true),
       ConsentState::AdsPersonalized},
      {"1, 3, 4 and none of 2, 7, 9, 10", answerWith({1, 3, 4, 5, 6, 8}, false), ConsentState::No},
      {"everything but 1", answerWith({2, 3, 4, 5, 6, 7, 8, 9, 10}, true), ConsentState::No},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(engine::consent::writeTcfKeys(engine::defaultPreferencesPath(),
                                              engine::consent::tcfKeysOf(c.answer)));
    EXPECT_EQ(ServiceConsentGoogleUMP::GetConsentState(), c.state) << c.name;
  }
}

TEST_F(ServiceConsentTest, ShortOrMissingStringsFailTheTests) {
  EXPECT_EQ(ServiceConsentGoogleUMP::GetConsentState(), ConsentState::No);  // no file
  EXPECT_FALSE(ServiceConsentGoogleUMP::HasAttribute(std::string(754, '1'), 755));
  EXPECT_TRUE(ServiceConsentGoogleUMP::HasAttribute(std::string(754, '0') + "1", 755));
  EXPECT_FALSE(
      ServiceConsentGoogleUMP::HasConsentOrLegitimateInterestFor({}, "1111", "1111", true, true));
  EXPECT_TRUE(ServiceConsentGoogleUMP::HasConsentFor({}, "", true));
}

TEST_F(ServiceConsentTest, ARequiredConsentShowsTheFormAndTheAnswerComesAtTheEndOfTheNextFrame) {
  ScopedSetting required("CONSENT_STATUS", "required");
  AdsScreen& screen = openScreen();
  EXPECT_TRUE(service.IsConsentRequired(screen));  // nothing known yet: asked
  std::thread::id heardOn;
  service.ConsentAsk(screen, [&](ConsentState s) {
    heard.push_back(s);
    heardOn = std::this_thread::get_id();
  });
  settle(3);  // the update, then the form's load, each a frame's work and a callback
  ASSERT_NE(engine().findComponents<engine::ui::Button>().size(), 0u);
  press("ButtonManageOptions");
  press("SwitchPurpose3");  // refuse the profiles for personalised ads
  press("ButtonSaveChoices");
  sdk()->waitForCallbacks();  // the dismissal callback queued the answer for the main thread
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(log.contains("loadConsentForm Consent gathered"));
  driver.step();  // the queue's drain takes it and runs it when the frame ends
  EXPECT_EQ(heard, std::vector<ConsentState>{ConsentState::AdsContextual});
  EXPECT_EQ(heardOn, std::this_thread::get_id());
  EXPECT_TRUE(log.contains("ConsentAsk \xD1\x81onsent information update callback."));
  EXPECT_TRUE(log.contains("LoadConsentForm \xD1\x81onsent form load callback."));
  EXPECT_EQ(sdk()->getConsentStatus(), engine::consent::OBTAINED);
  EXPECT_TRUE(service.IsConsentRequired(screen));
}

TEST_F(ServiceConsentTest, NotRequiredGivesPersonalisedWithoutReadingKeysAndHidesThePrivacyEntry) {
  AdsScreen& screen = openScreen();
  service.ConsentAsk(screen, listener);
  settle();
  EXPECT_TRUE(heard.empty());
  driver.step();
  EXPECT_EQ(heard, std::vector<ConsentState>{ConsentState::AdsPersonalized});
  EXPECT_FALSE(log.contains("IABTCF"));  // the preferences file was not read
  EXPECT_FALSE(service.IsConsentRequired(screen));
  tavo::service::consent::ServiceConsent::Set(ServiceConsentGoogleUMP::Get());
  EXPECT_FALSE(tavo::service::consent::ServiceConsent::IsPrivacyEntryShown(screen));

  service.ConsentEdit(screen, listener);  // no form where none is needed
  settle(3);
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(ServiceConsentTest, ObtainedWithoutStoredAnswersGivesNo) {
  ScopedSetting obtained("CONSENT_STATUS", "obtained");
  AdsScreen& screen = openScreen();
  service.ConsentAsk(screen, listener);
  settle(2);
  EXPECT_EQ(heard, std::vector<ConsentState>{ConsentState::No});
}

TEST_F(ServiceConsentTest, AFailedUpdateLogsOneLineAndCallsNobody) {
  ScopedSetting fails("CONSENT_UPDATE_ERROR", "true");
  AdsScreen& screen = openScreen();
  service.ConsentAsk(screen, listener);
  settle(3);
  EXPECT_TRUE(heard.empty());
  int errors = 0;
  for (const auto& line : log.lines)
    errors += line.text.find("consentAsk requestConsentInfoUpdate error: 2 ") != std::string::npos;
  EXPECT_EQ(errors, 1);
}

}  // namespace
}  // namespace quorvel::testing

namespace quorvel::testing {
namespace {

TEST(ServiceConsentTeardownTest, AnEngineThatGoesWithCallbacksUnderWayEndsAtOnce) {
  FreshAppFolder folder;
  ScopedSetting required("CONSENT_STATUS", "required");
  for (int frames = 0; frames < 4; ++frames) {
    EngineDriver driver;
    tavo::base::parallel::TaskThreadMain::Initialize();
    engine::GameObject& object = driver.engine().createObject("Screen");
    auto& screen = object.addComponent<AdsScreen>();
    ServiceConsentGoogleUMP().ConsentAsk(screen, [](ConsentState) {});
    driver.step(frames);  // the engine goes with the update, the form's load or the form pending
  }
}

}  // namespace
}  // namespace quorvel::testing
