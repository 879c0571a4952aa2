/*
 * Builds the whole file in memory, a 44-byte header and then the samples, with every number
 * written low byte first whatever the machine's own byte order.
 */
#include "engine/audio/wav_file.hpp"

#include <string_view>

namespace engine::audio {

namespace {

void put(std::vector<uint8_t>& out, std::string_view tag) { out.insert(out.end(), tag.begin(), tag.end()); }

void putLittle(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  // The value 0x1234 in 2 bytes is appended as 0x34, then 0x12.
  for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> encodeWav(std::span<const int16_t> samples, int frequency, int channels) {
  const uint32_t dataBytes = uint32_t(samples.size() * 2);
  const uint32_t blockAlign = uint32_t(channels) * 2;
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  put(out, "RIFF");
  // Counts what follows this field: the 36 header bytes left and the data, so 100 mono samples
  // give 236.
  putLittle(out, 36 + dataBytes, 4);
  put(out, "WAVE");
  put(out, "fmt ");
  putLittle(out, 16, 4);  // the PCM format block
  putLittle(out, 1, 2);   // PCM
  putLittle(out, uint32_t(channels), 2);
  putLittle(out, uint32_t(frequency), 4);
  // Bytes per second: 44100 Hz in stereo is 44100 * 4 = 176400.
  putLittle(out, uint32_t(frequency) * blockAlign, 4);
  putLittle(out, blockAlign, 2);
  putLittle(out, 16, 2);  // bits per sample
  put(out, "data");
  putLittle(out, dataBytes, 4);
  for (const int16_t sample : samples) putLittle(out, uint16_t(sample), 2);
  return out;
}

}  // namespace engine::audio
