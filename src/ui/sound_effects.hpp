#pragma once
// Short sound effects (button clicks, taps on cards) go through the engine's sound-effect player.
// It is silent until the game's sound player installs itself; a widget never asks whether sound
// is on, it just plays.
#include <memory>
#include <string>

#include "engine/runtime/engine.hpp"

namespace tavo::base::audio {

// A sound clip, named by the address the sound player loads it from.
struct AudioClip {
  std::string address;
};

class ISoundEffects {
 public:
  virtual ~ISoundEffects() = default;
  virtual void PlayOneShot(const AudioClip& clip) = 0;
};

// The engine's installed player (per engine, so a test's fresh engine starts silent).
class SoundEffects {
 public:
  static ISoundEffects& Get(engine::Engine& engine);
  // None puts the silent player back.
  static void Set(engine::Engine& engine, std::shared_ptr<ISoundEffects> player);
};

}  // namespace tavo::base::audio
