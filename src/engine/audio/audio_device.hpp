#pragma once
// The engine's audio device: SDL2_mixer opened on SDL's audio driver (the dummy one in headless
// runs), a set of mixing channels and the global output volume. One per engine, made on first
// use. Where no device can be opened the game goes on silently: decoding gives no clips and
// nothing plays.
//
// Play positions are kept by the engine, not read back from the mixer: every frame, right after
// the input snapshot, each playing source moves on by the frame's game time. The mixer plays the
// same samples in the audio thread, so the two agree within a frame, and a test that steps
// frames sees clips end exactly when their game time is up.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/runtime/weak_ref.hpp"

namespace engine {
class Engine;
}

namespace engine::audio {

class AudioSource;
class AudioClipRequest;

// One sound on one mixing channel; `serial` tells it from later sounds on the same channel.
struct Voice {
  int channel = -1;
  uint64_t serial = 0;
  bool valid() const { return channel >= 0; }
};

class AudioDevice {
 public:
  static constexpr int kChannels = 32;  // sounds mixed at once; one more finds no channel

  explicit AudioDevice(Engine& engine);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  static AudioDevice& of(Engine& engine);

  // Whether a sound device is open.
  bool available() const { return open_; }
  // 0..1 over every channel, sounds already playing included; 1 for every new engine.
  float masterVolume() const { return masterVolume_; }
  void setMasterVolume(float volume);

  // A clip from the bytes of a WAV, OGG Vorbis or MP3 file; null, with the reason in `why`,
  // when they cannot be decoded or there is no device.
  AudioClipPtr decode(std::span<const uint8_t> bytes, std::string name, std::string* why = nullptr);

  // Starts `clip` from `fromSeconds` at `volume` (0..1) on a free channel, looping it when
  // asked (from the start); an invalid voice when nothing could be started.
  Voice play(const AudioClipPtr& clip, float fromSeconds, float volume, bool loop);
  void setVolume(const Voice& voice, float volume);
  void halt(const Voice& voice);
  bool isPlaying(const Voice& voice) const;
  // Channels the mixer is playing right now.
  int playingCount() const;

 private:
  friend class AudioSource;
  friend class AudioClipRequest;
  struct Mixer;

  void addSource(AudioSource& source);
  void addRequest(std::shared_ptr<AudioClipRequest> request);
  // The frame service: sources move on, requests sent last frame are loaded.
  void step();

  Engine& engine_;
  bool open_ = false;
  float masterVolume_ = 1.0f;
  uint64_t frameService_ = 0;
  std::vector<WeakRef<AudioSource>> sources_;
  std::vector<std::shared_ptr<AudioClipRequest>> requests_;
};

}  // namespace engine::audio
