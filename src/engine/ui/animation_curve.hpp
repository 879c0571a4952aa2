#pragma once
// A curve through key frames, each with a value and the slopes it leaves and enters with
// (cubic Hermite segments), read at any time: the easing of the palette bar's animations.
// Before the first key and after the last the curve holds their values; an infinite slope
// makes a step (the segment keeps its first value).
#include <vector>

namespace engine::ui {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve linear(float t0, float v0, float t1, float v1);
  // Flat at both ends: slow, faster, slow.
  static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);

  float evaluate(float time) const;
  const std::vector<Keyframe>& keys() const { return keys_; }
  void addKey(Keyframe key);

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine::ui
