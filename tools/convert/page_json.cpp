/*
 * Builds the page's JSON by appending to one string in a fixed key order: size and metric,
 * palette, groups, timings. Float values go through number() and strings through quoted(). Commas
 * are written by hand, so each list decides for itself when one is due.
 */
#include <charconv>

#include "outputs.hpp"
#include "support/ext_color.hpp"

namespace quorvel::convert {

using tavo::game::coloring::quorvel::Coloring;
using tavo::game::coloring::quorvel::ColoringGroup;

std::string floatText(float v) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

namespace {

// JSON has no NaN or infinity; a palette never holds them, but the output stays valid JSON.
std::string number(float v) { return std::isfinite(v) ? floatText(v) : std::string("null"); }

template <class Points>
void appendPoints(std::string& out, const Points& points) {
  out += '[';
  bool first = true;
  for (const auto& p : points) {
    if (!first) out += ',';
    first = false;
    out += '[' + number(p.x) + ',' + number(p.y) + ']';
  }
  out += ']';
}

// Expects text without control characters: just the quote and the backslash are escaped.
std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

}  // namespace

std::string pageJson(Coloring& page, const ConversionResult& timings, bool withFill) {
  std::string out = "{\"width\":" + std::to_string(page.bitmap.width) +
                    ",\"height\":" + std::to_string(page.bitmap.height) + ",\"deltaE\":" + quoted(page.deltaE) +
                    ",\"palette\":[";
  // Without a palette the array stays empty, so the key is present either way.
  if (page.palette) {
    for (size_t i = 0; i < page.palette->size(); ++i) {
      const auto& lab = (*page.palette)[i];
      out += (i ? ",[" : "[") + number(lab[0]) + ',' + number(lab[1]) + ',' + number(lab[2]) + ']';
    }
  }
  out += "],\"groups\":[";
  for (size_t k = 0; k < page.groups.size(); ++k) {
    ColoringGroup& g = *page.groups[k];
    // Packed as ARGB: 0xFF336699 gives [51,102,153], and the alpha byte is dropped.
    const auto argb = static_cast<uint32_t>(tavo::base::ExtColor::toIntARGB(g.colorRgb));
    out += k ? ",{" : "{";
    out += "\"color\":[" + std::to_string((argb >> 16) & 255u) + ',' + std::to_string((argb >> 8) & 255u) + ',' +
           std::to_string(argb & 255u) + "]";
    out += ",\"area\":" + std::to_string(g.getArea());
    if (withFill) out += std::string(",\"fill\":") + (g.isFill ? "true" : "false");
    // The test keeps front() off an empty pixel list.
    out += ",\"first\":" + std::to_string(g.getPixels().empty() ? -1 : g.getPixels().front().getIndex());
    out += ",\"points\":";
    appendPoints(out, g.points);
    out += ",\"curves\":";
    appendPoints(out, g.pointsCurves);
    out += '}';
  }
  out += "],\"timings_ms\":{";
  // Each stage can end in a comma because the total always follows; with no stages the object
  // holds the total alone.
  for (const StageTime& s : timings.stages) out += quoted(s.name) + ':' + number(float(s.ms)) + ',';
  out += "\"total\":" + number(float(timings.totalMs)) + "}}\n";
  return out;
}

}  // namespace quorvel::convert
