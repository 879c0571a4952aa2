/*
 * Keeps the page's palette and fill state in step with its regions. A region's place in `groups`
 * is also its bit number in the stored progress, so GetProgressForStore and UpdateProgress agree
 * only while that order and membership stay the same.
 */
#include "coloring/coloring.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace tavo::game::coloring::quorvel {

using tavo::base::Color;

Coloring::Coloring() = default;
Coloring::~Coloring() = default;

int32_t Coloring::GetArea() const { return pxs ? static_cast<int32_t>(pxs->size()) : 0; }

std::vector<Color>& Coloring::GetColors() {
  // Colours are only added, so one already listed stays even if its regions have gone.
  for (const ColoringGroup* g : groups)
    if (std::find(colors.begin(), colors.end(), g->colorRgb) == colors.end()) colors.push_back(g->colorRgb);
  return colors;
}

void Coloring::UpdateGroups() {
  std::erase_if(groups, [](const ColoringGroup* g) { return g->isDelete; });
}

std::array<int32_t, 2> Coloring::GetProgress(const Color& color) const {
  std::array<int32_t, 2> counts{0, 0};
  for (const ColoringGroup* g : groups)
    if (tavo::base::colorsEqual(g->colorRgb, color)) ++counts[g->isFill ? 0 : 1];
  return counts;
}

std::vector<uint8_t> Coloring::GetProgressForStore() const {
  // Rounded up to whole bytes: 9 regions take 2. Region 10 is bit 0x80 >> 2 = 0x20 of byte 1.
  std::vector<uint8_t> bits((groups.size() + 7) / 8, 0);
  for (size_t i = 0; i < groups.size(); ++i)
    if (groups[i]->isFill) bits[i / 8] |= uint8_t(0x80u >> (i % 8));
  return bits;
}

void Coloring::UpdateProgress() {
  for (size_t i = 0; i < groups.size(); ++i) {
    // Each region on its own: a short array or a failing listener leaves only that region.
    try {
      if (!progress || i / 8 >= progress->size()) continue;
      if (((*progress)[i / 8] & (0x80u >> (i % 8))) == 0) continue;
      // Set before the listener runs, so the region stays filled even if that throws.
      groups[i]->isFill = true;
      if (groups[i]->onFillListener) groups[i]->onFillListener(false);
    } catch (...) {
    }
  }
}

void Coloring::FillAll() {
  for (ColoringGroup* g : groups) {
    g->isFill = true;
    try {
      if (g->onFillListener) g->onFillListener(false);
    } catch (...) {
    }
  }
}

std::string Coloring::ToString() const { return fmt::format("Coloring {{groups:{0}}}", groups.size()); }

}  // namespace tavo::game::coloring::quorvel
