// The audio device on SDL's dummy driver: clips decoded and mixed, the global volume, play
// positions that follow game time, clip requests, and a game that goes on silently without any
// sound device.
#include "engine/audio/audio_device.hpp"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/engine_fixture.hpp"
#include "common/log_recorder.hpp"
#include "engine/audio/audio_clip_request.hpp"
#include "engine/audio/audio_source.hpp"
#include "common/tone.hpp"

namespace {

namespace fs = std::filesystem;
using engine::audio::AudioClipPtr;
using engine::audio::AudioClipRequest;
using engine::audio::AudioDevice;
using engine::audio::AudioSource;
using engine::audio::AudioType;

// The helpers work on the fixture's own engine, so the device, the clips and the sources of a test
// all belong together.
class AudioDeviceTest : public quorvel::testing::EngineTest {
 protected:
  AudioDevice& device() { return AudioDevice::of(engine()); }
  // Gives a null clip if decoding fails.
  AudioClipPtr tone(float seconds) { return device().decode(quorvel::testing::toneWav(seconds), "tone"); }
  // Each call makes another object with its own source, so a test calls this once and keeps the
  // reference.
  AudioSource& source() {
    return engine().createObject("Speaker").addComponent<AudioSource>();
  }
};

TEST_F(AudioDeviceTest, OneShotsOfOneFrameAreMixedAndTheSwitchSilencesEvenThose) {
  ASSERT_TRUE(device().available());
  const AudioClipPtr clip = tone(2.0f);
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->length(), 2.0f, 0.001f);
  AudioSource& speaker = source();
  speaker.playOneShot(clip);
  speaker.playOneShot(clip);
  // No frame has passed between the two calls, and the same clip still counts twice: one-shots are
  // neither merged nor cut off by each other.
  EXPECT_EQ(device().playingCount(), 2);

  device().setMasterVolume(0.0f);
  // Passing -1 to Mix_MasterVolume reads the volume without changing it.
  EXPECT_EQ(Mix_MasterVolume(-1), 0);
  EXPECT_EQ(device().playingCount(), 2);  // still mixed, at no volume
  device().setMasterVolume(1.0f);
  EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
}

TEST_F(AudioDeviceTest, ThePositionFollowsGameTimeAndTheClipEndsAtItsLength) {
  driver.setFrameSeconds(0.1);
  AudioSource& speaker = source();
  speaker.setClip(tone(0.5f));
  speaker.play();
  EXPECT_TRUE(speaker.isPlaying());
  driver.step(2);
  // Two frames of 0.1 s put the position at 0.2 s. The 9600 samples checked next are 0.2 times
  // 48000, so positions in samples count at 48 kHz.
  EXPECT_NEAR(speaker.time(), 0.2f, 1e-4f);
  EXPECT_EQ(speaker.timeSamples(), 9600);

  speaker.setTime(0.45f);  // a seek plays on from there
  // The seek has to replace the sound already playing. A count of 2 would mean that the old one
  // was still being mixed beside it.
  EXPECT_EQ(device().playingCount(), 1);
  // One frame takes the position from 0.45 to 0.55 s, past the clip's 0.5 s. The source then stops
  // and its time goes back to 0 instead of staying at the end.
  driver.step();
  EXPECT_FALSE(speaker.isPlaying());
  EXPECT_EQ(speaker.time(), 0.0f);
}

TEST_F(AudioDeviceTest, ALoopingSourceWrapsAroundAndKeepsPlaying) {
  driver.setFrameSeconds(0.2);
  AudioSource& speaker = source();
  speaker.setClip(tone(0.5f));
  speaker.setLoop(true);
  speaker.setTime(0.3f);  // started part-way: the tail once, then the whole clip looped
  speaker.play();
  driver.step(2);
  EXPECT_TRUE(speaker.isPlaying());
  // The start at 0.3 s plus two frames of 0.2 s makes 0.7 s. Less one clip length of 0.5 s, that
  // leaves 0.2 s.
  EXPECT_NEAR(speaker.time(), 0.2f, 1e-4f);
  EXPECT_EQ(device().playingCount(), 1);
}

TEST_F(AudioDeviceTest, AClipRequestIsDoneInTheNextFrameAndAFailureIsLogged) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("quorvel_clips_" + std::to_string(getpid()));
  fs::create_directories(folder);
  const auto wav = quorvel::testing::toneWav(0.25f);
  std::ofstream(folder / "Ding.wav", std::ios::binary).write(reinterpret_cast<const char*>(wav.data()),
                                                              std::streamsize(wav.size()));
  quorvel::testing::LogRecorder log;
  auto found = AudioClipRequest::send(engine(), (folder / "Ding.wav").string(), AudioType::Wav);
  auto missing = AudioClipRequest::send(engine(), (folder / "None.wav").string(), AudioType::Wav);
  // Even a file that exists is not ready at once, so a caller has to wait for isDone() before it
  // asks for the clip.
  EXPECT_FALSE(found->isDone());
  driver.step();
  ASSERT_TRUE(found->isDone() && found->clip());
  // The clip is named after the file without its folder or extension.
  EXPECT_EQ(found->clip()->name(), "Ding");
  EXPECT_NEAR(found->clip()->length(), 0.25f, 0.001f);
  // A failed request is done as well, so isDone() alone does not promise a clip.
  EXPECT_TRUE(missing->isDone());
  EXPECT_FALSE(missing->clip());
  EXPECT_TRUE(log.contains("Audio: cannot load \"" + (folder / "None.wav").string() + "\""));
  fs::remove_all(folder);
}

// Uses no fixture, because the driver setting must be in place before an engine opens its sound
// device. The test therefore makes its own driver after changing the variable.
TEST(AudioWithoutDeviceTest, TheGameGoesOnSilently) {
  const std::string driverBefore = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  // Declared outside the block so that it records from before the engine starts and can still be
  // read after the engine is gone.
  quorvel::testing::LogRecorder log;
  {
    quorvel::testing::EngineDriver driver;
    AudioDevice& device = AudioDevice::of(driver.engine());
    EXPECT_FALSE(device.available());
    std::string why;
    EXPECT_FALSE(device.decode(quorvel::testing::toneWav(0.1f), "tone", &why));
    EXPECT_EQ(why, "there is no sound device");
    // Without a device the request must still finish, or a game waiting for isDone() would wait
    // for ever.
    auto request = AudioClipRequest::send(driver.engine(), "/no/such.wav", AudioType::Wav);
    driver.step();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(device.playingCount(), 0);
  }
  EXPECT_TRUE(log.contains("Audio: no sound device"));
  setenv("SDL_AUDIODRIVER", driverBefore.c_str(), 1);
}

}  // namespace
