#include "sound_synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quorvel::sounds {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Samples as floats in -1..1 while a sound is built.
using Buffer = std::vector<double>;

Buffer silence(double seconds) { return Buffer(size_t(seconds * kFrequency), 0.0); }

// A partial starting at `start` seconds: a sine whose pitch glides from `fromHz` to `toHz`,
// rising in `attack` seconds and dying away with time constant `decay`.
void addPartial(Buffer& buffer, double start, double fromHz, double toHz, double amplitude,
                double attack, double decay) {
  double phase = 0.0;
  const size_t first = size_t(start * kFrequency);
  for (size_t i = first; i < buffer.size(); ++i) {
    const double t = double(i - first) / kFrequency;
    const double glide = 1.0 - std::exp(-t / 0.03);  // most of the glide in the first 60 ms
    const double hz = fromHz + (toHz - fromHz) * glide;
    phase += kTwoPi * hz / kFrequency;
    const double envelope = std::min(1.0, t / attack) * std::exp(-t / decay);
    buffer[i] += amplitude * envelope * std::sin(phase);
  }
}

// Scaled so the loudest sample is at `peak` of full scale, with a 5 ms fade at the end so
// nothing clicks when the sound stops.
std::vector<int16_t> finish(Buffer buffer, double peak) {
  double loudest = 0.0;
  for (const double s : buffer) loudest = std::max(loudest, std::abs(s));
  const double scale = loudest > 0.0 ? peak / loudest : 0.0;
  const size_t fade = std::min(buffer.size(), size_t(0.005 * kFrequency));
  std::vector<int16_t> out(buffer.size());
  for (size_t i = 0; i < buffer.size(); ++i) {
    const size_t fromEnd = buffer.size() - 1 - i;
    const double tail = fromEnd < fade ? double(fromEnd) / double(fade) : 1.0;
    out[i] = int16_t(std::lround(buffer[i] * scale * tail * 32767.0));
  }
  return out;
}

}  // namespace

std::vector<int16_t> buttonTick() {
  Buffer buffer = silence(0.06);
  addPartial(buffer, 0.0, 1800.0, 1500.0, 1.0, 0.001, 0.012);
  addPartial(buffer, 0.0, 3100.0, 3000.0, 0.25, 0.001, 0.006);
  return finish(std::move(buffer), 0.35);
}

std::vector<int16_t> regionFill() {
  Buffer buffer = silence(0.16);
  addPartial(buffer, 0.0, 520.0, 1040.0, 1.0, 0.004, 0.045);
  addPartial(buffer, 0.0, 1040.0, 2080.0, 0.2, 0.004, 0.03);
  return finish(std::move(buffer), 0.45);
}

std::vector<int16_t> pictureComplete() {
  // C major, rising: C5, E5, G5, C6, each a soft bell (the fundamental and its octave).
  constexpr double kNotes[] = {523.25, 659.25, 783.99, 1046.50};
  Buffer buffer = silence(1.3);
  double start = 0.0;
  for (const double hz : kNotes) {
    addPartial(buffer, start, hz, hz, 1.0, 0.005, 0.35);
    addPartial(buffer, start, 2.0 * hz, 2.0 * hz, 0.3, 0.005, 0.18);
    start += 0.11;
  }
  return finish(std::move(buffer), 0.5);
}

std::vector<Sound> gameSounds() {
  return {{"button", buttonTick()}, {"fill", regionFill()}, {"complete", pictureComplete()}};
}

}  // namespace quorvel::sounds
