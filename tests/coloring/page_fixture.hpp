#pragma once
// Small pages for the model and segmentation tests: pictures given as rows of colour codes, in
// texture order (the first row is row 0).
#include <string>
#include <utility>
#include <vector>

#include "coloring/coloring.hpp"
#include "support/bitmap.hpp"
#include "support/color.hpp"

namespace quorvel::testing {

// Opaque colours whose components are multiples of 1/255, as posterised pixels are.
inline tavo::base::Color colorOfCode(char code) {
  const int k = code - 'a';
  return tavo::base::Color{float((40 * k) % 256) / 255.0f, float((90 + 70 * k) % 256) / 255.0f,
                           float((200 + 30 * k) % 256) / 255.0f, 1.0f};
}

inline tavo::base::Bitmap bitmapOf(const std::vector<std::string>& rows) {
  tavo::base::Bitmap bitmap(static_cast<int32_t>(rows.at(0).size()), static_cast<int32_t>(rows.size()),
                            tavo::base::Bitmap::Config::ARGB_8888);
  size_t i = 0;
  for (const std::string& row : rows)
    for (char code : row) (*bitmap.pixels)[i++] = colorOfCode(code);
  return bitmap;
}

// A page whose regions are built from the picture (segmentation only, no quantisation).
inline void segment(tavo::game::coloring::quorvel::Coloring& page, const std::vector<std::string>& rows) {
  page.bitmap = bitmapOf(rows);
  page.CreateGroups();
}

// The cell indices of a region in list order.
inline std::vector<int> cellsOf(const tavo::game::coloring::quorvel::ColoringGroup& g) {
  std::vector<int> out;
  for (const auto p : g.getPixels()) out.push_back(p.getIndex());
  return out;
}

// The outline vertices of a region as (x, y) pairs, in tracing order.
using Corners = std::vector<std::pair<float, float>>;

inline Corners cornersOf(const tavo::game::coloring::quorvel::ColoringGroup& g) {
  Corners out;
  for (const auto& p : g.points) out.emplace_back(p.x, p.y);
  return out;
}

}  // namespace quorvel::testing
