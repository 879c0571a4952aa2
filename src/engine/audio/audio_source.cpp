/*
 * Keeps a play position in game time beside the mixer voice that makes the sound. play(), a seek
 * while playing and some loop wraps go through startVoice(), which halts the old voice and starts
 * a new one at time_. stop() halts the voice and returns the position to 0, and volume and mute
 * changes go straight to voice_.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>

#include "engine/runtime/engine.hpp"

namespace engine::audio {

void AudioSource::onCreated() { AudioDevice::of(engine()).addSource(*this); }

void AudioSource::onDestroyed() { stop(); }

void AudioSource::setClip(AudioClipPtr clip) {
  stop();
  clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  AudioDevice::of(engine()).setVolume(voice_, effectiveVolume());
}

void AudioSource::setMute(bool mute) {
  mute_ = mute;
  AudioDevice::of(engine()).setVolume(voice_, effectiveVolume());
}

void AudioSource::setEnabled(bool enabled) {
  if (!enabled) stop();
  enabled_ = enabled;
}

void AudioSource::startVoice() {
  AudioDevice& device = AudioDevice::of(engine());
  device.halt(voice_);
  // The mixer may loop only a voice begun at 0. A looping 10 s clip started at 3 s plays its last
  // 7 s unlooped, then advance() starts the looping voice.
  voiceLoops_ = loop_ && time_ == 0.0f;
  voice_ = device.play(clip_, time_, effectiveVolume(), voiceLoops_);
}

void AudioSource::play() {
  // A clip of no length must not start: advance() takes a remainder by the length.
  if (!enabled_ || !clip_ || clip_->length() <= 0.0f) return;
  // setTime() on a stopped source can leave the position exactly at the clip's end; playing then
  // starts over.
  if (time_ >= clip_->length()) time_ = 0.0f;
  playing_ = true;
  startVoice();
}

void AudioSource::stop() {
  if (playing_) AudioDevice::of(engine()).halt(voice_);
  playing_ = false;
  time_ = 0.0f;
  voice_ = {};
}

void AudioSource::playOneShot(const AudioClipPtr& clip, float volumeScale) {
  if (!enabled_) return;
  AudioDevice::of(engine()).play(clip, 0.0f, effectiveVolume(volumeScale), false);
}

void AudioSource::setTime(float seconds) {
  const float length = clip_ ? clip_->length() : 0.0f;
  time_ = std::clamp(seconds, 0.0f, length);
  if (playing_) {
    // Seeking to the end stops a looping clip too.
    if (time_ >= length) {
      stop();
      return;
    }
    startVoice();
  }
}

int AudioSource::timeSamples() const {
  return clip_ ? int(std::floor(time_ * float(clip_->frequency()))) : 0;
}

void AudioSource::setTimeSamples(int samples) {
  if (clip_ && clip_->frequency() > 0) setTime(float(samples) / float(clip_->frequency()));
}

void AudioSource::advance(float seconds) {
  if (!playing_ || !clip_) return;
  const float length = clip_->length();
  time_ += seconds;
  if (time_ < length) return;
  if (!loop_) {
    stop();
    return;
  }
  // With a 10 s clip, 9.9 s plus a step of 0.3 s wraps to 0.2 s.
  time_ = std::fmod(time_, length);
  // A clip started part-way played its tail once; from now on the mixer loops it whole.
  if (!voiceLoops_) {
    const float position = time_;
    // startVoice() turns mixer looping on only at position 0, so the wrapped position is set aside
    // for the call and then put back.
    time_ = 0.0f;
    startVoice();
    time_ = position;
  }
}

}  // namespace engine::audio
