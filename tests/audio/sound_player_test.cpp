// The sound-effect player with its switch, the clip cache over the streaming-assets folder and
// its entries' loading.
#include <gtest/gtest.h>

#include "audio/clip.hpp"
#include "audio/media_audio.hpp"
#include "common/log_recorder.hpp"
#include "sound_fixture.hpp"

namespace {

using engine::audio::AudioClipPtr;
using engine::audio::AudioDevice;
using engine::audio::AudioType;
using tavo::base::audio::AudioCash;
using tavo::base::audio::Clip;
using tavo::base::audio::MediaAudio;

// Exercises the player, the cache and single entries on short tone files written to a temporary
// folder. Tests that use the cache write their files before calling cache(), because the folder is
// listed during that call. Listing gives entries without clips; stepping the engine completes the
// loads, and only then can a clip found by name be played. Player and cache are each reached
// through a static instance, which later duplicates must not replace.
class SoundPlayerTest : public quorvel::testing::SoundTest {};

TEST_F(SoundPlayerTest, OnePlayerMadeOnFirstUseThatSurvivesScenesAndRefusesASecond) {
  MediaAudio& player = MediaAudio::Get();
  EXPECT_EQ(&MediaAudio::Get(), &player);
  EXPECT_EQ(player.gameObject().name(), "MediaAudio");
  EXPECT_TRUE(player.gameObject().isPersistent());
  ASSERT_TRUE(player.audioSource);

  engine::GameObject& second = engine().createObject("Another");
  second.addComponent<MediaAudio>();
  // A duplicate player takes its whole object with it, unlike a duplicate cache, which removes
  // only its component.
  EXPECT_TRUE(second.isDestroying());
  driver.loadScene("Next", [](engine::Scene&) {});
  EXPECT_EQ(MediaAudio::instance(), &player);
}

TEST_F(SoundPlayerTest, TheSwitchSilencesEverythingAndEveryRunStartsWithSoundOn) {
  sound("Ding.wav", 2.0f);
  cache();
  // The clip is loaded during this step; without it the entry found below would still be empty.
  driver.step();
  const AudioClipPtr ding = AudioCash::Find("Ding")->audioClipCash;
  ASSERT_TRUE(ding);
  MediaAudio::Get().PlaySound(ding);
  MediaAudio::Get().PlaySound(ding);
  EXPECT_EQ(AudioDevice::of(engine()).playingCount(), 2);  // both, mixed

  EXPECT_TRUE(MediaAudio::GetSoundState());
  MediaAudio::SetSoundState(false);
  EXPECT_FALSE(MediaAudio::GetSoundState());
  EXPECT_EQ(AudioDevice::of(engine()).masterVolume(), 0.0f);  // the ones playing too

  // A second driver stands for a new run. The switch was left off above, so reading true here
  // shows that starting an engine resets it.
  quorvel::testing::EngineDriver nextRun;
  EXPECT_TRUE(MediaAudio::GetSoundState());
}

TEST_F(SoundPlayerTest, TheFolderIsListedByKindWithEntriesNamedAfterTheirFiles) {
  // All four files hold the same kind of WAV bytes, so the kind comes from the extension alone,
  // and notes.txt is left out for its extension.
  for (const char* name : {"Ding.wav", "Звук.mp3", "Bell.ogg", "notes.txt"}) sound(name, 0.1f);
  quorvel::testing::LogRecorder log;
  AudioCash& cash = cache();
  ASSERT_EQ(cash.clips.size(), 3u);
  EXPECT_EQ(cash.clips[0]->name, "Звук");  // mp3, then wav, then ogg
  EXPECT_EQ(cash.clips[1]->name, "Ding");
  EXPECT_EQ(cash.clips[2]->name, "Bell");
  // The request to rename is only a log line: the file keeps its entry at index 0.
  EXPECT_TRUE(log.contains("AudioCash Please rename file Звук.mp3"));

  const auto ding = AudioCash::Find("Ding");
  ASSERT_TRUE(ding);
  EXPECT_EQ(ding->path, folder.string());
  EXPECT_EQ(ding->ext, "wav");
  EXPECT_EQ(ding->type, AudioType::Wav);
  EXPECT_TRUE(ding->cashing);
  EXPECT_FALSE(AudioCash::Find("ding"));  // names match exactly
}

TEST_F(SoundPlayerTest, TheFirstCacheIsTheOneAndLoadsItsClipsOnStart) {
  sound("Ding.wav", 0.2f);
  AudioCash& cash = cache();
  EXPECT_TRUE(cash.gameObject().isPersistent());
  EXPECT_FALSE(cash.clips[0]->IsCashed());
  driver.step();
  EXPECT_TRUE(cash.clips[0]->IsCashed());
  EXPECT_EQ(cash[0]->name(), "Ding");

  engine::GameObject& other = engine().createObject("Other");
  other.addComponent<AudioCash>();
  driver.step();
  EXPECT_FALSE(other.getComponent<AudioCash>());  // the second cache removed itself, not its object
  EXPECT_FALSE(other.isDestroying());
  EXPECT_EQ(AudioCash::instance(), &cash);
}

TEST_F(SoundPlayerTest, AClipLoadsWithItsLogLinesAndIsKeptOnlyWhenCaching) {
  sound("Ding.wav", 0.2f);
  // The source plays nothing here; it is just a component to run the loading routines on.
  auto& host = engine().createObject("Host").addComponent<engine::audio::AudioSource>();
  const auto cached = Clip::file(folder.string(), "Ding.wav", "wav", AudioType::Wav, true);
  const auto passing = Clip::file(folder.string(), "Ding.wav", "wav", AudioType::Wav, false);
  const auto missing = Clip::file(folder.string(), "None.wav", "wav", AudioType::Wav, true);
  EXPECT_EQ(cached->name, "Ding");

  quorvel::testing::LogRecorder log;
  std::vector<AudioClipPtr> got;
  const auto keep = [&](const AudioClipPtr& clip) { got.push_back(clip); };
  host.startRoutine(cached->GetAudioClip(keep));
  host.startRoutine(passing->GetAudioClip(keep));
  host.startRoutine(missing->GetAudioClip(keep));
  driver.step(2);
  // A failed load still calls the action, with an empty clip, so three loads give three results.
  // The indices below rely on the results arriving in the order the routines were started.
  ASSERT_EQ(got.size(), 3u);
  EXPECT_TRUE(got[0] && got[1]);
  EXPECT_FALSE(got[2]);
  EXPECT_TRUE(cached->IsCashed());
  EXPECT_FALSE(passing->IsCashed());
  const std::string address = folder.string() + "/Ding.wav";
  EXPECT_TRUE(log.contains("AudioCash Start load file " + address));
  EXPECT_TRUE(log.contains("AudioCash End load file " + address));

  // Cached: the action gets the clip at once, with no load.
  got.clear();
  host.startRoutine(cached->GetAudioClip(keep));
  // No step comes between, so the action has to run inside startRoutine itself.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], cached->audioClipCash);

  // This entry is built from a clip already in memory, with no path or name passed, so its name
  // comes from the clip.
  const auto resource = Clip::resource(got[0], true);
  EXPECT_TRUE(resource->isResourceFile);
  EXPECT_EQ(resource->Name(), "Ding");
  resource->ClearCash();
  EXPECT_FALSE(resource->IsCashed());
}

}  // namespace
