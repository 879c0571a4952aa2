#pragma once
// The cache of named sound clips. The first cache is the instance (its object survives scene
// changes); a further cache component removes itself. Its entries are set up with it, or listed
// from the sound files of the streaming-assets folder; lookups take the first entry with the
// name.
#include <string>
#include <string_view>
#include <vector>

#include "audio/clip.hpp"
#include "engine/runtime/component.hpp"

namespace tavo::base::audio {

class AudioCash : public engine::Component {
 public:
  static constexpr const char* TAG = "AudioCash";

  static AudioCash* instance();
  // The first entry of the instance named exactly `name`, or none.
  static ClipPtr Find(std::string_view name);

  // The cached clip of entry `index` (none when not cached or out of range).
  engine::audio::AudioClipPtr operator[](size_t index) const;
  // Starts GetAudioClip without an action for every entry, hosted by the cache, so file entries
  // with `cashing` are loaded into it.
  void LoadAudioClips();
  // Appends an entry for every "*.mp3", then "*.wav", then "*.ogg" file of the streaming-assets
  // folder, cached, named after the file. A name with Cyrillic letters is added with a debug
  // line asking to rename the file (some platforms' asset paths mangle it).
  void LoadClipsFromStreamingAssets();

  bool loadOnStart = true;
  std::vector<ClipPtr> clips;

 protected:
  // Registers itself (or goes, when there is an instance), drops the cached clips of resource
  // entries and, with loadOnStart, loads the clips.
  void onCreated() override;
};

}  // namespace tavo::base::audio
