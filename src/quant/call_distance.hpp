#pragma once
// The colour-difference metrics. All but CIE 1994 are stateless.
#include <string>

#include "quant/ciede2000.hpp"
#include "quant/delta_e.hpp"

namespace tavo::base::color {

// CIE 1976: the Euclidean distance, summed in double precision.
class CallDistanceCIEdE76 final : public IDeltaE {
 public:
  std::string GetId() const override { return std::string(CIEdE::CIEdE76); }
  float distance(std::span<const float> p, std::span<const float> q) override;
  float Step() const override { return 10.0f; }
};

// The squared CIE 1976 difference: the quantiser's metric for a new page.
class CallDistanceCIEdE76Sqr final : public IDeltaE {
 public:
  std::string GetId() const override { return std::string(CIEdE::CIEdE76Sqr); }
  float distance(std::span<const float> p, std::span<const float> q) override;
  float Step() const override { return 100.0f; }
};

// CIE 1994 with p as the reference colour. `distance` rewrites SC and SH on every call, so one
// object must not serve two threads at once.
class CallDistanceCIEdE94 final : public IDeltaE {
 public:
  enum class Type { GraphicArts, Textiles };

  explicit CallDistanceCIEdE94(Type type);

  std::string GetId() const override { return Id; }
  float distance(std::span<const float> p, std::span<const float> q) override;
  float Step() const override { return 10.0f; }

  float K1;
  float K2;
  float KL;
  float KC = 1.0f;
  float KH = 1.0f;
  float SL = 1.0f;
  float SC = 0.0f;
  float SH = 0.0f;
  std::string Id;
};

class CallDistanceCIEdE2000 final : public IDeltaE {
 public:
  std::string GetId() const override { return std::string(CIEdE::CIEdE2000); }
  float distance(std::span<const float> p, std::span<const float> q) override;
  float Step() const override { return 10.0f; }

 private:
  Ciede2000 calculator;
};

// Over [H, S, L]: dH^2 + 2 dS^2 + 2 dL^2. Arrays of different lengths throw std::invalid_argument.
class CallDistanceHSL final : public IDeltaE {
 public:
  std::string GetId() const override { return "HSL"; }
  float distance(std::span<const float> p, std::span<const float> q) override;
  float Step() const override { return 100.0f; }
};

// Weighted squared differences that favour the chroma terms (three variants), and the
// city-block difference (V4).
class CallDistanceLabCustom final : public IDeltaE {
 public:
  std::string GetId() const override { return "LabCustom"; }
  float distance(std::span<const float> p, std::span<const float> q) override;
  float Step() const override { return 100.0f; }
};

class CallDistanceLabCustomV2 final : public IDeltaE {
 public:
  std::string GetId() const override { return "LabCustomV2"; }
  float distance(std::span<const float> p, std::span<const float> q) override;
  float Step() const override { return 100.0f; }
};

// Lightness-banded weights: dark and bright pairs count their chroma differences less.
class CallDistanceLabCustomV3 final : public IDeltaE {
 public:
  std::string GetId() const override { return "LabCustomV3"; }
  float distance(std::span<const float> p, std::span<const float> q) override;
  float Step() const override { return 100.0f; }
};

class CallDistanceLabCustomV4 final : public IDeltaE {
 public:
  std::string GetId() const override { return "LabCustomV4"; }
  float distance(std::span<const float> p, std::span<const float> q) override;
  float Step() const override { return 3.0f; }
};

}  // namespace tavo::base::color
