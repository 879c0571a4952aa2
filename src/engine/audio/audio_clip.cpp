/*
 * Trims a clip's samples to whole frames and derives its length from them: 10 bytes at 4 a frame
 * keep 8, which is 2 frames.
 */
#include "engine/audio/audio_clip.hpp"

namespace engine::audio {

AudioClip::AudioClip(std::string name, std::vector<uint8_t> pcm, int frequency, int bytesPerFrame)
    : name_(std::move(name)), pcm_(std::move(pcm)), frequency_(frequency),
      bytesPerFrame_(bytesPerFrame) {
  // Only whole frames are mixed.
  if (bytesPerFrame_ > 0) pcm_.resize(pcm_.size() - pcm_.size() % size_t(bytesPerFrame_));
}

float AudioClip::length() const {
  // No frequency gives 0 seconds, not a division by zero.
  return frequency_ > 0 ? float(samples()) / float(frequency_) : 0.0f;
}

}  // namespace engine::audio
