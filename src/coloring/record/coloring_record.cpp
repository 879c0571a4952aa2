// The stored record of a page: what rebuilds it from its source picture (addresses, palette,
// metric, conversion settings) and one fill bit per region. Regions and outlines are not stored;
// converting the same picture with the stored palette makes the same regions in the same order.
#include <string>

#include "coloring/coloring.hpp"
#include "engine/json/mapping.hpp"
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

// The palette travels as JSON text inside a string member.
std::optional<Coloring::PaletteLab> paletteFrom(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  engine::json::ParsedValue parsed = engine::json::parse(*text);
  std::optional<Coloring::PaletteLab> palette;
  if (!parsed.ok() ||
      !engine::json::Convert<std::optional<Coloring::PaletteLab>>::from(parsed.value, palette))
    throw ReadError("Coloring record: \"palette\" is not an array of L*a*b* number triples");
  return palette;
}

}  // namespace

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

// Throws engine::json::ReadError on a damaged record; the members read before the fault keep
// their new values.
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
      bandColorBits = required(r.ReadAsInt32(), name);
    } else if (name == "cleanGroupMini") {
      cleanGroupMini = required(r.ReadAsInt32(), name);
    } else if (name == "cleanPointDense") {
      cleanPointDense = required(r.ReadAsInt32(), name);
    } else if (name == "intrpltPath") {
      interpolatePath = static_cast<float>(required(r.ReadAsDouble(), name));
    } else {
      r.Skip();  // "timeSave" and members of other names, with all they hold
    }
  }
}

}  // namespace tavo::game::coloring::quorvel
