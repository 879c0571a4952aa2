/*
 * Keeps the engine's sound-effect player in its services; the slot starts filled and install()
 * turns null into a silent player, so of() can dereference it without a check.
 */
#include "engine/audio/sound_effects.hpp"

#include <utility>

#include "engine/runtime/engine.hpp"

namespace engine {
namespace {

// The engine's player, silent until one is installed.
struct InstalledPlayer {
  std::unique_ptr<SoundEffects> player = std::make_unique<SoundEffects>();
};

}  // namespace

SoundEffects& SoundEffects::of(Engine& engine) {
  return *engine.services().get<InstalledPlayer>().player;
}

void SoundEffects::install(Engine& engine, std::unique_ptr<SoundEffects> player) {
  engine.services().get<InstalledPlayer>().player =
      player ? std::move(player) : std::make_unique<SoundEffects>();
}

}  // namespace engine
