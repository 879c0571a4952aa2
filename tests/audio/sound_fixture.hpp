#pragma once
// A fresh engine with a streaming-assets folder of the test's own sound files.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "audio/audio_cash.hpp"
#include "common/engine_fixture.hpp"
#include "engine/audio/audio_device.hpp"
#include "common/tone.hpp"

namespace quorvel::testing {

class SoundTest : public EngineTest {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("quorvel_sounds_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    setenv("QUORVEL_STREAMING_ASSETS", folder.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("QUORVEL_STREAMING_ASSETS");
    std::filesystem::remove_all(folder);
  }
  // A sound file of `seconds` in the folder.
  void sound(const std::string& name, float seconds) {
    const auto bytes = toneWav(seconds);
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  // The cache on an object of its own, listing the folder, its clips loaded.
  tavo::base::audio::AudioCash& cache() {
    auto& cash = engine().createObject("AudioCash").addComponent<tavo::base::audio::AudioCash>();
    cash.LoadClipsFromStreamingAssets();
    cash.LoadAudioClips();
    return cash;
  }

  std::filesystem::path folder;
};

}  // namespace quorvel::testing
