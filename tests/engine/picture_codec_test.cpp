/*
 * Checks the picture codec through round trips and refusals. Images are RGBA bytes with row 0 at
 * the bottom, so a flipped decode or encode shows up as a mismatch. The pictures come from sample
 * files, from a computed gradient, or from headers patched to announce sizes the decoder has to
 * refuse. Failing inputs must leave no pixels or bytes behind. The codec's encoders are checked by
 * decoding their output, while a PNG written directly with libspng checks the decoder without
 * relying on them.
 */
#include "engine/picture_codec.hpp"

#include <gtest/gtest.h>
#include <spng.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

using engine::PictureCodec;

namespace {

// A file that cannot be opened gives an empty vector, not an exception.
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
    for (int c = 0; c < 3; ++c)
      diff += std::abs(png.image.pixel(col, 0)[c] - jpg.image.pixel(col, 0)[c]);
  // The sum covers 640 * 3 = 1920 channel values, so with integer division this holds only while
  // diff stays below 12 * 1920 = 23040. If just one format were flipped, a top row would be
  // compared with a bottom row.
  EXPECT_LT(diff / (640 * 3), 12);
  EXPECT_EQ(png.image.pixel(0, 0)[3], 255);
}

TEST(PictureCodecTest, BytesAfterTheJpegEndMarkerAreIgnored) {
  auto bytes = readFile(std::string(QUORVEL_SAMPLES) + "/scaled/rocket_640.jpg");
  auto plain = PictureCodec::decode(bytes);
  // Plain text placed after the picture's last byte: the decoder has to stop at the end marker and
  // not take the leftover for damage.
  const std::string trailer = R"({"urlImage":"x"})";
  bytes.insert(bytes.end(), trailer.begin(), trailer.end());
  auto withTrailer = PictureCodec::decode(bytes);
  ASSERT_TRUE(withTrailer.ok()) << withTrailer.error;
  EXPECT_EQ(plain.image.rgba, withTrailer.image.rgba);
}

TEST(PictureCodecTest, DamagedOrForeignBytesFailWithAReason) {
  auto bytes = readFile(std::string(QUORVEL_SAMPLES) + "/scaled/chelsea_640.png");
  std::vector<uint8_t> truncated(bytes.begin(), bytes.begin() + bytes.size() / 2);
  // In order: no data, another format's signature, a JPEG start with nothing usable behind it, and
  // half a PNG. The last has an intact header, so decoding gets under way before it fails, and the
  // partly filled image still has to come back empty.
  const std::vector<std::vector<uint8_t>> inputs = {
      {}, {'G', 'I', 'F', '8', '9', 'a'}, {0xFF, 0xD8, 0xFF, 0x00}, truncated};
  for (const auto& input : inputs) {
    auto result = PictureCodec::decode(input);
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.image.empty());
  }
}

namespace {

// The CRC-32 that PNG chunks carry, worked out bit by bit with no table: the register starts as
// all ones and is inverted at the end.
uint32_t pngCrc(const uint8_t* data, size_t size) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the polynomial
    // is applied only when the bit shifted out was 1.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Overwrites bytes in place, most significant first, and never grows the vector, so at + bytes
// must lie within it. With bytes = 2, the value 9000 (0x2328) is stored as 0x23, 0x28.
void putBigEndian(std::vector<uint8_t>& out, size_t at, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out[at + i] = uint8_t(value >> (8 * (bytes - 1 - i)));
}

// A PNG signature and a well-formed IHDR (valid CRC) announcing the given size, nothing else.
std::vector<uint8_t> pngHeader(uint32_t width, uint32_t height) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0,
                              13,   'I', 'H', 'D', 'R',  0,    0,    0,    0, 0, 0,
                              0,    0,   8,   6,   0,    0,    0,    0,    0, 0, 0};
  putBigEndian(out, 16, width, 4);
  putBigEndian(out, 20, height, 4);
  // The checksum covers the chunk type and its 13 data bytes, 17 bytes from offset 12, but not the
  // length before them. It has to come after the width and height are written, or the header would
  // be rejected as corrupt instead of as too large.
  putBigEndian(out, 29, pngCrc(&out[12], 17), 4);
  return out;
}

// A real JPEG whose frame header is rewritten to announce the given size.
std::vector<uint8_t> jpegAnnouncing(uint16_t width, uint16_t height) {
  auto bytes = readFile(std::string(QUORVEL_SAMPLES) + "/scaled/rocket_640.jpg");
  // Starts after the two-byte start marker and looks for a baseline (C0) or progressive (C2) frame
  // header. The bound keeps the four bytes patched below inside the buffer.
  for (size_t i = 2; i + 9 < bytes.size(); ++i) {
    if (bytes[i] == 0xFF && (bytes[i + 1] == 0xC0 || bytes[i + 1] == 0xC2)) {
      // Marker, segment length and sample precision take five bytes, so the height sits at i + 5
      // and the width follows it. JPEG stores height first, unlike PNG.
      putBigEndian(bytes, i + 5, height, 2);
      putBigEndian(bytes, i + 7, width, 2);
      return bytes;
    }
  }
  ADD_FAILURE() << "no frame header in the sample";
  return bytes;
}

// Red rises from left to right and green from bottom to top, so a mirrored or flipped picture
// cannot match. Both sides must be at least 2, because the ramps divide by width - 1 and height -
// 1. At width 37, column 18 gets 18 * 255 / 36 = 127.
engine::Image gradient(int width, int height) {
  engine::Image image{width, height, std::vector<uint8_t>(size_t(width) * height * 4)};
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col) {
      uint8_t* p = &image.rgba[(size_t(row) * width + col) * 4];
      p[0] = uint8_t(col * 255 / (width - 1));
      p[1] = uint8_t(row * 255 / (height - 1));
      p[2] = uint8_t(row < height / 2 ? 40 : 220);  // the bottom half is darker in blue
      p[3] = 255;
    }
  return image;
}

}  // namespace

TEST(PictureCodecTest, PicturesLargerThanTheLimitAreRefusedFromTheirHeader) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  // 8193 is one past the limit. 2^31 does not fit a signed 32-bit int and would turn negative if
  // narrowed before the comparison, passing a plain upper bound. At 20000 x 20000 the RGBA pixels
  // would take 1.6 billion bytes, which is why the header alone has to decide.
  const Case cases[] = {
      {"PNG 9000 wide", pngHeader(9000, 100)},
      {"PNG 8193 high", pngHeader(100, 8193)},
      {"PNG 2^31 wide", pngHeader(0x80000000u, 1)},
      {"JPEG 9000 wide", jpegAnnouncing(9000, 480)},
      {"JPEG 20000 square", jpegAnnouncing(20000, 20000)},
  };
  for (const auto& c : cases) {
    auto result = PictureCodec::decode(c.bytes);
    EXPECT_FALSE(result.ok()) << c.name;
    // These inputs are broken in other ways too, so the message is what proves that the size was
    // the reason.
    EXPECT_NE(result.error.find("larger than 8192"), std::string::npos)
        << c.name << ": " << result.error;
    EXPECT_TRUE(result.image.rgba.empty()) << c.name;
  }
  // The limit itself is a size the header check lets through (the PNG then has no data).
  auto atLimit = PictureCodec::decode(pngHeader(8192, 8192));
  EXPECT_EQ(atLimit.error.find("larger than"), std::string::npos) << atLimit.error;
}

TEST(PictureCodecTest, EncodedJpegDecodesToTheSamePictureTheRightWayUp) {
  const auto image = gradient(96, 64);
  auto encoded = PictureCodec::encodeJpeg(image, 100);
  ASSERT_TRUE(encoded.ok()) << encoded.error;
  // Guards the indexing below, which reads the start marker FF D8 and the end marker FF D9.
  ASSERT_GE(encoded.bytes.size(), 4u);
  EXPECT_EQ(encoded.bytes[0], 0xFF);
  EXPECT_EQ(encoded.bytes[1], 0xD8);
  EXPECT_EQ(encoded.bytes[encoded.bytes.size() - 2], 0xFF);
  EXPECT_EQ(encoded.bytes.back(), 0xD9);

  auto decoded = PictureCodec::decode(encoded.bytes);
  ASSERT_TRUE(decoded.ok()) << decoded.error;
  ASSERT_EQ(decoded.image.width, 96);
  ASSERT_EQ(decoded.image.height, 64);
  int worst = 0;
  // Alpha is compared too: JPEG has none, so the decoder must fill in 255. The size checks above
  // keep the second buffer's index in range.
  for (size_t i = 0; i < image.rgba.size(); ++i)
    worst = std::max(worst, std::abs(int(image.rgba[i]) - int(decoded.image.rgba[i])));
  EXPECT_LE(worst, 6);  // quality 100 with full chroma: only rounding-level loss
  // Blue is 40 at the bottom and 220 at the top, so 100 separates them whatever the compression
  // loss.
  EXPECT_LT(decoded.image.pixel(0, 0)[2], 100);  // row 0 stays the bottom row

  auto small = PictureCodec::encodeJpeg(image, 10);
  ASSERT_TRUE(small.ok());
  EXPECT_LT(small.bytes.size(), encoded.bytes.size());
}

TEST(PictureCodecTest, EncodedPngDecodesToTheSamePictureExactlyTheRightWayUp) {
  auto image = gradient(37, 23);
  // Every fifth pixel gets the low byte of its own alpha index (3, 23, 43 and so on), so an
  // encoder that dropped or premultiplied alpha would fail the exact comparison.
  for (size_t alpha = 3; alpha < image.rgba.size(); alpha += 4 * 5) image.rgba[alpha] = uint8_t(alpha);
  auto encoded = PictureCodec::encodePng(image);
  ASSERT_TRUE(encoded.ok()) << encoded.error;
  auto decoded = PictureCodec::decode(encoded.bytes);
  ASSERT_TRUE(decoded.ok()) << decoded.error;
  EXPECT_EQ(decoded.image.width, 37);
  EXPECT_EQ(decoded.image.height, 23);
  EXPECT_EQ(decoded.image.rgba, image.rgba);
}

TEST(PictureCodecTest, EncodingAnUnusablePictureFailsWithAReason) {
  // A 10 x 10 picture needs 400 bytes. Encoding from these 10 would read past the end of the
  // buffer.
  engine::Image wrongSize{10, 10, std::vector<uint8_t>(10)};
  // The 9000 x 1 picture has a buffer of the right size, so only its width above 8192 can get it
  // refused.
  const engine::Image cases[] = {
      {}, {0, 5, {}}, wrongSize, {9000, 1, std::vector<uint8_t>(9000 * 4)}};
  for (const auto& image : cases) {
    for (const auto& result : {PictureCodec::encodeJpeg(image, 90), PictureCodec::encodePng(image)}) {
      EXPECT_FALSE(result.ok());
      EXPECT_FALSE(result.error.empty());
      EXPECT_TRUE(result.bytes.empty());
    }
  }
}

namespace {

// A PNG written by libspng itself, so the test can ask for Adam7 interlacing.
std::vector<uint8_t> encodePng(const engine::Image& bottomUp, bool interlaced) {
  std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> ctx(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
  spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
  spng_ihdr ihdr{};
  ihdr.width = uint32_t(bottomUp.width);
  ihdr.height = uint32_t(bottomUp.height);
  ihdr.bit_depth = 8;
  ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  ihdr.interlace_method = interlaced ? SPNG_INTERLACE_ADAM7 : SPNG_INTERLACE_NONE;
  spng_set_ihdr(ctx.get(), &ihdr);
  const size_t stride = size_t(bottomUp.width) * 4;
  std::vector<uint8_t> topDown(bottomUp.rgba.size());
  // libspng takes rows from the top down, so the rows are copied in reverse order: target row 0
  // comes from source row height - 1.
  for (int row = 0; row < bottomUp.height; ++row)
    std::memcpy(&topDown[size_t(row) * stride],
                &bottomUp.rgba[size_t(bottomUp.height - 1 - row) * stride], stride);
  EXPECT_EQ(spng_encode_image(ctx.get(), topDown.data(), topDown.size(), SPNG_FMT_PNG,
                              SPNG_ENCODE_FINALIZE),
            0);
  size_t size = 0;
  int err = 0;
  // The buffer is complete only after the finalizing encode above. libspng hands over its
  // ownership, so it is copied and then released with free.
  auto* buffer = static_cast<uint8_t*>(spng_get_png_buffer(ctx.get(), &size, &err));
  std::vector<uint8_t> out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

}  // namespace

TEST(PictureCodecTest, PlainAndInterlacedPngDecodeLosslesslyBottomRowFirst) {
  const auto image = gradient(37, 23);  // odd sizes leave some Adam7 passes partly empty
  for (bool interlaced : {false, true}) {
    auto decoded = PictureCodec::decode(encodePng(image, interlaced));
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    EXPECT_EQ(decoded.image.width, 37);
    EXPECT_EQ(decoded.image.height, 23);
    EXPECT_EQ(decoded.image.rgba, image.rgba) << (interlaced ? "interlaced" : "plain");
  }
}
