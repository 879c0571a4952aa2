// The stored record of a page: what rebuilds it from its source picture (addresses, palette,
// metric, conversion settings) and one fill bit per region. Regions and outlines are not stored;
// converting the same picture with the stored palette makes the same regions in the same order.
#include <string>

#include "coloring/coloring.hpp"
#include "coloring/record/record_ranges.hpp"
#include "engine/json/mapping.hpp"
#include "engine/json/number_text.hpp"
#include "engine/json/reader.hpp"
#include "engine/json/writer.hpp"
#include "io/json.hpp"
#include "io/store_json.hpp"
#include "support/sys.hpp"

namespace tavo::game::coloring::quorvel {
namespace {

using engine::json::Reader;
using engine::json::ReadError;

template <class N>
N required(std::optional<N> value, const std::string& name) {
  if (!value) throw ReadError("Coloring record: \"" + name + "\" must be a number, not null");
  return *value;
}

std::string textOf(int32_t value) { return std::to_string(value); }
std::string textOf(size_t value) { return std::to_string(value); }
std::string textOf(float value) { return engine::json::formatFloat(value); }
std::string textOf(double value) { return engine::json::formatDouble(value); }

// The member's number, refused outside the range the game itself could have written.
template <class N>
N within(std::optional<N> value, const std::string& name, record::Range<N> range) {
  const N number = required(value, name);
  if (!range.holds(number))
    throw ReadError("Coloring record: \"" + name + "\" is " + textOf(number) + ", outside " +
                    textOf(range.low) + ".." + textOf(range.high));
  return number;
}

// The palette travels as JSON text inside a string member.
std::optional<Coloring::PaletteLab> paletteFrom(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  engine::json::ParsedValue parsed = engine::json::parse(*text);
  std::optional<Coloring::PaletteLab> palette;
  if (!parsed.ok() ||
      !engine::json::Convert<std::optional<Coloring::PaletteLab>>::from(parsed.value, palette))
    throw ReadError("Coloring record: \"palette\" is not an array of L*a*b* number triples");
  if (palette) {
    if (std::string problem = record::paletteProblem(*palette); !problem.empty())
      throw ReadError("Coloring record: \"palette\" " + problem);
  }
  return palette;
}

}  // namespace

std::string record::paletteProblem(const Coloring::PaletteLab& palette) {
  if (!kPaletteEntries.holds(palette.size()))
    return "has " + textOf(palette.size()) + " colours, not " + textOf(kPaletteEntries.low) + ".." +
           textOf(kPaletteEntries.high);
  for (size_t i = 0; i < palette.size(); ++i) {
    const auto& [L, a, b] = palette[i];
    if (!kLightness.holds(L) || !kChroma.holds(a) || !kChroma.holds(b))
      return "colour " + std::to_string(i) + " [" + textOf(L) + ", " + textOf(a) + ", " +
             textOf(b) + "] is outside L* " + textOf(kLightness.low) + ".." +
             textOf(kLightness.high) + ", a* and b* " + textOf(kChroma.low) + ".." +
             textOf(kChroma.high);
  }
  return {};
}

void Coloring::Store(tavo::base::io::StoreJson& store) {
  timeSave = tavo::base::Sys::currentTimeMillis();
  engine::json::Writer& w = store.Writer();
  w.StartObject();
  w.PropertyName("urlImage");
  w.String(urlImage);
  w.PropertyName("urlImageLarge");
  w.String(urlImageLarge);
  w.PropertyName("timeSave");
  w.Int64(timeSave);
  w.PropertyName("colorSpace");
  w.String(colorSpace);
  w.PropertyName("deltaE");
  w.String(deltaE);
  w.PropertyName("palette");
  w.String(tavo::base::io::Json::Get().serialize(palette));
  w.PropertyName("countGroup");
  w.Int(static_cast<int32_t>(groups.size()));
  w.PropertyName("progress");
  w.Bytes(GetProgressForStore());
  w.PropertyName("bandColorBits");
  w.Int(bandColorBits);
  w.PropertyName("cleanGroupMini");
  w.Int(cleanGroupMini);
  w.PropertyName("cleanPointDense");
  w.Int(cleanPointDense);
  w.PropertyName("intrpltPath");
  w.Float(interpolatePath);
  w.EndObject();
}

// Throws engine::json::ReadError on a damaged record or a value outside record_ranges.hpp; the
// members read before the fault keep their new values.
void Coloring::Restore(tavo::base::io::StoreJson& store) {
  Reader& r = store.Reader();
  while (r.Read()) {
    if (r.tokenType() != engine::json::TokenType::PropertyName) continue;
    const std::string name = r.value();
    if (name == "urlImage") {
      urlImage = r.ReadAsString().value_or("");
    } else if (name == "urlImageLarge") {
      urlImageLarge = r.ReadAsString().value_or("");
    } else if (name == "colorSpace") {
      colorSpace = r.ReadAsString().value_or("");
    } else if (name == "deltaE") {
      deltaE = r.ReadAsString().value_or("");
    } else if (name == "palette") {
      palette = paletteFrom(r.ReadAsString());
    } else if (name == "countGroup") {
      required(r.ReadAsInt32(), name);  // checked, not used: the rebuilt page has its own count
    } else if (name == "progress") {
      progress = r.ReadAsBytes();
    } else if (name == "bandColorBits") {
      bandColorBits = within(r.ReadAsInt32(), name, record::kBandColorBits);
    } else if (name == "cleanGroupMini") {
      cleanGroupMini = within(r.ReadAsInt32(), name, record::kCleanGroupMini);
    } else if (name == "cleanPointDense") {
      cleanPointDense = within(r.ReadAsInt32(), name, record::kCleanPointDense);
    } else if (name == "intrpltPath") {
      // Checked as the double it was read as: narrowing 1e300 would make it infinite.
      interpolatePath =
          static_cast<float>(within(r.ReadAsDouble(), name, record::kInterpolatePath));
    } else {
      r.Skip();  // "timeSave" and members of other names, with all they hold
    }
  }
}

}  // namespace tavo::game::coloring::quorvel
