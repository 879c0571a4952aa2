/*
 * Keeps one player per engine among the engine's services; it starts as a silent one and Set swaps
 * null for a silent one, so Get can dereference it without a check.
 */
#include "ui/sound_effects.hpp"

namespace tavo::base::audio {

namespace {

class Silent : public ISoundEffects {
 public:
  void PlayOneShot(const AudioClip&) override {}
};

struct Installed {
  std::shared_ptr<ISoundEffects> player = std::make_shared<Silent>();
};

}  // namespace

ISoundEffects& SoundEffects::Get(engine::Engine& engine) {
  return *engine.services().get<Installed>().player;
}

void SoundEffects::Set(engine::Engine& engine, std::shared_ptr<ISoundEffects> player) {
  engine.services().get<Installed>().player =
      player ? std::move(player) : std::make_shared<Silent>();
}

}  // namespace tavo::base::audio
