#pragma once
// The game's sound-effect player: one persistent object "MediaAudio" with an audio source that
// plays every effect once, mixed over whatever plays, and the global sound switch. Needs no
// set-up: Get() makes what is missing. Main thread only.
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/runtime/component.hpp"
#include "engine/runtime/weak_ref.hpp"

namespace tavo::base::audio {

class MediaAudio : public engine::Component {
 public:
  // The instance, made with its object and audio source on first use, on the running engine.
  static MediaAudio& Get();
  // The instance, or null before the first Get().
  static MediaAudio* instance();

  // Plays the clip once; none plays nothing.
  void PlaySound(const engine::audio::AudioClipPtr& audioClip);

  // Sound on or off: the engine's global output volume to 1 or 0, sounds already playing
  // included. Not stored: every run starts with sound on.
  static void SetSoundState(bool on);
  static bool GetSoundState();

  engine::WeakRef<engine::audio::AudioSource> audioSource;

 protected:
  // Registers itself unless there is an instance already, in which case its object goes.
  void onCreated() override;
};

}  // namespace tavo::base::audio
