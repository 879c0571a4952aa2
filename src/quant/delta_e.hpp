#pragma once
// The colour-difference metric interface and the names of the metrics.
#include <span>
#include <string>
#include <string_view>

namespace tavo::base::color {

class CIEdE {
 public:
  static constexpr std::string_view CIEdE2000 = "CIEdE2000";
  static constexpr std::string_view CIEdE94 = "CIEdE94";
  static constexpr std::string_view CIEdE94Graphic = "CIEdE94Graphic";
  static constexpr std::string_view CIEdE94Textil = "CIEdE94Textil";
  static constexpr std::string_view CIEdE76 = "CIEdE76";
  static constexpr std::string_view CIEdE76Sqr = "CIEdE76Sqr";
};

class IDeltaE {
 public:
  virtual ~IDeltaE() = default;
  // The metric's name, as a colouring record stores it.
  virtual std::string GetId() const = 0;
  // The difference of two component arrays. Not const: the CIE 1994 metric keeps its weights
  // of the last call in fields. Arrays shorter than 3 throw std::out_of_range.
  virtual float distance(std::span<const float> p, std::span<const float> q) = 0;
  // How far the quantiser moves its distance threshold in one adjustment, in the metric's units.
  virtual float Step() const = 0;
};

}  // namespace tavo::base::color
