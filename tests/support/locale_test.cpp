// The game's language: the locale chosen at start from the device's language or the code the
// application set, the substring match of codes, the log lines, and labels that follow.
#include "support/locale/locale.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/engine_fixture.hpp"
#include "common/log_recorder.hpp"
#include "engine/locale/localization.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphics/text.hpp"
#include "engine/ui/ui_objects.hpp"
#include "recording_bridge.hpp"
#include "support/locale/localize_text.hpp"

namespace {

namespace fs = std::filesystem;
using engine::SystemLanguage;
using tavo::base::locale::Locale;

// Gives each test its own string tables: five locales and one key, "hello", written to a temporary
// folder that QUORVEL_STRINGS points to. The process id in the folder's name keeps test processes
// running side by side from overwriting each other's files.
class LocaleTest : public quorvel::testing::EngineTest {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("quorvel_locale_" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "locales.json") << R"({"fallback": "en", "tables": ["T"], "locales": [
        {"code": "en", "name": "English"}, {"code": "ja", "name": "日本語"},
        {"code": "pt-BR", "name": "Português"}, {"code": "ru", "name": "Русский"},
        {"code": "de", "name": "Deutsch"}]})";
    std::ofstream(folder / "T.json") << R"({"hello": {"en": "Hello", "ja": "こんにちは",
        "pt-BR": "Olá", "ru": "Привет", "de": "Hallo"}})";
    setenv("QUORVEL_STRINGS", folder.c_str(), 1);
  }
  void TearDown() override {
    // The environment belongs to the whole process, so a variable left set would send later tests
    // to a folder that no longer exists.
    unsetenv("QUORVEL_STRINGS");
    fs::remove_all(folder);
  }
  // Code of the locale now selected, or an empty string when there is none, so a test can compare
  // without checking for null.
  std::string selected() {
    const auto* locale = engine::locale::Localization::of(engine()).selectedLocale();
    return locale ? locale->code : "";
  }

  fs::path folder;
};

TEST_F(LocaleTest, TheStartChoosesTheLocaleOfTheDeviceOrOfTheChosenCode) {
  const struct {
    SystemLanguage device;
    const char* codeIso;
    const char* selected;
  } cases[] = {
      {SystemLanguage::Japanese, "", "ja"},
      {SystemLanguage::Portuguese, "", "pt-BR"},          // "pt" is part of "pt-BR"
      {SystemLanguage::ChineseSimplified, "", "en"},      // beyond the table: "en" is tried
      {SystemLanguage::Korean, "", "en"},                 // no Korean: the default stays
      {SystemLanguage::Unknown, "", "en"},
      {SystemLanguage::German, "ru", "ru"},               // the application's code wins
  };
  for (const auto& c : cases) {
    // A new engine for each case keeps the selection made in one from deciding the next, which
    // matters most where the default is expected to stay.
    quorvel::testing::EngineDriver fresh;
    fresh.platform().language = c.device;
    // Set in every case, even to the empty string, and before setLocale(): a code that is not
    // empty takes precedence over the device's language, as German with "ru" giving "ru" shows.
    Locale::codeIso() = c.codeIso;
    Locale::setLocale();
    const auto* locale = engine::locale::Localization::of(fresh.engine()).selectedLocale();
    EXPECT_EQ(locale ? locale->code : "", c.selected) << engine::systemLanguageName(c.device);
  }
}

TEST_F(LocaleTest, StartLogsTheLanguagesAndTheChoice) {
  driver.platform().language = SystemLanguage::German;
  // The recorder has to exist before setLocale() runs, or the lines logged during the choice would
  // be missed.
  quorvel::testing::LogRecorder log;
  Locale::setLocale();
  EXPECT_TRUE(log.contains("Locale lenguage: German, systemLanguage: German"));
  EXPECT_TRUE(log.contains("Locale set SelectedLocale: de"));
  EXPECT_EQ(Locale::getString("T", "hello"), "Hallo");
  EXPECT_EQ(Locale::GetLocalCode(), "de");

  // Setting a code both stores it and switches the selection at once; the Japanese text comes back
  // without another setLocale().
  Locale::setLocaleCode("ja");
  EXPECT_TRUE(log.contains("Locale set code: ja"));
  EXPECT_EQ(Locale::codeIso(), "ja");
  EXPECT_EQ(Locale::getString("T", "hello"), "こんにちは");

  Locale::setSelectedLocale("");  // the empty code is part of every code: the first locale
  EXPECT_EQ(selected(), "en");
  Locale::setSelectedLocale("zz");  // no match: the selection stays, nothing logged
  EXPECT_EQ(selected(), "en");
  EXPECT_FALSE(log.contains("Locale set SelectedLocale: zz"));

  // After the calls above, another object that receives the component is marked for destruction,
  // so a second Locale does not stay in the scene.
  engine::GameObject& second = engine().createObject("Locale");
  second.addComponent<Locale>();
  EXPECT_TRUE(second.isDestroying());
}

TEST_F(LocaleTest, SystemLanguageCodesFollowTheTable) {
  const struct {
    SystemLanguage language;
    const char* code;
  } cases[] = {{SystemLanguage::Afrikaans, "af"},      {SystemLanguage::Basque, "eu"},
               {SystemLanguage::Chinese, "zh"},        {SystemLanguage::SerboCroatian, "sr"},
               {SystemLanguage::Vietnamese, "vi"},     {SystemLanguage::ChineseTraditional, "en"},
               {SystemLanguage::Unknown, "en"}};
  // No locale is selected here and most of these codes are not in locales.json: GetLocalCode()
  // goes by the device's language alone. It must read that language anew on each call, since one
  // driver serves all the cases.
  for (const auto& c : cases) {
    driver.platform().language = c.language;
    EXPECT_EQ(Locale::GetLocalCode(), c.code) << engine::systemLanguageName(c.language);
  }
}

TEST_F(LocaleTest, OnAndroidTheDefaultLocaleOfThePlatformNamesTheLanguage) {
  driver.platform().platformId = engine::PlatformId::Android;
  driver.platform().language = SystemLanguage::German;
  auto bridge = std::make_unique<quorvel::testing::RecordingBridge>();
  // Taken before the move, because install() receives the pointer and the test still has to set
  // answers and read the recorded calls.
  auto& android = *bridge;
  engine::android::AndroidBridge::install(engine(), std::move(bridge));
  // The object gets id 9, which the bridge writes as "#9"; that is why the next answer is keyed
  // "#9.getLanguage".
  android.answers["java.util.Locale.getDefault"] =
      engine::android::JavaValue(std::make_shared<quorvel::testing::RecordingBridge::Object>(9, "java.util.Locale"));
  // Replaces the answer and asks again, so a language remembered from an earlier call would make
  // the following checks fail.
  const auto language = [&](const std::string& code) {
    android.answers["#9.getLanguage"] = code;
    return Locale::GetLanguage();
  };
  EXPECT_EQ(language("tr"), SystemLanguage::Turkish);
  EXPECT_EQ(language("ja"), SystemLanguage::Japanese);
  EXPECT_EQ(language("pl"), SystemLanguage::German);  // not one of the nine: the system's
  EXPECT_EQ(android.calls.front(), "java.util.Locale.getDefault() -> #9");

  quorvel::testing::LogRecorder log;
  // The bridge looks at this list before its answers, so getDefault now throws although an answer
  // for it is still set. GetLanguage() must log the exception and fall back to the system's
  // German.
  android.failing = {"java.util.Locale.getDefault"};
  EXPECT_EQ(Locale::GetLanguage(), SystemLanguage::German);
  EXPECT_TRUE(log.contains("EXCEPTION: java.lang.RuntimeException in java.util.Locale.getDefault"));
}

TEST_F(LocaleTest, ALabelFollowsTheSelectedLocale) {
  driver.platform().language = SystemLanguage::Russian;
  engine::ui::Canvas& canvas = engine::ui::createCanvas(engine(), "Canvas");
  auto& text = engine::ui::createUiObject(engine(), "Title", &canvas.gameObject())
                   .gameObject()
                   .addComponent<engine::ui::Text>();
  // Bind fills the label at once and passes the text through the function on each later change
  // too, so the "!" has to survive both switches below without binding again.
  tavo::base::locale::LocalizeText::Bind(text, "T", "hello", [](const std::string& s) { return s + "!"; });
  EXPECT_EQ(text.text(), "Hello!");  // before the language is chosen
  Locale::setLocale();
  EXPECT_EQ(text.text(), "Привет!");
  Locale::setSelectedLocale("pt");
  EXPECT_EQ(text.text(), "Olá!");
}

}  // namespace
