// The stand-in consent SDK: the TCF keys of an answer with vendor 755 at its place, written into
// the platform's preferences file beside what it held, the status the settings choose, and its
// callbacks on its own thread.
#include "engine/consent/stand_in_consent_sdk.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <pugixml.hpp>
#include <thread>

#include "common/engine_fixture.hpp"
#include "common/log_recorder.hpp"
#include "engine/consent/tcf_answer.hpp"
#include "engine/storage/file_system.hpp"

namespace quorvel::testing {
namespace {

using namespace engine::consent;

// The settings are environment variables shared by the whole process, so the destructor clears
// them for the next test.
class StandInConsentSdkTest : public EngineTest {
 protected:
  ~StandInConsentSdkTest() override {
    unsetenv("QUORVEL_CONSENT_STATUS");
    unsetenv("QUORVEL_CONSENT_UPDATE_ERROR");
  }
  // Names the preferences file after the running test, so that tests do not write over each
  // other's files. GoogleTest knows the current test only while one runs, so this cannot be called
  // outside a test.
  std::string path() const {
    return ::testing::TempDir() + "quorvel_prefs_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".xml";
  }
  void write(const std::string& text) {
    engine::FileSystem::writeFileAtomically(
        path(), {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
  }
  // Returns the text of the first matching element, or an empty string if there is none. A missing
  // key and an empty value therefore look alike, and a duplicate goes unnoticed.
  std::string stringKey(const pugi::xml_document& doc, const char* name) {
    return doc.select_node(("//string[@name='" + std::string(name) + "']").c_str())
        .node()
        .text()
        .as_string();
  }
  LogRecorder log;
};

TEST_F(StandInConsentSdkTest, AnAnswerBecomesTheTcfStringsWithTheVendorAtItsPlace) {
  const TcfKeys all = tcfKeysOf(ConsentAnswer::acceptAll());
  EXPECT_EQ(all.purposeConsents, "1111111111");
  // The first character stands for purpose 1, so the ones here are purposes 2 and 7 to 10. The
  // others stay 0 for legitimate interest even when everything is accepted.
  EXPECT_EQ(all.purposeLegitimateInterests, "0100001111");
  ASSERT_EQ(all.vendorConsents.size(), 755u);
  // Vendors count from 1 and string positions from 0, which puts vendor 755 at index 754. With a
  // length of 755, a first '1' found there means that it is the last character and no other vendor
  // is set.
  EXPECT_EQ(all.vendorConsents.find('1'), 754u);
  EXPECT_EQ(all.vendorLegitimateInterests.find('1'), 754u);
  const TcfKeys none = tcfKeysOf(ConsentAnswer::rejectAll());
  EXPECT_EQ(none.purposeConsents, "0000000000");
  EXPECT_EQ(none.purposeLegitimateInterests, "0000000000");
  EXPECT_EQ(none.vendorConsents.find('1'), std::string::npos);
  EXPECT_EQ(none.vendorLegitimateInterests.find('1'), std::string::npos);
}

TEST_F(StandInConsentSdkTest, TheKeysJoinWhatThePreferencesFileHeldAndReplaceTheirOldValues) {
  // The file starts with a key that has nothing to do with consent and an old value for one that
  // will be written.
  write(
      "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n"
      "<string name=\"other\">kept</string>\n<string "
      "name=\"IABTCF_PurposeConsents\">0</string>\n</map>\n");
  ASSERT_TRUE(writeTcfKeys(path(), tcfKeysOf(ConsentAnswer::acceptAll())));
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(path().c_str()));
  EXPECT_EQ(stringKey(doc, "other"), "kept");
  EXPECT_EQ(stringKey(doc, "IABTCF_PurposeConsents"), "1111111111");
  // Counting the elements shows that the old one was replaced. A new element appended after it
  // would leave two.
  EXPECT_EQ(doc.select_nodes("//string[@name='IABTCF_PurposeConsents']").size(), 1u);
  // Integers in this file keep their value in an attribute and not in the element's text, so
  // stringKey() cannot read them.
  EXPECT_EQ(doc.select_node("//int[@name='IABTCF_gdprApplies']").node().attribute("value").as_int(),
            1);
  EXPECT_TRUE(hasStoredAnswer(path()));

  // Contents that cannot be parsed must not block the answer: the write logs them, still succeeds
  // and leaves a readable file.
  write("not xml at all");
  ASSERT_TRUE(writeTcfKeys(path(), tcfKeysOf(ConsentAnswer::rejectAll())));
  EXPECT_TRUE(log.contains("is not XML"));
  // Loading into the same document discards the tree read before, so the check sees only the new
  // file.
  ASSERT_TRUE(doc.load_file(path().c_str()));
  EXPECT_EQ(stringKey(doc, "IABTCF_PurposeConsents"), "0000000000");
}

TEST_F(StandInConsentSdkTest, TheStatusComesFromTheSettingsWithAnUpdateOnTheSdksThread) {
  const struct {
    const char* setting;
    int status;
  } cases[] = {{"not_required", NOT_REQUIRED},
               {"required", REQUIRED},
               {"obtained", OBTAINED},
               {"maybe", NOT_REQUIRED}};
  // Every round sets the variable before it creates a fresh SDK, so no status is carried over from
  // the round before. The unknown word "maybe" falls back to NOT_REQUIRED.
  for (const auto& c : cases) {
    setenv("QUORVEL_CONSENT_STATUS", c.setting, 1);
    auto sdk = StandInConsentSdk::create(engine(), path());
    // The setting shows only after an update; until then the status is unknown.
    EXPECT_EQ(sdk->getConsentStatus(), UNKNOWN);
    std::thread::id calledOn;
    bool called = false;
    // The callback writes to this round's locals from another thread. They may be read, or go out
    // of scope, only after waitForCallbacks() has returned.
    sdk->requestConsentInfoUpdate([&](std::optional<FormError> error) {
      EXPECT_FALSE(error);
      calledOn = std::this_thread::get_id();
      called = true;
    });
    driver.step();
    sdk->waitForCallbacks();
    ASSERT_TRUE(called) << c.setting;
    EXPECT_NE(calledOn, std::this_thread::get_id());
    EXPECT_EQ(sdk->getConsentStatus(), c.status) << c.setting;
    // A form is on offer both while consent is required and after it was obtained, so an answer
    // can still be changed.
    EXPECT_EQ(sdk->isConsentFormAvailable(), c.status != NOT_REQUIRED) << c.setting;
  }
  EXPECT_TRUE(log.contains("consent_status \"maybe\""));
}

TEST_F(StandInConsentSdkTest, AFailingUpdateReportsANetworkErrorAndKeepsTheStatus) {
  setenv("QUORVEL_CONSENT_UPDATE_ERROR", "true", 1);
  auto sdk = StandInConsentSdk::create(engine(), path());
  std::optional<FormError> got;
  sdk->requestConsentInfoUpdate([&](std::optional<FormError> error) { got = error; });
  driver.step();
  sdk->waitForCallbacks();
  // The error is dereferenced next, so the test stops here if the callback brought none or never
  // came.
  ASSERT_TRUE(got);
  EXPECT_EQ(got->errorCode, StandInConsentSdk::kNetworkError);
  // The failed update leaves the status as it was before the request, which for a new SDK is
  // unknown.
  EXPECT_EQ(sdk->getConsentStatus(), UNKNOWN);
}

}  // namespace
}  // namespace quorvel::testing
