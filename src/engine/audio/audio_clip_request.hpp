#pragma once
// Loading a sound file as a clip, the way the game loads its streaming assets: the request is
// sent now and done in the next frame, when the device reads and decodes the file. A staged
// routine waits for it a frame at a time:
//
//   auto request = AudioClipRequest::send(engine, "/path/Ding.wav", AudioType::Wav);
//   while (!request->isDone()) co_await engine::WaitForNextFrame{};
//   if (AudioClipPtr clip = request->clip()) ...
#include <memory>
#include <string>

#include "engine/audio/audio_clip.hpp"

namespace engine {
class Engine;
}

namespace engine::audio {

class AudioDevice;

class AudioClipRequest {
 public:
  static std::shared_ptr<AudioClipRequest> send(Engine& engine, std::string path, AudioType type);

  bool isDone() const { return done_; }
  // The clip, named after the file; null when the file could not be read or decoded.
  const AudioClipPtr& clip() const { return clip_; }
  // Why there is no clip; empty when there is one.
  const std::string& error() const { return error_; }
  const std::string& path() const { return path_; }
  AudioType type() const { return type_; }

  AudioClipRequest(std::string path, AudioType type) : path_(std::move(path)), type_(type) {}

 private:
  friend class AudioDevice;
  void complete(AudioDevice& device);

  std::string path_;
  AudioType type_;
  bool done_ = false;
  AudioClipPtr clip_;
  std::string error_;
};

}  // namespace engine::audio
