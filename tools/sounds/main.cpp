// quorvel-sounds FOLDER: writes the game's sound effects into FOLDER as button.wav, fill.wav and
// complete.wav. The build runs it; the sounds are the project's own, made here from sines.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/wav_file.hpp"
#include "sound_synth.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: quorvel-sounds FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  for (const auto& sound : quorvel::sounds::gameSounds()) {
    const auto bytes =
        engine::audio::encodeWav(sound.samples, quorvel::sounds::kFrequency, 1);
    const auto path = folder / (std::string(sound.name) + ".wav");
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!file.flush()) {
      std::fprintf(stderr, "quorvel-sounds: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
