#include "engine/picture_codec.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

using engine::PictureCodec;

namespace {

std::vector<uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(PictureCodecTest, DecodesSamplePhotosBottomRowFirst) {
  const std::string base = std::string(QUORVEL_SAMPLES) + "/scaled/coffee_640.";
  auto png = PictureCodec::decode(readFile(base + "png"));
  auto jpg = PictureCodec::decode(readFile(base + "jpg"));
  ASSERT_TRUE(png.ok()) << png.error;
  ASSERT_TRUE(jpg.ok()) << jpg.error;
  EXPECT_EQ(png.image.width, 640);
  EXPECT_EQ(jpg.image.width, 640);
  EXPECT_EQ(png.image.height, jpg.image.height);
  // The same photo in both formats: row 0 of each is the same (bottom) row, within JPEG loss.
  long diff = 0;
  for (int col = 0; col < 640; ++col)
    for (int c = 0; c < 3; ++c) diff += std::abs(png.image.pixel(col, 0)[c] - jpg.image.pixel(col, 0)[c]);
  EXPECT_LT(diff / (640 * 3), 12);
  EXPECT_EQ(png.image.pixel(0, 0)[3], 255);
}

TEST(PictureCodecTest, BytesAfterTheJpegEndMarkerAreIgnored) {
  auto bytes = readFile(std::string(QUORVEL_SAMPLES) + "/scaled/rocket_640.jpg");
  auto plain = PictureCodec::decode(bytes);
  const std::string trailer = R"({"urlImage":"x"})";
  bytes.insert(bytes.end(), trailer.begin(), trailer.end());
  auto withTrailer = PictureCodec::decode(bytes);
  ASSERT_TRUE(withTrailer.ok()) << withTrailer.error;
  EXPECT_EQ(plain.image.rgba, withTrailer.image.rgba);
}

TEST(PictureCodecTest, DamagedOrForeignBytesFailWithAReason) {
  auto bytes = readFile(std::string(QUORVEL_SAMPLES) + "/scaled/chelsea_640.png");
  std::vector<uint8_t> truncated(bytes.begin(), bytes.begin() + bytes.size() / 2);
  const std::vector<std::vector<uint8_t>> inputs = {
      {}, {'G', 'I', 'F', '8', '9', 'a'}, {0xFF, 0xD8, 0xFF, 0x00}, truncated};
  for (const auto& input : inputs) {
    auto result = PictureCodec::decode(input);
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.image.empty());
  }
}
