#pragma once
// Short sounds of the game's views (a region filled, a button tapped): a clip is handed to the
// engine's sound-effect player, which plays it once, mixed over whatever plays. Every engine
// starts with a silent player; the game's sound player installs itself over it at start-up.
#include <memory>
#include <string>
#include <utility>

#include "engine/runtime/engine.hpp"

namespace engine {

// A sound clip as scenes and templates hand it out; loading and decoding it is the player's job.
struct AudioClip {
  std::string name;
};

class SoundEffects {
 public:
  virtual ~SoundEffects() = default;
  // Plays the clip once; the engine's own player plays nothing.
  virtual void playOneShot(const AudioClip& clip) { (void)clip; }

  // The engine's player.
  static SoundEffects& of(Engine& engine) { return *engine.services().get<Slot>().player; }
  // Replaces it; none puts the silent one back.
  static void install(Engine& engine, std::unique_ptr<SoundEffects> player) {
    engine.services().get<Slot>().player = player ? std::move(player) : std::make_unique<SoundEffects>();
  }

 private:
  struct Slot {
    std::unique_ptr<SoundEffects> player = std::make_unique<SoundEffects>();
  };
};

}  // namespace engine
