/*
 * Controls an audio source through its playback position instead of its own loop and stop calls.
 * While looping is allowed, onFrame restarts a clip whose position is back at 0; Pause and Stop
 * withdraw that permission, then jump near the end so the clip runs out. Play with a name runs a
 * routine that finds the entry in AudioCash, waits for its clip and starts it, with load and play
 * recording the progress. The accessors reach the source through a weak reference and fall back to
 * 0, false or an empty string when it is gone.
 */
#include "audio/audio_yb.hpp"

#include "audio/audio_cash.hpp"
#include "engine/runtime/engine.hpp"
#include "support/loger.hpp"

namespace tavo::base::audio {

using engine::audio::AudioClipPtr;
using tavo::base::log::Loger;

void AudioYB::onCreated() {
  auto* found = gameObject().getComponent<engine::audio::AudioSource>();
  audioSource = found ? found : &gameObject().addComponent<engine::audio::AudioSource>();
  // The starting focus is read here; after that onFocusChanged keeps it current.
  focus_ = engine().hasFocus();
}

void AudioYB::onFrame() {
  engine::audio::AudioSource* s = source();
  if (!s) return;
  // The component loops the clip itself, so that a pause or a lost focus can hold it.
  if (s->loop()) {
    s->setLoop(false);
    loop_ = true;
  }
  if (loop_ && playLoop && !pause_ && focus_ && s->time() == 0.0f) {
    s->setTime(0.0f);
    timePause_ = 0.0f;
    s->play();
  }
}

void AudioYB::Play(const std::string& name) { startRoutine(switchTo(name)); }

// The name is taken by value because the routine outlives the call to Play and still needs it
// after both waits.
engine::Routine AudioYB::switchTo(std::string name) {
  co_await engine::WaitForSeconds{0.1f};
  if (engine::audio::AudioSource* s = source(); s && s->time() > 0.0f) {
    jumpToEnd();
    s->setTime(0.0f);
    timePause_ = 0.0f;
  }
  co_await engine::WaitForSeconds{0.02f};
  // The lookup follows the rewind above, so an unknown name still interrupts the old clip, while
  // load and play keep their values.
  const ClipPtr entry = AudioCash::Find(name);
  if (!entry) {
    Loger::get().e("Не найден клип " + name);
    co_return;
  }
  // Both flags are set before the load starts, since a cached clip runs the action at once and the
  // action changes them again.
  load = false;
  play = true;
  // A file can take many frames to load, so the action holds a weak reference and does nothing if
  // the player has gone.
  engine::WeakRef<AudioYB> self = this;
  co_await entry->GetAudioClip([self](const AudioClipPtr& clip) {
    AudioYB* player = self.get();
    engine::audio::AudioSource* s = player ? player->source() : nullptr;
    if (!s) return;
    s->setClip(clip);
    player->load = true;
    if (!player->play) return;
    player->play = false;
    player->playLoop = true;
    s->setTime(0.0f);
    player->timePause_ = 0.0f;
    s->play();
  });
}

void AudioYB::Play() {
  engine::audio::AudioSource* s = source();
  if (load && s) {
    s->play();
    playLoop = true;
  } else {
    play = true;
  }
}

void AudioYB::PlayOneShot(const std::string& clipName, float volumeScale) {
  const ClipPtr entry = AudioCash::Find(clipName);
  if (!entry) {
    Loger::get().e("Нет такого клипа! Проверь название Name: " + gameObject().name());
    return;
  }
  engine::WeakRef<AudioYB> self = this;
  startRoutine(entry->GetAudioClip([self, volumeScale](const AudioClipPtr& clip) {
    if (AudioYB* player = self.get())
      if (engine::audio::AudioSource* s = player->source()) s->playOneShot(clip, volumeScale);
  }));
}

void AudioYB::Pause() {
  pause_ = true;
  // The position is read before the jump overwrites it. Pausing a 30 s clip at 12.5 s stores 12.5
  // and moves the source to 29.99; UnPause then goes back to 12.5.
  if (engine::audio::AudioSource* s = source(); s && s->time() != 0.0f) timePause_ = s->time();
  jumpToEnd();
}

void AudioYB::UnPause() {
  pause_ = false;
  engine::audio::AudioSource* s = source();
  if (!s) return;
  // Nothing remembered (paused at position 0): from the start, not from where the pause's jump
  // to the end left the position.
  s->setTime(timePause_);
  timePause_ = 0.0f;
  s->play();
}

void AudioYB::Stop() {
  // Without this, onFrame would restart a looping clip once its position returned to 0. loop_ is
  // kept, so a later Play() loops again.
  playLoop = false;
  jumpToEnd();
}

void AudioYB::jumpToEnd() {
  if (engine::audio::AudioSource* s = source(); s && s->clip()) s->setTime(s->clip()->length() - 0.01f);
}

bool AudioYB::isPlaying() const { return source() && source()->isPlaying(); }
float AudioYB::volume() const { return source() ? source()->volume() : 0.0f; }
void AudioYB::setVolume(float volume) {
  if (auto* s = source()) s->setVolume(volume);
}
bool AudioYB::mute() const { return source() && source()->mute(); }
void AudioYB::setMute(bool mute) {
  if (auto* s = source()) s->setMute(mute);
}
float AudioYB::time() const { return source() ? source()->time() : 0.0f; }
void AudioYB::setTime(float seconds) {
  if (auto* s = source()) s->setTime(seconds);
}
int AudioYB::timeSamples() const { return source() ? source()->timeSamples() : 0; }
void AudioYB::setTimeSamples(int samples) {
  if (auto* s = source()) s->setTimeSamples(samples);
}
bool AudioYB::Enabled() const { return source() && source()->enabled(); }
void AudioYB::setEnabled(bool enabled) {
  if (auto* s = source()) s->setEnabled(enabled);
}
std::string AudioYB::clip() const { return source() && source()->clip() ? source()->clip()->name() : ""; }
void AudioYB::setClip(const std::string& name) {
  const ClipPtr entry = AudioCash::Find(name);
  // This takes only what is already cached: an entry not yet loaded sets a null clip, and no load
  // is started.
  if (auto* s = source()) s->setClip(entry ? entry->audioClipCash : nullptr);
}
float AudioYB::ClipLength() const { return source() && source()->clip() ? source()->clip()->length() : 0.0f; }

}  // namespace tavo::base::audio
