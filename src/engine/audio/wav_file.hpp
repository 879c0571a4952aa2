#pragma once
// A WAV file (RIFF, 16-bit PCM) from samples: how the game's own sounds are stored, and how
// tests make clips.
#include <cstdint>
#include <span>
#include <vector>

namespace engine::audio {

// `samples` interleaved, `channels` of them a frame.
std::vector<uint8_t> encodeWav(std::span<const int16_t> samples, int frequency, int channels);

}  // namespace engine::audio
