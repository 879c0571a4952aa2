#pragma once
// The sample photos at the sizes the game converts (assets/samples/scaled), decoded into texture
// order, and their conversion as the game makes a new page.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "coloring/coloring.hpp"
#include "coloring/conversion_settings.hpp"
#include "engine/picture_codec.hpp"
#include "support/bitmap.hpp"

namespace quorvel::testing {

inline tavo::base::Bitmap samplePhoto(const std::string& name) {
  std::ifstream in(std::string(QUORVEL_SAMPLES) + "/scaled/" + name, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  engine::DecodedPicture decoded = engine::PictureCodec::decode(bytes);
  EXPECT_TRUE(decoded.ok()) << name << ": " << decoded.error;
  return tavo::base::Bitmap(decoded.image);
}

// Converts the photo into `page` with the game's settings for a downloaded picture; false when
// the conversion failed.
inline bool convertSample(tavo::game::coloring::quorvel::Coloring& page, const std::string& name) {
  constexpr tavo::game::coloring::quorvel::ConversionSettings game;
  engine::Routine routine =
      page.CreateColoring(samplePhoto(name), game.minColor, game.maxColor, game.distance, nullptr);
  return engine::runToEnd(routine);
}

}  // namespace quorvel::testing
