/*
 * Chooses the folder afresh at each call; a variable that is set but empty counts as unset.
 */
#include "engine/storage/streaming_assets.hpp"

#include <cstdlib>

namespace engine {

std::string StreamingAssets::path() {
  const char* chosen = std::getenv("QUORVEL_STREAMING_ASSETS");
  return chosen && *chosen ? chosen : QUORVEL_STREAMING_ASSETS_FOLDER;
}

}  // namespace engine
