/*
 * Keeps one sound-effect player per engine and switches all sound through the output device's
 * master volume. Get() finds or builds the player, while instance() only looks; both go through
 * the engine's single-instance registry, as does onCreated for a component added by other means.
 */
#include "audio/media_audio.hpp"

#include <stdexcept>

#include "engine/audio/audio_device.hpp"
#include "engine/runtime/engine.hpp"

namespace tavo::base::audio {

namespace {

engine::Engine& runningEngine() {
  engine::Engine* engine = engine::Engine::current();
  // Get() and the sound switch return no failure value, so a missing engine is reported by this
  // exception; instance() returns null instead.
  if (!engine) throw std::logic_error("MediaAudio: no engine runs; use it from the game's frames");
  return *engine;
}

}  // namespace

MediaAudio* MediaAudio::instance() {
  engine::Engine* engine = engine::Engine::current();
  return engine ? engine->singleInstance<MediaAudio>() : nullptr;
}

MediaAudio& MediaAudio::Get() {
  engine::Engine& engine = runningEngine();
  if (MediaAudio* existing = engine.singleInstance<MediaAudio>()) return *existing;
  engine::GameObject& object = engine.createObject("MediaAudio");
  object.addComponent<engine::audio::AudioSource>();
  auto& made = object.addComponent<MediaAudio>();
  // Claimed here too: inside a scene build the created-calls wait for the whole build.
  engine.claimSingleInstance(made);
  return made;
}

void MediaAudio::onCreated() {
  // A component refused as the instance leaves before it looks for or adds an audio source.
  if (!engine().claimSingleInstance(*this)) return;
  auto* source = gameObject().getComponent<engine::audio::AudioSource>();
  audioSource = source ? source : &gameObject().addComponent<engine::audio::AudioSource>();
}

void MediaAudio::PlaySound(const engine::audio::AudioClipPtr& audioClip) {
  if (auto* source = audioSource.get(); source && audioClip) source->playOneShot(audioClip);
}

void MediaAudio::SetSoundState(bool on) {
  engine::audio::AudioDevice::of(runningEngine()).setMasterVolume(on ? 1.0f : 0.0f);
}

bool MediaAudio::GetSoundState() {
  // Any volume other than exactly 0 counts as on, including one set elsewhere.
  return engine::audio::AudioDevice::of(runningEngine()).masterVolume() != 0.0f;
}

}  // namespace tavo::base::audio
