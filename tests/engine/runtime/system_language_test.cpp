// The device language from the locale names desktops and SDL write.
#include "engine/runtime/system_language.hpp"

#include <gtest/gtest.h>

namespace {

using engine::SystemLanguage;

// The rows vary what surrounds the language code: an encoding after a dot, a variant after @,
// either separator and either letter case. Chinese also depends on region or script, so zh_TW and
// zh-Hant-HK give the traditional form while plain zh stays general. Serbian and Croatian share
// one value.
TEST(SystemLanguageTest, LocaleNamesGiveTheirLanguage) {
  const struct {
    const char* locale;
    SystemLanguage language;
  } cases[] = {
      {"de", SystemLanguage::German},
      {"de_DE.UTF-8", SystemLanguage::German},
      {"pt-BR", SystemLanguage::Portuguese},
      {"PT_br", SystemLanguage::Portuguese},
      {"sr_RS@latin", SystemLanguage::SerboCroatian},
      {"hr_HR", SystemLanguage::SerboCroatian},
      {"nb_NO.UTF-8", SystemLanguage::Norwegian},
      {"iw_IL", SystemLanguage::Hebrew},
      {"ja_JP.eucJP", SystemLanguage::Japanese},
      {"zh", SystemLanguage::Chinese},
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {"zh-Hans", SystemLanguage::ChineseSimplified},
      {"zh_TW", SystemLanguage::ChineseTraditional},
      {"zh-Hant-HK", SystemLanguage::ChineseTraditional},
      {"C", SystemLanguage::Unknown},
      {"POSIX", SystemLanguage::Unknown},
      {"", SystemLanguage::Unknown},
      {"eo", SystemLanguage::Unknown},  // Esperanto is not in the list
  };
  for (const auto& c : cases) EXPECT_EQ(engine::systemLanguageOfLocale(c.locale), c.language) << c.locale;
}

TEST(SystemLanguageTest, NamesAndNumbersFollowTheTable) {
  // Afrikaans at 0 and Vietnamese at 39 pin both ends of the numbering, so a change that shifts
  // either one fails here.
  EXPECT_EQ(int(SystemLanguage::Afrikaans), 0);
  EXPECT_EQ(int(SystemLanguage::Vietnamese), 39);
  EXPECT_EQ(engine::systemLanguageName(SystemLanguage::German), "German");
  EXPECT_EQ(engine::systemLanguageName(SystemLanguage::SerboCroatian), "SerboCroatian");
  EXPECT_EQ(engine::systemLanguageName(SystemLanguage::Vietnamese), "Vietnamese");
  // Unknown has a printable name too, not an empty text.
  EXPECT_EQ(engine::systemLanguageName(SystemLanguage::Unknown), "Unknown");
}

}  // namespace
