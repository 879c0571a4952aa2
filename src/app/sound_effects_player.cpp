/*
 * Turns a clip's address into a cache name and starts the load as a routine on MediaAudio, which
 * plays the audio once it is delivered.
 */
#include "app/sound_effects_player.hpp"

#include "audio/audio_cash.hpp"
#include "audio/media_audio.hpp"

namespace quorvel::app {

using tavo::base::audio::AudioCash;
using tavo::base::audio::MediaAudio;

void ClipCachePlayer::PlayOneShot(const tavo::base::audio::AudioClip& clip) {
  std::string name = clip.address;
  // The folder goes first, so a dot in its name cannot cut the result short: "v1.2/tap" gives
  // "tap".
  if (const size_t slash = name.find_last_of('/'); slash != std::string::npos) name.erase(0, slash + 1);
  if (const size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.erase(dot);
  const auto entry = AudioCash::Find(name);
  if (!entry) return;
  MediaAudio& player = MediaAudio::Get();
  engine::WeakRef<MediaAudio> weakPlayer = &player;
  player.startRoutine(entry->GetAudioClip([weakPlayer](const engine::audio::AudioClipPtr& audio) {
    if (MediaAudio* p = weakPlayer.get()) p->PlaySound(audio);
  }));
}

}  // namespace quorvel::app
