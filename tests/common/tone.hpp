#pragma once
// Sound files for tests: a quiet sine of a chosen length, as the bytes of a WAV file.
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/wav_file.hpp"

namespace quorvel::testing {

inline std::vector<uint8_t> toneWav(float seconds, int frequency = 48000) {
  std::vector<int16_t> samples(size_t(seconds * float(frequency)));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = int16_t(2000.0 * std::sin(double(i) * 440.0 * 6.283185307 / frequency));
  return engine::audio::encodeWav(samples, frequency, 1);
}

}  // namespace quorvel::testing
