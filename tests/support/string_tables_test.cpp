// The game's string tables in assets/strings: every entry in all nine languages, written out
// (no English left where a translation belongs), with the same placeholders as the English
// text, and every key the code and the screens look up.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "common/engine_fixture.hpp"
#include "engine/json/value.hpp"
#include "engine/locale/localization.hpp"
#include "engine/storage/file_system.hpp"

namespace {

using engine::json::Value;
using engine::locale::Localization;

// The order counts as well as the content, because the codes in locales.json are compared with
// this list as a sequence.
const char* const kLanguages[] = {"en", "ru", "de", "fr", "es", "it", "pt-BR", "tr", "ja"};

// Reads a file from the folder Localization itself uses and hands back only the parsed value, so a
// caller checks its kind before going through the members.
Value readJson(const std::string& name) {
  const auto bytes = engine::FileSystem::readFile(Localization::folder() + "/" + name);
  return engine::json::parse(std::string(bytes.begin(), bytes.end())).value;
}

// A multiset ignores order but keeps repeats: "{1} of {0}" matches "{0} / {1}", while "{0} {0}"
// does not match "{0}". Translations may therefore reorder placeholders but not drop or double
// one.
std::multiset<std::string> placeholders(const std::string& text) {
  std::multiset<std::string> found;
  // Only digits between braces count, so "{0}" and "{12}" are found and "{name}" is passed over.
  const std::regex placeholder(R"(\{[0-9]+\})");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
    found.insert(it->str());
  return found;
}

TEST(StringTablesTest, EveryEntryIsWrittenInEveryLanguageWithItsPlaceholders) {
  const Value index = readJson("locales.json");
  std::vector<std::string> codes;
  for (const Value& locale : index.find("locales")->items()) codes.push_back(locale.find("code")->text());
  EXPECT_EQ(codes, std::vector<std::string>(std::begin(kLanguages), std::end(kLanguages)));
  EXPECT_EQ(index.find("fallback")->text(), "en");

  // The same text as the English one only where the word is the same in that language.
  const std::set<std::string> sameAsEnglish = {
      "app_name",           "button_ok/de",         "button_ok/fr",        "button_ok/it",
      "button_ok/pt-BR",    "button_ok/ja",         "nature/fr",           "about_version/de",
      "about_version/fr",   "settings_privacy/it"};
  for (const Value& table : index.find("tables")->items()) {
    const Value entries = readJson(table.text() + ".json");
    // ASSERT rather than EXPECT, since it leaves the test at once and the lines below would
    // otherwise read members of something that is not an object.
    ASSERT_TRUE(entries.isObject()) << table.text();
    for (const auto& [key, texts] : entries.members()) {
      const Value* english = texts.find("en");
      ASSERT_TRUE(english && !english->text().empty()) << table.text() << "/" << key;
      for (const char* code : kLanguages) {
        const Value* text = texts.find(code);
        // The pointer is tested first because find() gives null for a missing language, and the
        // checks after this line dereference it.
        ASSERT_TRUE(text && text->isString() && !text->text().empty()) << key << " has no " << code;
        EXPECT_EQ(placeholders(text->text()), placeholders(english->text())) << key << "/" << code;
        if (std::string(code) != "en" && text->text() == english->text()) {
          EXPECT_TRUE(sameAsEnglish.count(key) || sameAsEnglish.count(key + "/" + code))
              << key << "/" << code << " is left in English";
        }
      }
      // All nine languages are known to be present by now, so a different count means an entry for
      // a language outside the list, such as a mistyped code.
      EXPECT_EQ(texts.members().size(), std::size(kLanguages)) << key;
    }
  }
}

TEST(StringTablesTest, TheKeysTheGameLooksUpAreThere) {
  quorvel::testing::EngineDriver driver;
  Localization& strings = Localization::of(driver.engine());
  // The tables have to be loaded before the lookups below.
  strings.initialize();
  const struct {
    const char* table;
    std::vector<const char*> keys;
  } needed[] = {
      {"TableStringsBase", {"swap_share", "swap_download", "swap_clipboard", "toast_saved", "toast_shared",
                            "toast_copied_path", "toast_copy_failed", "toast_save_failed", "button_ok",
                            "button_cancel", "button_close", "button_retry", "button_delete", "button_back",
                            "button_save", "button_copy", "button_share"}},
      {"TableStringsColoringQuorvel",
       {"swap_coloring", "app_name", "saved", "samples", "gallery_empty_saved", "gallery_offline",
        "gallery_loading", "settings_title", "settings_sound", "settings_privacy", "about_title",
        "about_version", "delete_title", "delete_message", "please_wait_title", "please_wait_message",
        "swap_title", "complete_title", "complete_message", "load_failed"}},
      {"TableStringsAdvt", {"consent_title", "consent_yes", "consent_no", "consent_policy"}},
      {"TableStringsAdvtYandexMobile", {"consent_message"}},
  };
  // A result equal to the key is taken as a missing entry, so no text in these tables may be the
  // same as its own key.
  for (const auto& [table, keys] : needed)
    for (const char* key : keys) EXPECT_NE(strings.getString(table, key), key) << table << "/" << key;
  // This text must also keep a place for an argument, which the comparison with the key would not
  // notice.
  EXPECT_NE(strings.getString("TableStringsColoringQuorvel", "swap_coloring").find("{0}"), std::string::npos);
}

}  // namespace
