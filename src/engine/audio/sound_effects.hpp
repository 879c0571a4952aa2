#pragma once
// Short sounds of the game's views (a region filled, a button tapped): a clip is handed to the
// engine's sound-effect player, which plays it once, mixed over whatever plays. Every engine
// starts with a silent player; the game's sound player installs itself over it at start-up.
#include <memory>
#include <string>

namespace engine {

class Engine;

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
  static SoundEffects& of(Engine& engine);
  // Replaces it; none puts the silent one back.
  static void install(Engine& engine, std::unique_ptr<SoundEffects> player);
};

}  // namespace engine
