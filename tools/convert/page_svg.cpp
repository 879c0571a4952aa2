/*
 * Draws the page as one SVG path per region on a white sheet; a path inherits the group's white
 * fill unless it is given its region's colour.
 */
#include <fmt/format.h>

#include "outputs.hpp"
#include "support/ext_color.hpp"

namespace quorvel::convert {

using tavo::game::coloring::quorvel::Coloring;

std::string pageSvg(Coloring& page, bool filled) {
  const float height = static_cast<float>(page.bitmap.height);
  std::string out = fmt::format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" viewBox=\"0 0 {0} {1}\">\n"
      "<rect width=\"{0}\" height=\"{1}\" fill=\"#fff\"/>\n"
      "<g fill=\"#fff\" stroke=\"#333\" stroke-width=\"0.4\" stroke-linejoin=\"round\">\n",
      page.bitmap.width, page.bitmap.height);
  // On a page 100 high, y = 30 becomes 70.
  auto point = [height](const Vector2& p) { return floatText(p.x) + ',' + floatText(height - p.y); };
  for (const auto* g : page.groups) {
    const std::vector<Vector2>& c = g->pointsCurves;
    // A start point and one segment take four points; a region with fewer gets no path.
    if (c.size() < 4) continue;
    out += "<path";
    if (filled) {
      const auto argb = static_cast<uint32_t>(tavo::base::ExtColor::toIntARGB(g->colorRgb));
      out += fmt::format(" fill=\"#{:06x}\"", argb & 0xFFFFFFu);
    }
    // pointsCurves: P0, then per segment two handles and its end point, closing on P0.
    out += " d=\"M" + point(c[0]);
    // With 7 points k takes 1 and 4, giving two segments; points short of a full triple are left
    // out.
    for (size_t k = 1; k + 2 < c.size(); k += 3)
      out += " C" + point(c[k]) + ' ' + point(c[k + 1]) + ' ' + point(c[k + 2]);
    out += "Z\"/>\n";
  }
  out += "</g>\n</svg>\n";
  return out;
}

}  // namespace quorvel::convert
