#pragma once
// A player on a scene object with an audio source: plays a cached clip by name, loops it under
// its own control (never while paused or out of focus), pauses and resumes at the position it
// paused at, and plays one-shots. "Stopping" jumps to 10 ms before the end, so the clip ends at
// once without the source being stopped.
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/routine.hpp"
#include "engine/runtime/component.hpp"
#include "engine/runtime/weak_ref.hpp"

namespace tavo::base::audio {

class AudioYB : public engine::Component {
 public:
  // Switches to the clip of that entry: ends what plays about 0.1 s later and starts the new
  // clip once it has loaded.
  void Play(const std::string& name);
  // Plays the loaded clip (looping from now on), or plays it as soon as it has loaded.
  void Play();
  // The entry's clip once at `volumeScale`, mixed over what plays.
  void PlayOneShot(const std::string& clipName, float volumeScale = 1.0f);
  void Pause();
  void UnPause();
  void Stop();

  bool isPlaying() const;
  float volume() const;
  void setVolume(float volume);
  bool mute() const;
  void setMute(bool mute);
  float time() const;
  void setTime(float seconds);
  int timeSamples() const;
  void setTimeSamples(int samples);
  bool Enabled() const;
  void setEnabled(bool enabled);
  // The name of the source's clip; setting it puts the cached clip of the entry with that name.
  std::string clip() const;
  void setClip(const std::string& name);
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }
  // Whether the app has the input focus.
  bool Focus() const { return focus_; }
  // The source clip's length in seconds, 0 without a clip.
  float ClipLength() const;

  bool playLoop = false;
  bool load = false;  // a clip has been loaded into the source
  bool play = false;  // play as soon as loading completes
  engine::WeakRef<engine::audio::AudioSource> audioSource;

 protected:
  void onCreated() override;
  void onFrame() override;
  void onFocusChanged(bool hasFocus) override { focus_ = hasFocus; }

 private:
  engine::Routine switchTo(std::string name);
  // Ends the clip at once: 10 ms before its end.
  void jumpToEnd();
  engine::audio::AudioSource* source() const { return audioSource.get(); }

  bool pause_ = false;
  bool focus_ = true;
  float timePause_ = 0.0f;
  bool loop_ = false;
};

}  // namespace tavo::base::audio
