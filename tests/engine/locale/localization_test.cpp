// The localisation package over a folder of string tables: locales in the file's order, the
// selected locale's text with the fallback locale behind it, and a missing text shown as its key.
#include "engine/locale/localization.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/engine_fixture.hpp"
#include "common/log_recorder.hpp"

namespace {

namespace fs = std::filesystem;
using engine::locale::Localization;

// Gives each test an empty folder of its own and names it in QUORVEL_STRINGS. A test writes its
// tables with file() first and only then calls package(), so that they are in place when the
// package is initialised.
class LocalizationTest : public quorvel::testing::EngineTest {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders.
    folder = fs::temp_directory_path() / ("quorvel_strings_" + std::to_string(getpid()));
    fs::create_directories(folder);
    setenv("QUORVEL_STRINGS", folder.c_str(), 1);
  }
  void TearDown() override {
    // The variable outlives the test otherwise, and would name a folder that is gone.
    unsetenv("QUORVEL_STRINGS");
    fs::remove_all(folder);
  }
  void file(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }
  Localization& package() {
    Localization& localization = Localization::of(engine());
    localization.initialize();
    return localization;
  }

  fs::path folder;
};

TEST_F(LocalizationTest, TextsOfTheSelectedLocaleWithTheFallbackBehindThem) {
  file("locales.json",
       R"({"fallback": "en", "locales": [{"code": "en", "name": "English"}, {"code": "pt-BR", "name": "Português"}],
          "tables": ["Base"]})");
  file("Base.json", R"({"share": {"en": "Share", "pt-BR": "Compartilhar"}, "close": {"en": "Close"}})");
  Localization& strings = package();
  ASSERT_EQ(strings.availableLocales().size(), 2u);
  EXPECT_EQ(strings.selectedLocale()->code, "en");  // the first locale until one is chosen
  int changes = 0;
  // Added after the first locale was already selected, so the count covers only the change below.
  strings.addSelectedLocaleListener([&] { ++changes; });
  // The number is an index into the available locales: 1 is pt-BR, second in locales.json.
  strings.setSelectedLocale(1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(strings.getString("Base", "share"), "Compartilhar");
  EXPECT_EQ(strings.getString("Base", "close"), "Close");  // the fallback's

  // Three lookups fail below but two lines are logged, one for "missing" in Base and one for
  // "share" in Other; the repeated lookup adds none.
  quorvel::testing::LogRecorder log;
  EXPECT_EQ(strings.getString("Base", "missing"), "missing");
  EXPECT_EQ(strings.getString("Base", "missing"), "missing");
  EXPECT_EQ(strings.getString("Other", "share"), "share");
  ASSERT_EQ(log.lines.size(), 2u);  // once per missing entry
  EXPECT_TRUE(log.contains("Localization: no text for \"missing\" in table \"Base\""));
}

TEST_F(LocalizationTest, AFolderThatCannotBeReadGivesNoLocalesAndKeysForTexts) {
  // Must exist before package(), since the message comes while the package is being set up.
  quorvel::testing::LogRecorder log;
  file("locales.json", "{not json");
  Localization& strings = package();
  // A broken locale file still ends in an initialised package, so lookups answer with their keys
  // instead of failing.
  EXPECT_TRUE(strings.initialized());
  EXPECT_TRUE(strings.availableLocales().empty());
  EXPECT_EQ(strings.selectedLocale(), nullptr);
  EXPECT_EQ(strings.getString("Base", "share"), "share");
  EXPECT_TRUE(log.contains("locales.json\" is not JSON"));
}

}  // namespace
