/*
 * Turns a family name or a character into a font file by building a fontconfig pattern and running
 * it through match(). Fontconfig offers its nearest font even when nothing fits, so both searches
 * check the answer: findFamily by the family's name, findFontCovering by the font's character set.
 * A count of FontconfigUse objects decides when fontconfig is shut down.
 */
#include "engine/text/font_finder.hpp"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace engine::text {

namespace {

using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

std::string lower(std::string_view s) {
  std::string out(s);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which
  // bytes of non-ASCII names may be.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

// The best installed match for the pattern, with fontconfig's defaults filled in.
std::optional<FontFile> match(FcPattern* pattern, char32_t mustCover = 0) {
  if (!FcInit()) return std::nullopt;
  // FcFontMatch expects both substitutions to have been applied to the pattern first.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  Pattern found(FcFontMatch(nullptr, pattern, &result), FcPatternDestroy);
  if (!found || result != FcResultMatch) return std::nullopt;
  // These pointers lead into `found`, so the texts are copied into the FontFile before the pattern
  // is destroyed.
  FcChar8* file = nullptr;
  FcChar8* family = nullptr;
  int index = 0;
  if (FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  // A pattern without an index leaves 0, the first face.
  FcPatternGetInteger(found.get(), FC_INDEX, 0, &index);
  FcPatternGetString(found.get(), FC_FAMILY, 0, &family);
  if (mustCover) {
    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(found.get(), FC_CHARSET, 0, &charset) != FcResultMatch ||
        !FcCharSetHasChar(charset, FcChar32(mustCover)))
      return std::nullopt;
  }
  return FontFile{reinterpret_cast<const char*>(file), index,
                  family ? reinterpret_cast<const char*>(family) : ""};
}

int fontconfigUsers = 0;

}  // namespace

FontconfigUse::FontconfigUse() { ++fontconfigUsers; }

FontconfigUse::~FontconfigUse() {
  if (--fontconfigUsers == 0) FcFini();
}

std::optional<FontFile> findFamily(std::string_view family, bool bold) {
  Pattern pattern(FcPatternCreate(), FcPatternDestroy);
  // The temporary string supplies the terminating zero a string_view may lack; fontconfig copies
  // the text before the temporary dies.
  FcPatternAddString(pattern.get(), FC_FAMILY,
                     reinterpret_cast<const FcChar8*>(std::string(family).c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  auto found = match(pattern.get());
  // A containment test without regard to case: "DejaVu Sans" also accepts "DejaVu Sans Mono", and
  // an empty name accepts whatever was picked.
  if (!found || lower(found->family).find(lower(family)) == std::string::npos) return std::nullopt;
  return found;
}

std::optional<FontFile> findFontCovering(char32_t codepoint) {
  Pattern pattern(FcPatternCreate(), FcPatternDestroy);
  std::unique_ptr<FcCharSet, decltype(&FcCharSetDestroy)> charset(FcCharSetCreate(),
                                                                  FcCharSetDestroy);
  FcCharSetAddChar(charset.get(), FcChar32(codepoint));
  FcPatternAddCharSet(pattern.get(), FC_CHARSET, charset.get());
  return match(pattern.get(), codepoint);
}

}  // namespace engine::text
