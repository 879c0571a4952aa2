#pragma once
// The quantiser's input: one colour per pixel, in pixel order, never modified once made.
// Photos hold fewer distinct colours than pixels (a third, at 640 pixels), so each value is kept
// once, in order of first appearance, with the distinct index of every observation; the
// quantiser works on those and gets the same results as working pixel by pixel.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "quant/color_space.hpp"
#include "quant/uninitialised_vector.hpp"
#include "support/color.hpp"

namespace tavo::base::color {

class DistinctGrid;

struct alignas(16) CountedValue {
  float lab[3];
  float count;
};

class Observations {
 public:
  Observations() = default;
  // Any values; equal values are those with equal bits.
  explicit Observations(std::span<const Vec3> values);
  Observations(std::initializer_list<Vec3> values)
      : Observations(std::span<const Vec3>(values.begin(), values.size())) {}

  // ColorLAB::rgb2lab of every packed colour, converted once per distinct colour.
  static Observations fromArgb(std::span<const int32_t> argb);
  // ColorLAB::rgb2lab(ExtColor::toIntARGB(pixel)) of every pixel.
  static Observations fromPixels(std::span<const Color> pixels);

  std::size_t size() const { return distinctIndex_.size(); }
  bool empty() const { return distinctIndex_.empty(); }
  // Each value is kept once; an observation is its distinct value.
  const Vec3& operator[](std::size_t i) const {
    return distinct_[static_cast<std::size_t>(distinctIndex_[i])];
  }

  // Distinct values in order of first appearance. From packed colours: one per distinct colour,
  // so a value may repeat when two colours convert to it.
  std::span<const Vec3> distinct() const { return distinct_; }
  // Index into distinct() of every observation.
  std::span<const int32_t> distinctIndex() const { return distinctIndex_; }
  // Index of the first observation of every distinct value.
  std::span<const int32_t> firstIndex() const { return firstIndex_; }
  // Every component finite and of a size a colour can have (|v| <= 1e6): the fast paths of the
  // quantiser rely on the metrics being finite, non-negative and zero for equal colours there.
  bool isWellFormed() const { return wellFormed_; }
  // The distinct values bucketed by colour, when well formed (else null).
  const DistinctGrid* grid() const { return grid_.get(); }
  // distinct() again with a fourth component of 1, aligned so that one load reads a value and
  // its count for the k-means sums.
  std::span<const CountedValue> countedDistinct() const { return countedDistinct_; }

 private:
  // `packChunk(start, count, out)` writes the 0xRRGGBB colours of observations start, start + 1,
  // ... start + count - 1 to out[0], out[1], ...
  template <class PackChunk>
  static Observations fromPacked(std::size_t n, PackChunk packChunk);
  // From the values of packed colours, which are always well formed.
  Observations(UninitialisedVector<Vec3> distinct, UninitialisedVector<int32_t> distinctIndex,
               std::vector<int32_t> firstIndex);
  // The grid and the counted values; the values must be well formed.
  void prepareFastPaths();

  UninitialisedVector<Vec3> distinct_;
  UninitialisedVector<int32_t> distinctIndex_;
  std::vector<int32_t> firstIndex_;
  UninitialisedVector<CountedValue> countedDistinct_;
  bool wellFormed_ = true;
  std::shared_ptr<const DistinctGrid> grid_;
};

}  // namespace tavo::base::color
