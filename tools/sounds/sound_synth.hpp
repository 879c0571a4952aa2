#pragma once
// The game's own sound effects, made from sine partials under short envelopes: a soft tick for
// buttons, a rising "plip" for a filled region and a bright four-note chime for a finished
// picture. Mono, 16-bit, 48 kHz; the same samples on every run.
#include <cstdint>
#include <string_view>
#include <vector>

namespace quorvel::sounds {

inline constexpr int kFrequency = 48000;

struct Sound {
  std::string_view name;  // the file is NAME.wav
  std::vector<int16_t> samples;
};

std::vector<int16_t> buttonTick();
std::vector<int16_t> regionFill();
std::vector<int16_t> pictureComplete();

// All three, as the clip cache names them: "button", "fill", "complete".
std::vector<Sound> gameSounds();

}  // namespace quorvel::sounds
