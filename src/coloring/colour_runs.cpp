/*
 * Splits each picture row into runs of equal colour and records the run of every cell. A first
 * pass compares bit patterns and gives each run a colour class through a small hash table. As soon
 * as one colour does not allow classes, that pass stops, its results are dropped and a second pass
 * compares neighbouring cells with the page's colour rule instead.
 */
#include "coloring/colour_runs.hpp"

#include <array>
#include <cstring>

#include "coloring/prefetch_ahead.hpp"

namespace tavo::game::coloring::quorvel {

using tavo::base::Color;
using tavo::base::colorsEqual;

namespace {

struct Bits {
  uint64_t low, high;
  friend bool operator==(const Bits&, const Bits&) = default;
};

// The key is complete only if `Color` takes exactly the 16 bytes of `Bits`: a smaller one would
// leave bytes unset, a larger one would write past them.
Bits bitsOf(const Color& c) {
  Bits bits;
  std::memcpy(&bits, &c, sizeof c);
  return bits;
}

// Appends the runs of one row, a run starting wherever `continues(cell, left)` is false, and
// notes each cell's run. The starts are written unconditionally and kept by advancing the count:
// run ends are too irregular for a branch to predict.
template <typename Continues>
void appendRowRuns(const Color* row, int32_t first, int32_t width,
                   tavo::base::color::UninitialisedVector<int32_t>& start, int32_t* runOfCell,
                   Continues continues) {
  size_t count = start.size();
  // Room for the worst case, a run per cell; the final resize cuts the unused tail.
  start.resize(count + size_t(width));
  start[count] = first;
  runOfCell[0] = static_cast<int32_t>(count++);
  for (int32_t col = 1; col < width; ++col) {
    prefetchAhead(row + col);
    // With `first` 10, five runs before and colours A A B, 10 goes to entry 5, 11 to entry 6, and
    // 12 then overwrites the 11 because the count stood still; the cells get runs 5, 5, 6.
    start[count] = first + col;
    count += continues(row[col], row[col - 1]) ? 0 : 1;
    runOfCell[col] = static_cast<int32_t>(count - 1);
  }
  start.resize(count);
}

// The runs by bit pattern with their colour classes; false when the colours do not allow them.
bool findRunsByClass(const std::vector<Color>& px, int32_t width, int32_t height, ColourRuns& runs,
                     int32_t* runOfCell) {
  ColourClasses classes;
  const auto sameBits = [](const Color& a, const Color& b) { return bitsOf(a) == bitsOf(b); };
  for (int32_t row = 0; row < height; ++row) {
    const int32_t first = row * width;
    runs.rowBegin.push_back(runs.count());
    appendRowRuns(&px[size_t(first)], first, width, runs.start, runOfCell + first, sameBits);
    // `colourClass` still has its length from the previous row, so only this row's new runs are
    // classified.
    for (size_t r = runs.colourClass.size(); r < runs.start.size(); ++r) {
      const int32_t id = classes.classOf(px[size_t(runs.start[r])]);
      if (id < 0) return false;
      runs.colourClass.push_back(id);
    }
  }
  runs.rowBegin.push_back(runs.count());
  runs.classColour = classes.colours();
  return true;
}

// Each cell is compared with its left neighbour, not with the run's first cell, so equality is
// only ensured between adjacent cells of a run.
void findRunsByPixel(const std::vector<Color>& px, int32_t width, int32_t height, ColourRuns& runs,
                     int32_t* runOfCell) {
  for (int32_t row = 0; row < height; ++row) {
    const int32_t first = row * width;
    runs.rowBegin.push_back(runs.count());
    appendRowRuns(&px[size_t(first)], first, width, runs.start, runOfCell + first, colorsEqual);
  }
  runs.rowBegin.push_back(runs.count());
}

}  // namespace

ColourClasses::ColourClasses() { table_.fill(-1); }

int32_t ColourClasses::classOf(const Color& c) {
  const Bits key = bitsOf(c);
  // Ends because at most 256 of the 1024 slots are ever taken, so a free one is always met.
  for (size_t slot = slotOf(c);; slot = (slot + 1) % kTableSize) {
    const int32_t id = table_[slot];
    if (id < 0) return add(c, slot);
    if (bitsOf(colours_[size_t(id)]) == key) return id;
  }
}

size_t ColourClasses::slotOf(const Color& c) {
  const Bits key = bitsOf(c);
  const uint64_t mixed = (key.low ^ (key.high * 0x9E3779B97F4A7C15u)) * 0xFF51AFD7ED558CCDu;
  return size_t(mixed >> 40) % kTableSize;
}

int32_t ColourClasses::add(const Color& c, size_t slot) {
  // Nothing is stored on refusal. The scan over known colours runs only for a bit pattern not yet
  // in the table.
  if (colours_.size() == size_t(kMaxColourClasses) || !colorsEqual(c, c)) return -1;
  for (const Color& known : colours_)
    if (colorsEqual(c, known)) return -1;
  const auto id = static_cast<int32_t>(colours_.size());
  colours_.push_back(c);
  table_[slot] = id;
  return id;
}

ColourRuns findColourRuns(const std::vector<Color>& px, int32_t width, int32_t height,
                          std::span<int32_t> runOfCell) {
  ColourRuns runs;
  if (width == 0) height = 0;  // rows without cells have no runs
  runs.start.reserve(px.size() / 4 + 16);
  runs.colourClass.reserve(px.size() / 4 + 16);
  runs.rowBegin.reserve(size_t(height) + 1);
  runs.byClass = findRunsByClass(px, width, height, runs, runOfCell.data());
  if (!runs.byClass) {
    // `runOfCell` needs no reset, as the second pass rewrites every cell.
    runs.start.clear();
    runs.colourClass = {};
    runs.classColour = {};
    runs.rowBegin.clear();
    findRunsByPixel(px, width, height, runs, runOfCell.data());
  }
  return runs;
}

}  // namespace tavo::game::coloring::quorvel
