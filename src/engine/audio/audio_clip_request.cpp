/*
 * Queues a sound file's load on the audio device and finishes it there later, leaving either a
 * clip or an error.
 */
#include "engine/audio/audio_clip_request.hpp"

#include <system_error>

#include "engine/audio/audio_device.hpp"
#include "engine/platform_log.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/storage/file_system.hpp"

namespace engine::audio {

namespace {

// The file name without its folder and its last extension: "sounds/Ding.wav" is "Ding".
std::string stemOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  // A dot at the front starts no extension: ".wav" stays whole, while "a.b.wav" gives "a.b".
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace

std::shared_ptr<AudioClipRequest> AudioClipRequest::send(Engine& engine, std::string path,
                                                         AudioType type) {
  auto request = std::make_shared<AudioClipRequest>(std::move(path), type);
  AudioDevice::of(engine).addRequest(request);
  return request;
}

void AudioClipRequest::complete(AudioDevice& device) {
  // Set before the load is tried, so a failed one also ends the caller's wait.
  done_ = true;
  try {
    const std::vector<uint8_t> bytes = FileSystem::readFile(path_);
    // decode puts its reason in error_, and a failed read ends in the catch; both leave clip_
    // null, which marks the failure below.
    clip_ = device.decode(bytes, stemOf(path_), &error_);
  } catch (const std::system_error& e) {
    error_ = e.what();
  }
  if (!clip_)
    PlatformLog::write(LogSeverity::Error, "Audio: cannot load \"" + path_ + "\": " + error_);
  else
    error_.clear();
}

}  // namespace engine::audio
