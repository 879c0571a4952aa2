#pragma once
// The widgets' click sounds through the game's sound player: a clip is named by its address's
// file name without the extension ("sounds/button.wav" and "button" are both the cached clip
// "button"), loaded from the clip cache when needed and played once by MediaAudio. A name the
// cache does not have plays nothing.
#include "ui/sound_effects.hpp"

namespace quorvel::app {

class ClipCachePlayer : public tavo::base::audio::ISoundEffects {
 public:
  void PlayOneShot(const tavo::base::audio::AudioClip& clip) override;
};

}  // namespace quorvel::app
