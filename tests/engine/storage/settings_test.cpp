/*
 * Checks two kinds of settings kept in the application folder: values the program stores and saves
 * itself, and values looked up in the environment, a settings file and built-in defaults. Each
 * test works in a FreshAppFolder and writes any damaged or prepared file before the lookup that
 * should meet it. Faulty files must lead to a log entry and usable defaults, not to an exception.
 */
#include <gtest/gtest.h>


#include "common/log_recorder.hpp"
#include "common/text_file.hpp"
#include "engine/storage/app_folder.hpp"
#include "engine/storage/app_settings.hpp"
#include "engine/storage/stored_settings.hpp"
#include "io/fresh_app_folder.hpp"

namespace engine {
namespace {

using quorvel::testing::writeText;

TEST(StoredSettings, KeepsIntsAndTextsAcrossASaveAndAFreshLoad) {
  quorvel::testing::FreshAppFolder home;
  StoredSettings& store = StoredSettings::Get();
  EXPECT_FALSE(store.hasKey("score"));
  store.setInt("score", 7);
  store.setString("name", "a \"quoted\" é");
  // An empty text is still a stored value, so hasKey finds it after the reload.
  store.setString("forceSave", "");
  ASSERT_TRUE(store.save());

  // Drops the instance in memory, so that the next Get() has to read the file; otherwise the
  // values could come from the old object.
  StoredSettings::resetInstance();
  StoredSettings& again = StoredSettings::Get();
  EXPECT_EQ(again.getInt("score", -1), 7);
  EXPECT_EQ(again.getString("name"), "a \"quoted\" é");
  EXPECT_TRUE(again.hasKey("forceSave"));
  // The other kind of value, or no value, gives the default.
  EXPECT_EQ(again.getInt("name", -1), -1);
  EXPECT_EQ(again.getString("score", "d"), "d");
  EXPECT_EQ(again.getInt("missing", 3), 3);
}

TEST(StoredSettings, ADamagedOrOversizedFileIsReportedAndTheStoreStartsEmpty) {
  struct Case {
    std::string text;
    std::string logged;
  };
  // The second text is valid JSON, and only the spaces behind it push it over the limit. It is
  // therefore refused for its size, with a message of its own.
  const Case cases[] = {
      {"{\"score\":", "StoredSettings ignores"},
      {"{\"score\":1}" + std::string(AppFolder::kMaxSettingsFileBytes, ' '),
       "StoredSettings cannot read"},
  };
  for (const auto& c : cases) {
    quorvel::testing::FreshAppFolder home;
    writeText(home.file(StoredSettings::kFileName), c.text);
    quorvel::testing::LogRecorder log;
    EXPECT_FALSE(StoredSettings::Get().hasKey("score")) << c.logged;
    EXPECT_TRUE(log.contains(c.logged)) << c.logged;
    // After either fault the store still takes values and can be saved.
    StoredSettings::Get().setInt("score", 1);
    EXPECT_TRUE(StoredSettings::Get().save());
  }
}

constexpr Setting kBase{"photo_api_base", "https://api.example.org"};
// The true marks a value that describe() must hide: it gives "<secret>", although get() returns
// the real one.
constexpr Setting kKey{"photo_api_key", "published-key", true};

TEST(AppSettings, DefaultThenSettingsFileThenEnvironment) {
  quorvel::testing::FreshAppFolder home;
  EXPECT_EQ(AppSettings::environmentName(kBase), "QUORVEL_PHOTO_API_BASE");
  EXPECT_EQ(AppSettings::get(kBase), "https://api.example.org");

  writeText(home.file(AppSettings::kFileName),
            R"({"photo_api_base":"http://127.0.0.1:8080","photo_api_key":"k1"})");
  // The default was already returned once above, so this shows that an earlier answer does not
  // stick.
  EXPECT_EQ(AppSettings::get(kBase), "http://127.0.0.1:8080");

  setenv("QUORVEL_PHOTO_API_BASE", "http://127.0.0.1:9", 1);
  EXPECT_EQ(AppSettings::get(kBase), "http://127.0.0.1:9");
  unsetenv("QUORVEL_PHOTO_API_BASE");

  EXPECT_EQ(AppSettings::get(kKey), "k1");
  EXPECT_EQ(AppSettings::describe(kKey), "<secret>");
  // With the variable removed, the value from the file holds again.
  EXPECT_EQ(AppSettings::describe(kBase), "http://127.0.0.1:8080");
}

TEST(AppSettings, ADamagedSettingsFileIsLoggedAndTheDefaultHolds) {
  quorvel::testing::FreshAppFolder home;
  writeText(home.file(AppSettings::kFileName), "[1,");
  quorvel::testing::LogRecorder log;
  EXPECT_EQ(AppSettings::get(kBase), "https://api.example.org");
  EXPECT_TRUE(log.contains("AppSettings ignores"));
}

}  // namespace
}  // namespace engine
