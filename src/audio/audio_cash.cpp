/*
 * Keeps the engine's sound clips and finds them by name or index. The first AudioCash created
 * becomes the single instance that Find searches, and a later one destroys itself. On creation the
 * cached audio of each clip is cleared and then, if loadOnStart is set, loaded again by one
 * routine per clip.
 */
#include "audio/audio_cash.hpp"

#include "engine/runtime/engine.hpp"
#include "engine/storage/file_system.hpp"
#include "engine/storage/streaming_assets.hpp"
#include "support/loger.hpp"

namespace tavo::base::audio {

using engine::audio::AudioType;
using tavo::base::log::Loger;

namespace {

// Cyrillic letters (U+0400 to U+04FF) are two UTF-8 bytes led by 0xD0 to 0xD3.
bool hasCyrillic(std::string_view name) {
  // Written as i + 1 < size, so an empty name does not wrap around below zero.
  for (size_t i = 0; i + 1 < name.size(); ++i) {
    const auto lead = static_cast<unsigned char>(name[i]);
    const auto next = static_cast<unsigned char>(name[i + 1]);
    // The second byte must be a continuation byte, whose top bits are 10: 0xD0 0x96 matches, as
    // 0x96 & 0xC0 is 0x80.
    if (lead >= 0xD0 && lead <= 0xD3 && (next & 0xC0) == 0x80) return true;
  }
  return false;
}

}  // namespace

AudioCash* AudioCash::instance() {
  engine::Engine* engine = engine::Engine::current();
  return engine ? engine->singleInstance<AudioCash>() : nullptr;
}

ClipPtr AudioCash::Find(std::string_view name) {
  if (AudioCash* cash = instance())
    for (const ClipPtr& clip : cash->clips)
      if (clip && clip->name == name) return clip;
  return nullptr;
}

engine::audio::AudioClipPtr AudioCash::operator[](size_t index) const {
  return index < clips.size() && clips[index] ? clips[index]->audioClipCash : nullptr;
}

void AudioCash::onCreated() {
  if (AudioCash* existing = engine().singleInstance<AudioCash>(); existing && existing != this) {
    engine().destroy(*this);
    return;
  }
  engine().claimSingleInstance(*this);
  for (const ClipPtr& clip : clips)
    if (clip) clip->ClearCash();
  if (loadOnStart) LoadAudioClips();
}

void AudioCash::LoadAudioClips() {
  // The empty callback means that nobody waits for the audio; the load only fills the cache.
  for (const ClipPtr& clip : clips)
    if (clip) startRoutine(clip->GetAudioClip({}));
}

void AudioCash::LoadClipsFromStreamingAssets() {
  const std::string folder = engine::StreamingAssets::path();
  constexpr std::pair<const char*, AudioType> kKinds[] = {
      {"mp3", AudioType::Mpeg}, {"wav", AudioType::Wav}, {"ogg", AudioType::OggVorbis}};
  for (const auto& [ext, type] : kKinds) {
    std::vector<std::string> names;
    try {
      names = engine::FileSystem::listFiles(folder, std::string("*.") + ext);
    } catch (const std::exception& e) {
      Loger::get().e(TAG, "Cannot list " + folder + ": " + e.what());
      // All kinds are read from the same folder, so one failure ends the scan; clips already added
      // stay.
      return;
    }
    for (const std::string& name : names) {
      if (hasCyrillic(name)) Loger::get().d(TAG, "Please rename file " + name);
      clips.push_back(Clip::file(folder, name, ext, type, true));
    }
  }
}

}  // namespace tavo::base::audio
