#pragma once
// The runs of equal colour in the rows of a picture: where regions start from.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "quant/uninitialised_vector.hpp"
#include "support/color.hpp"

namespace tavo::game::coloring::quorvel {

struct ColourRuns {
  // First cell of each run, in picture order; every row starts a run. A row's candidates are
  // written before they are counted, so the array grows without being zeroed.
  tavo::base::color::UninitialisedVector<int32_t> start;
  // Per run the class of its colour, where the picture's colours allow classes: colours whose
  // bits differ are never equal by the page's rule and each colour equals itself. Then a run is
  // one bit pattern and two runs' colours are equal exactly when their classes are. Otherwise
  // `byClass` is false, `colourClass` is empty and colours are compared cell by cell.
  bool byClass = false;
  std::vector<int32_t> colourClass;
  // Per class its colour (empty unless `byClass`), so a run's colour needs no read of its cell.
  std::vector<tavo::base::Color> classColour;
  // The first run of each row, and the run count after the last row.
  std::vector<int32_t> rowBegin;

  int32_t count() const { return static_cast<int32_t>(start.size()); }
};

// A posterised picture has a few dozen colours; past this many, classes are not worth the check
// of every new colour against the known ones.
inline constexpr int32_t kMaxColourClasses = 256;

// Classes of the colours seen so far, one per bit pattern, as long as the colours allow them:
// each new colour must equal itself by the page's rule and none of the known ones.
class ColourClasses {
 public:
  ColourClasses();
  // The class of `c`, made on first sight; -1 when `c` does not allow classes.
  int32_t classOf(const tavo::base::Color& c);
  // The colour of each class, in class order.
  const std::vector<tavo::base::Color>& colours() const { return colours_; }

 private:
  // Four times the classes allowed: probes stay short.
  static constexpr size_t kTableSize = 4 * size_t(kMaxColourClasses);

  static size_t slotOf(const tavo::base::Color& c);
  int32_t add(const tavo::base::Color& c, size_t slot);

  std::array<int32_t, kTableSize> table_;  // open addressing by bit pattern; -1 = free
  std::vector<tavo::base::Color> colours_;
};

// Also writes the run of each cell to `runOfCell` (as long as `px`).
ColourRuns findColourRuns(const std::vector<tavo::base::Color>& px, int32_t width, int32_t height,
                          std::span<int32_t> runOfCell);

}  // namespace tavo::game::coloring::quorvel
