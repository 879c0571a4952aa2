/*
 * Lays text out by choosing a face for each character, breaking lines by the measured advances and
 * then placing the glyphs. Fonts are known by their index in lists that only grow: files_ runs in
 * step with coverage_, and faces_ with faceFile_, so indices held in caches and in finished texts
 * stay valid. chainFor settles the ordered fonts of a style, faceFor picks one of them or an
 * outside font per character, and typeset combines the results. The atlas is used only when
 * drawing is asked for.
 */
#include "engine/text/text_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/platform_log.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/text/line_breaking.hpp"

namespace engine::text {

namespace {

// What faces answer "which characters do you have" at; any size would do.
constexpr int kCoverageSize = 16;
constexpr int kLargestPixelSize = 512;

// One character as pass 1 measured it; `face` is an index into faces_. The later passes work from
// these without consulting the fonts' kerning again.
struct Measured {
  char32_t codepoint;
  int face;
  float kerning;  // against the character before it, on the same face
  float advance;
};

}  // namespace

// The usable fonts of one family and weight in order of preference, without duplicates, and the
// file already chosen for each character.
struct TextSystem::Chain {
  std::vector<int> files;
  std::unordered_map<char32_t, int> fileFor;
};

TextSystem::TextSystem() = default;
TextSystem::~TextSystem() = default;

TextSystem& TextSystem::of(Engine& engine) { return engine.services().get<TextSystem>(); }

int TextSystem::fileIndex(const FontFile& file) {
  for (size_t i = 0; i < files_.size(); ++i)
    if (files_[i].path == file.path && files_[i].index == file.index) return int(i);
  files_.push_back(file);
  // Added even if the font does not open, to keep both lists in step; users of the index check
  // valid().
  coverage_.push_back(std::make_unique<FontFace>(file, kCoverageSize));
  return int(files_.size()) - 1;
}

int TextSystem::faceIndex(int file, int pixelSize) {
  const auto key = std::make_pair(file, pixelSize);
  if (auto it = faceByFileAndSize_.find(key); it != faceByFileAndSize_.end()) return it->second;
  faces_.push_back(std::make_unique<FontFace>(files_[size_t(file)], pixelSize));
  faceFile_.push_back(file);
  return faceByFileAndSize_[key] = int(faces_.size()) - 1;
}

// The fallback list is read only when a chain is first built, so later changes to fallbackFamilies
// do not reach families already used. An empty chain is kept as well and not searched for again.
const TextSystem::Chain& TextSystem::chainFor(const std::string& family, bool bold) {
  const std::string key = family + (bold ? ":bold" : "");
  if (auto it = chains_.find(key); it != chains_.end()) return *it->second;
  auto chain = std::make_unique<Chain>();
  auto addFile = [&](const FontFile& f) {
    const int index = fileIndex(f);
    // Fontconfig may give the same file for several names; it is listed once, at its first
    // position.
    if (coverage_[size_t(index)]->valid() &&
        std::find(chain->files.begin(), chain->files.end(), index) == chain->files.end())
      chain->files.push_back(index);
  };
  if (auto f = findFamily(family, bold)) addFile(*f);
  for (const std::string& name : fallbackFamilies)
    if (auto f = findFamily(name, bold)) addFile(*f);
  // With none of the named families present, any font that has a plain "A" will do.
  if (chain->files.empty())
    if (auto f = findFontCovering(U'A')) addFile(*f);
  return *chains_.emplace(key, std::move(chain)).first->second;
}

const std::string& TextSystem::fontFamily(int font) const {
  static const std::string none;
  return font >= 0 && size_t(font) < files_.size() ? files_[size_t(font)].family : none;
}

// The chain must have at least one file; typeset returns early when it has none.
int TextSystem::faceFor(const Chain& chain, char32_t codepoint, int pixelSize) {
  // The chain is const to callers, but the Chain object itself is not, so its cache can be filled
  // here.
  auto& cache = const_cast<Chain&>(chain).fileFor;
  auto it = cache.find(codepoint);
  if (it == cache.end()) {
    int file = chain.files.front();  // its "missing" box unless someone has the character
    auto has = std::find_if(chain.files.begin(), chain.files.end(),
                            [&](int f) { return coverage_[size_t(f)]->provides(codepoint); });
    if (has != chain.files.end()) {
      file = *has;
    } else {
      auto covering = coveringFile_.find(codepoint);
      // The answer is shared by all chains. -1 covers both no font found and a font that does not
      // open, so fontconfig is asked once per character.
      if (covering == coveringFile_.end()) {
        const auto found = findFontCovering(codepoint);
        const int index = found ? fileIndex(*found) : -1;
        covering =
            coveringFile_
                .emplace(codepoint, index >= 0 && coverage_[size_t(index)]->valid() ? index : -1)
                .first;
      }
      if (covering->second >= 0) file = covering->second;
    }
    it = cache.emplace(codepoint, file).first;
  }
  // The cache holds files, not faces, so one search serves all sizes.
  return faceIndex(it->second, pixelSize);
}

TypesetText TextSystem::typeset(std::string_view utf8, const TextStyle& style, float maxWidth,
                                bool draw) {
  TypesetText out;
  const Chain& chain = chainFor(style.family, style.bold);
  if (chain.files.empty()) {
    if (!reportedNoFonts_)
      PlatformLog::write(LogSeverity::Error,
                         "TextSystem: no font found; install fonts-dejavu-core (scripts/setup)");
    reportedNoFonts_ = true;
    // Even without fonts the result has one line, with no glyphs in it.
    out.lines.push_back({});
    return out;
  }
  // Faces exist in whole pixel sizes: 17.5 becomes 18, 0 becomes 1 and 900 becomes 512.
  const int pixelSize = std::clamp(int(std::lround(style.pixelSize)), 1, kLargestPixelSize);
  const int primary = faceIndex(chain.files.front(), pixelSize);

  // Pass 1: every character's face, advance and kerning.
  std::vector<Measured> items;
  for (char32_t c : decodeUtf8(utf8)) {
    if (c == U'\r') continue;
    if (c == U'\t') c = U' ';
    const int face = c == U'\n' ? primary : faceFor(chain, c, pixelSize);
    const FontFace& f = *faces_[size_t(face)];
    float kerning = 0;
    if (!items.empty() && items.back().face == face && items.back().codepoint != U'\n')
      kerning = float(f.kerning(items.back().codepoint, c));
    // A newline stays in the list with no advance, as the mark pass 2 splits at.
    items.push_back({c, face, kerning, c == U'\n' ? 0.0f : float(f.metrics(c).advance)});
  }

  // Pass 2: lines, greedily, breaking at the last opportunity before the limit (or, for a word
  // longer than the line, right where it overflows).
  const bool limited = style.wrap && maxWidth > 0;
  // Half-open ranges of `items`, one per line; newlines belong to none of them.
  std::vector<std::pair<size_t, size_t>> spans;
  size_t begin = 0, i = 0, lastBreak = 0;
  float pen = 0;
  while (i < items.size()) {
    const Measured& m = items[i];
    if (m.codepoint == U'\n') {
      spans.emplace_back(begin, i);
      begin = lastBreak = ++i;
      pen = 0;
      continue;
    }
    if (i > begin && canBreakBetween(items[i - 1].codepoint, m.codepoint)) lastBreak = i;
    const float step = (i > begin ? m.kerning : 0.0f) + m.advance;
    // Spaces may run past the limit, so they never push themselves to a new line. Requiring i >
    // begin leaves at least one character on each line, without which a glyph wider than the limit
    // would loop forever.
    if (limited && i > begin && !isBreakingSpace(m.codepoint) && pen + step > maxWidth) {
      // With 10-pixel characters and a limit of 50, "abc defg" overflows at "e"; the last break is
      // before "d", so the line is "abc " and measuring resumes at "d" with the pen at 0.
      const size_t cut = lastBreak > begin ? lastBreak : i;
      spans.emplace_back(begin, cut);
      begin = lastBreak = i = cut;
      pen = 0;
      continue;
    }
    pen += step;
    ++i;
  }
  // Closes the last line, so empty text gives one empty line and a final newline adds another.
  spans.emplace_back(begin, items.size());

  // Pass 3: place the lines and their glyphs.
  float top = 0;
  for (const auto& [first, last] : spans) {
    TypesetLine line;
    line.firstGlyph = out.glyphs.size();
    line.glyphCount = last - first;
    line.top = top;
    // Starting from the first font gives empty lines their height; a taller fallback font on the
    // line can only raise it.
    int ascent = faces_[size_t(primary)]->ascent(), skip = faces_[size_t(primary)]->lineSkip();
    float x = 0;
    for (size_t k = first; k < last; ++k) {
      const Measured& m = items[k];
      const FontFace& f = *faces_[size_t(m.face)];
      ascent = std::max(ascent, f.ascent());
      skip = std::max(skip, f.lineSkip());
      // A line's first character drops its kerning, which was measured against the end of the
      // previous line.
      if (k > first) x += m.kerning;
      PlacedGlyph g;
      g.codepoint = m.codepoint;
      g.line = out.lines.size();
      g.penX = x;
      g.advance = m.advance;
      g.font = faceFile_[size_t(m.face)];
      // Spaces get an entry too: pass 4 pairs glyphs with `items` by position and relies on one
      // glyph per item.
      out.glyphs.push_back(g);
      x += m.advance;
      // Trailing spaces stay out of the width, so they do not shift centred or right-aligned text:
      // "ab  " at 10 pixels each is 20 wide.
      if (!isBreakingSpace(m.codepoint)) line.width = x;
    }
    line.height = float(skip) * style.lineSpacing;
    line.baseline = top + float(ascent);
    top += line.height;
    out.lines.push_back(line);
    out.width = std::max(out.width, line.width);
  }
  out.height = top;

  // Pass 4: alignment, and each glyph's picture.
  const float box = limited ? maxWidth : out.width;
  const float fraction = style.align == HorizontalAlign::Left     ? 0.0f
                         : style.align == HorizontalAlign::Center ? 0.5f
                                                                  : 1.0f;
  size_t at = 0;
  for (TypesetLine& line : out.lines) {
    line.left = std::round((box - line.width) * fraction);  // glyphs stay on whole pixels
    for (size_t k = 0; k < line.glyphCount; ++k, ++at) {
      PlacedGlyph& g = out.glyphs[at];
      const Measured& m = items[spans[g.line].first + k];
      g.penX += line.left;
      const FontFace& f = *faces_[size_t(m.face)];
      if (draw) {
        // A face index stands for one file at one size, which makes it a fitting atlas key.
        const AtlasGlyph& a = atlas_.glyph(f, uint32_t(m.face), m.codepoint);
        // Without a picture the glyph still keeps its pen position and advance.
        if (a.page < 0) continue;
        const float page = float(atlas_.pageSize());
        g.x = g.penX + float(a.left);
        // Here y grows downwards: with the baseline at 20, bottom -3 and height 12, the top edge
        // is at 11 and the lower edge at 23, three pixels under the baseline.
        g.y = line.baseline - float(a.bottom + a.height);
        g.width = float(a.width);
        g.height = float(a.height);
        g.page = a.page;
        // Texture coordinates are fractions of the page: pixel 512 of 1024 is 0.5.
        g.u0 = float(a.x) / page;
        g.v0 = float(a.y) / page;
        g.u1 = float(a.x + a.width) / page;
        g.v1 = float(a.y + a.height) / page;
      } else {
        const FontFace::Metrics& metrics = f.metrics(m.codepoint);
        g.x = g.penX + float(metrics.minX);
        g.y = line.baseline - float(metrics.maxY);
        g.width = float(metrics.maxX - metrics.minX);
        g.height = float(metrics.maxY - metrics.minY);
      }
    }
  }
  return out;
}

}  // namespace engine::text
