#pragma once
// The player's saved colourings as one collection beside the online ones, with the fixed id
// "saved".
#include "media/provider/fixed_collection.hpp"

namespace tavo::media::provider::save {

inline constexpr char kSavedId[] = "saved";
using SaveCollection = FixedCollection<kSavedId>;

}  // namespace tavo::media::provider::save
