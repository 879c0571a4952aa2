#pragma once
// The bundled pictures as one collection beside the saved and the online ones, with the fixed
// id "samples".
#include "media/provider/fixed_collection.hpp"

namespace tavo::media::provider::samples {

inline constexpr char kSamplesId[] = "samples";
using SampleCollection = FixedCollection<kSamplesId>;

}  // namespace tavo::media::provider::samples
