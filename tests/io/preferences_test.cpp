/*
 * Reads Android-style preference XML through SharedPreferences and keeps scores and values through
 * Prefs, checking what each gives back. SharedPreferences is built either from XML text or from a
 * file found under the app folder, and every lookup carries the default to return when nothing
 * usable is found. Prefs answers through callbacks and writes to StoredSettings, so the tests drop
 * the settings instance to see what really reached the disk. The installed Prefs service is shared
 * by the whole process, and a test that replaces it has to put it back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "engine/storage/stored_settings.hpp"
#include "io/prefs.hpp"
#include "io/shared_preferences.hpp"
#include "io_fixture.hpp"

namespace tavo::base::io {
namespace {

using quorvel::testing::IoTest;
using PreferencesTest = IoTest;

// Holds one element of each awkward kind: an <int> beside the strings, a number padded with
// spaces, names with both sorts of quote, and a value with markup inside it.
constexpr const char* kConsentFile = R"(<?xml version='1.0' encoding='utf-8' standalone='yes' ?>
<map>
    <int name="IABTCF_gdprApplies" value="1" />
    <string name="IABTCF_PurposeConsents">1101</string>
    <string name="count"> 42 </string>
    <string name="it's">quoted '</string>
    <string name="say &quot;hi&quot;">double</string>
    <string name="nested">a<b>c</b>d</string>
</map>
)";

TEST_F(PreferencesTest, ReadsStringElementsByNameAndDefaultsOtherwise) {
  SharedPreferences prefs(kConsentFile);
  EXPECT_EQ(prefs.GetString("IABTCF_PurposeConsents", "def"), "1101");
  EXPECT_EQ(prefs.GetString("IABTCF_VendorConsents", "def"), "def");
  EXPECT_EQ(prefs.GetInt("IABTCF_gdprApplies", 0), 0);  // an <int> element is not looked at
  // The spaces around 42 in the file do not stop it from being read as a number.
  EXPECT_EQ(prefs.GetInt("count", 0), 42);
  EXPECT_EQ(prefs.GetInt("IABTCF_PurposeConsents", -1), 1101);
  // The text of "nested" is not a number, so GetInt falls back to its default, while GetString
  // joins the text inside and around <b> into "acd".
  EXPECT_EQ(prefs.GetInt("nested", -1), -1);
  EXPECT_EQ(prefs.GetString("nested", ""), "acd");
}

TEST_F(PreferencesTest, AKeyWithQuotesIsMatchedLiterallyAndCannotChangeTheQuery) {
  SharedPreferences prefs(kConsentFile);
  EXPECT_EQ(prefs.GetString("it's", "def"), "quoted '");
  EXPECT_EQ(prefs.GetString("say \"hi\"", "def"), "double");
  // Each of these would match some element if it were pasted into a query as syntax; as plain
  // names they match none.
  for (const char* hostile : {"x' or '1'='1", "x\"] | //string[\"", "' or name()='string", "*"})
    EXPECT_EQ(prefs.GetString(hostile, "def"), "def") << hostile;
}

TEST_F(PreferencesTest, MissingOrDamagedFilesGiveTheDefaults) {
  // The third text has a complete element named "a", yet the missing </map> makes the whole
  // document count as damaged.
  for (const char* text : {"", "not xml <", "<map><string name=\"a\">1</map>"}) {
    SharedPreferences prefs(text);
    EXPECT_EQ(prefs.GetString("a", "def"), "def") << text;
    EXPECT_EQ(prefs.GetInt("a", 9), 9) << text;
  }
  EXPECT_EQ(
      SharedPreferences::GetDefaultSharedPreferences().GetString("IABTCF_PurposeConsents", "def"),
      "def");
}

TEST_F(PreferencesTest, TheDefaultFileLivesUnderTheAppFolderOnTheDesktop) {
  const std::string path = SharedPreferences::DefaultSharedPreferencesPath();
  EXPECT_EQ(path, home.file("org.tavo.game.coloring.quorvel/shared_prefs/"
                            "org.tavo.game.coloring.quorvel_preferences.xml"));
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  writeText(path, kConsentFile);
  EXPECT_EQ(
      SharedPreferences::GetDefaultSharedPreferences().GetString("IABTCF_PurposeConsents", "def"),
      "1101");
  EXPECT_TRUE(log.contains("SharedPreferences " + path));

  writeText(home.file("other.xml"), kConsentFile);
  EXPECT_EQ(SharedPreferences::GetSharedPreferences("other.xml").GetInt("count", 0),
            0);  // before init: no root
  // Even with no folders to create, init sets the root that the relative name is resolved against.
  Storage::Get().init({}, {});
  EXPECT_EQ(SharedPreferences::GetSharedPreferences("other.xml").GetInt("count", 0), 42);
}

TEST_F(PreferencesTest, AScoreBeyondTheIntegerRangeStaysAtItsEnd) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  struct Case {
    int32_t stored, added, sum;
  };
  // The first four sums leave the 32-bit range and stop at its end, such as kMax - 1 + 5 giving
  // kMax. The last, kMax + kMin, is -1 and fits, so it must come through unclamped.
  for (const Case& c : {Case{kMax - 1, 5, kMax}, Case{kMax, kMax, kMax}, Case{kMin + 1, -5, kMin},
                        Case{kMin, kMin, kMin}, Case{kMax, kMin, -1}}) {
    Prefs::Get().setScore(c.stored);
    int32_t answered = 0;
    // The answer is read on the next line, so addScore has to call back before it returns.
    Prefs::Get().addScore(c.added, [&](int32_t score) { answered = score; });
    EXPECT_EQ(answered, c.sum) << c.stored << " + " << c.added;
  }
}

TEST_F(PreferencesTest, PrefsKeepsScoresAndValuesOnTheDiskAtOnce) {
  IPrefs& prefs = Prefs::Get();
  prefs.setScore(4);
  int32_t answered = 0;
  prefs.addScore(3, [&](int32_t score) { answered = score; });
  EXPECT_EQ(answered, 7);
  prefs.setValue("name", std::string("Ann"));
  prefs.setValue("level", 12);

  // From here a value can only come from the file, which shows that the setters wrote it without a
  // separate save call.
  engine::StoredSettings::resetInstance();  // what is on the disk
  prefs.getScore(-1, [&](int32_t score) { answered = score; });
  EXPECT_EQ(answered, 7);
  std::string text;
  prefs.getValue("name", std::string("def"), [&](const std::string& v) { text = v; });
  EXPECT_EQ(text, "Ann");
  // text still holds "Ann" here, so seeing "def" also proves that the callback ran for a missing
  // key.
  prefs.getValue("missing", std::string("def"), [&](const std::string& v) { text = v; });
  EXPECT_EQ(text, "def");
  prefs.getValue("level", 0, [&](int32_t v) { answered = v; });
  EXPECT_EQ(answered, 12);
  EXPECT_TRUE(log.contains("Prefs getValue key: level"));
  bool has = false;
  prefs.checkKey("level", [&](bool h) { has = h; });
  EXPECT_TRUE(has);
  prefs.checkKey("none", [&](bool h) { has = h; });
  EXPECT_FALSE(has);
  EXPECT_TRUE(log.contains("Prefs checkKey key: none"));
}

TEST_F(PreferencesTest, AnotherServiceCanBeInstalled) {
  // Overrides the score reading alone; the rest is inherited from Prefs.
  struct Fixed : Prefs {
    void getScore(int32_t, std::function<void(int32_t)> action) override { action(99); }
  };
  Prefs::set(std::make_unique<Fixed>());
  int32_t answered = 0;
  Prefs::Get().getScore(0, [&](int32_t s) { answered = s; });
  EXPECT_EQ(answered, 99);
  // A null service brings the normal one back, which again answers with the caller's default of 5
  // as no score is stored.
  Prefs::set(nullptr);
  Prefs::Get().getScore(5, [&](int32_t s) { answered = s; });
  EXPECT_EQ(answered, 5);
}

}  // namespace
}  // namespace tavo::base::io
