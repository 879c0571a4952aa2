// The player component: switching clips by name, pausing where it was, looping under its own
// control (held while paused or out of focus), and the errors for names the cache lacks.
#include "audio/audio_yb.hpp"

#include <gtest/gtest.h>

#include "common/log_recorder.hpp"
#include "sound_fixture.hpp"

namespace {

using tavo::base::audio::AudioYB;

class AudioYBTest : public quorvel::testing::SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    driver.setFrameSeconds(0.05);
    sound("Long.wav", 1.0f);
    sound("Short.wav", 0.3f);
    sound("Other.wav", 1.0f);
    cache();
    driver.step();
    player = &engine().createObject("Speaker").addComponent<AudioYB>();
  }
  // Plays the clip and steps until it sounds.
  void playing(const char* name) {
    player->Play(name);
    ASSERT_TRUE(driver.stepUntil([&] { return player->isPlaying(); }, 20));
  }

  AudioYB* player = nullptr;
};

TEST_F(AudioYBTest, PauseAndUnPauseResumeWhereItWas) {
  playing("Long");
  driver.step(6);
  const float paused = player->time();
  EXPECT_GT(paused, 0.2f);
  player->Pause();
  driver.step();
  EXPECT_FALSE(player->isPlaying());  // jumped to its end and ended
  player->UnPause();
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(player->time(), paused);

  // Paused at position 0, it starts again from the start.
  player->Stop();
  driver.step();
  player->Pause();
  driver.step();
  player->UnPause();
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(player->time(), 0.0f);
}

TEST_F(AudioYBTest, ALoopRestartsOnlyWhileUnpausedAndInFocus) {
  player->audioSource->setLoop(true);  // taken over by the player
  playing("Short");
  driver.step();
  EXPECT_FALSE(player->audioSource->loop());
  EXPECT_TRUE(player->loop());
  driver.step(10);  // 0.5 s: over the end of a 0.3 s clip
  EXPECT_TRUE(player->isPlaying());

  player->Pause();
  driver.step(10);
  EXPECT_FALSE(player->isPlaying());
  player->UnPause();
  EXPECT_TRUE(player->isPlaying());

  engine().setFocus(false);
  driver.step(10);
  EXPECT_FALSE(player->Focus());
  EXPECT_FALSE(player->isPlaying());
  engine().setFocus(true);
  driver.step();
  EXPECT_TRUE(player->isPlaying());
}

TEST_F(AudioYBTest, PlayingAnotherClipEndsTheOldOneFirstAndStartsTheNewOneLoaded) {
  playing("Long");
  player->Play("Other");
  driver.step();
  EXPECT_EQ(player->clip(), "Long");  // still on for about 0.1 s
  EXPECT_TRUE(player->isPlaying());
  ASSERT_TRUE(driver.stepUntil([&] { return player->clip() == "Other" && player->isPlaying(); }, 20));
  EXPECT_LT(player->time(), 0.1f);
  EXPECT_FLOAT_EQ(player->ClipLength(), 1.0f);
}

TEST_F(AudioYBTest, NamesWithoutAnEntryAreLoggedAndPlayNothing) {
  quorvel::testing::LogRecorder log;
  player->PlayOneShot("Missing", 1.0f);
  EXPECT_TRUE(log.contains("Нет такого клипа! Проверь название Name: Speaker"));
  player->Play("Missing");
  driver.step(5);
  EXPECT_TRUE(log.contains("Не найден клип Missing"));
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(engine::audio::AudioDevice::of(engine()).playingCount(), 0);
}

}  // namespace
