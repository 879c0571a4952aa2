#pragma once
// A decoded sound: its samples in the audio device's own format, ready to be mixed, and a name.
// Clips are shared (`AudioClipPtr`): a cache, a source and a playing channel may hold one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::audio {

// How a sound file is encoded.
enum class AudioType { Unknown, Mpeg, Wav, OggVorbis };

class AudioClip {
 public:
  // `pcm` holds whole frames of `bytesPerFrame` bytes at `frequency` frames a second.
  AudioClip(std::string name, std::vector<uint8_t> pcm, int frequency, int bytesPerFrame);

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  // Seconds.
  float length() const;
  // Frames (one sample per channel each).
  int samples() const { return bytesPerFrame_ > 0 ? int(pcm_.size() / size_t(bytesPerFrame_)) : 0; }
  int frequency() const { return frequency_; }
  int bytesPerFrame() const { return bytesPerFrame_; }
  const std::vector<uint8_t>& pcm() const { return pcm_; }

 private:
  std::string name_;
  std::vector<uint8_t> pcm_;
  int frequency_;
  int bytesPerFrame_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine::audio
