/*
 * Builds cache entries and delivers their clips through a routine. Entries from file() are loaded
 * on request and kept only when cashing is set, whereas entries from resource() already hold their
 * clip and never touch the disk. Either way the caller gets the clip through the action, which may
 * run before the first wait.
 */
#include "audio/clip.hpp"

#include "audio/audio_cash.hpp"
#include "engine/audio/audio_clip_request.hpp"
#include "engine/runtime/engine.hpp"
#include "support/loger.hpp"

namespace tavo::base::audio {

using tavo::base::log::Loger;

std::shared_ptr<Clip> Clip::file(std::string path, std::string name, std::string ext,
                                 AudioType type, bool cash) {
  auto clip = std::make_shared<Clip>();
  const size_t cut = ext.size() + 1;
  // A name no longer than the extension plus its dot gives an empty name.
  clip->name = name.size() > cut ? name.substr(0, name.size() - cut) : std::string();
  clip->path = std::move(path);
  clip->ext = std::move(ext);
  clip->type = type;
  clip->cashing = cash;
  return clip;
}

std::shared_ptr<Clip> Clip::resource(engine::audio::AudioClipPtr audio, bool cash) {
  auto clip = std::make_shared<Clip>();
  clip->name = audio ? audio->name() : std::string();
  clip->audioClipCash = std::move(audio);
  clip->isResourceFile = true;
  clip->cashing = cash;
  return clip;
}

void Clip::ClearCash() {
  if (isResourceFile) audioClipCash.reset();
}

engine::Routine Clip::GetAudioClip(Action action) { return load(shared_from_this(), std::move(action)); }

engine::Routine Clip::load(std::shared_ptr<Clip> self, Action action) {
  if (self->isResourceFile || self->IsCashed()) {
    if (action) action(self->audioClipCash);
    co_return;
  }
  const std::string address = self->path + "/" + self->name + "." + self->ext;
  Loger::get().d(AudioCash::TAG, "Start load file " + address);
  engine::Engine* engine = engine::Engine::current();
  // Without a running engine the routine ends and the action is not called.
  if (!engine) co_return;
  auto request = engine::audio::AudioClipRequest::send(*engine, address, self->type);
  while (!request->isDone()) co_await engine::WaitForNextFrame{};
  engine::audio::AudioClipPtr clip = request->clip();
  if (self->cashing && clip) {
    // The cached clip takes the entry's name, which AudioYB::clip() then reports.
    clip->setName(self->name);
    self->audioClipCash = clip;
  }
  Loger::get().d(AudioCash::TAG, "End load file " + address);
  if (action) action(clip);
}

}  // namespace tavo::base::audio
