#pragma once
// One entry of the clip cache: a sound file of the streaming-assets folder (loaded when asked,
// kept when `cashing`) or a clip held directly (a resource entry).
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/routine.hpp"

namespace tavo::base::audio {

class Clip : public std::enable_shared_from_this<Clip> {
 public:
  using AudioType = engine::audio::AudioType;
  using Action = std::function<void(const engine::audio::AudioClipPtr&)>;

  // A file entry: `name` is the file name, which loses its last ext.length() + 1 characters
  // ("Ding.wav" with "wav" is "Ding").
  static std::shared_ptr<Clip> file(std::string path, std::string name, std::string ext,
                                    AudioType type, bool cash);
  // A resource entry holding `audio`, named after it.
  static std::shared_ptr<Clip> resource(engine::audio::AudioClipPtr audio, bool cash);

  bool IsCashed() const { return audioClipCash != nullptr; }
  const std::string& Name() const { return name; }
  // Drops the cached clip of a resource entry.
  void ClearCash();

  // A staged routine: the cached clip at once, or the file loaded (one frame at a time until it
  // is in) and cached when `cashing`; `action` (may be empty) receives the clip, none when the
  // file could not be loaded. Start it on a host component; it keeps the entry alive.
  engine::Routine GetAudioClip(Action action);

  std::string name;
  std::string path;  // the folder the file is in
  std::string ext;   // "mp3", "wav" or "ogg"
  AudioType type = AudioType::Unknown;
  engine::audio::AudioClipPtr audioClipCash;
  bool isResourceFile = false;
  bool cashing = false;

 private:
  static engine::Routine load(std::shared_ptr<Clip> self, Action action);
};

using ClipPtr = std::shared_ptr<Clip>;

}  // namespace tavo::base::audio
