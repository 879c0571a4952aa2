#pragma once
// A sound source on a scene object: one clip it plays, stops and seeks in, with its own volume,
// mute and loop setting, and one-shots mixed over it. The play position follows game time while
// the clip plays (the device moves it on every frame); when a clip that does not loop reaches
// its end the source stops and its position goes back to 0.
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/runtime/component.hpp"

namespace engine::audio {

class AudioSource : public Cloneable<AudioSource> {
 public:
  const AudioClipPtr& clip() const { return clip_; }
  // A new clip stops the old one and starts at 0.
  void setClip(AudioClipPtr clip);

  float volume() const { return volume_; }
  void setVolume(float volume);
  bool mute() const { return mute_; }
  void setMute(bool mute);
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }
  // A disabled source plays nothing and stops what it played.
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);

  // Plays the clip from the current position (0 unless it was set).
  void play();
  void stop();
  bool isPlaying() const { return playing_; }
  // The clip once more, mixed over whatever plays, at the source's volume times `volumeScale`.
  void playOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);

  // The play position in seconds and in frames; setting it while playing jumps there.
  float time() const { return time_; }
  void setTime(float seconds);
  int timeSamples() const;
  void setTimeSamples(int samples);

 protected:
  void onCreated() override;
  void onDestroyed() override;

 private:
  friend class AudioDevice;
  // The device's step: the position moves on by `seconds` of game time.
  void advance(float seconds);
  float effectiveVolume(float scale = 1.0f) const { return mute_ ? 0.0f : volume_ * scale; }
  void startVoice();

  AudioClipPtr clip_;
  float volume_ = 1.0f;
  bool mute_ = false;
  bool loop_ = false;
  bool enabled_ = true;
  bool playing_ = false;
  float time_ = 0.0f;
  Voice voice_;
  bool voiceLoops_ = false;  // the mixer loops the channel itself (started from the clip's start)
};

}  // namespace engine::audio
