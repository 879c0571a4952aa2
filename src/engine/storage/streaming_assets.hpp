#pragma once
// The game's read-only streaming-assets folder: the sound files the clip cache lists and loads.
// $QUORVEL_STREAMING_ASSETS when set, else the folder the build writes them into.
#include <string>

namespace engine {

class StreamingAssets {
 public:
  static std::string path();
};

}  // namespace engine
