#include "engine/picture_codec.hpp"

#include <spng.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>

namespace engine {
namespace {

bool hasSignature(std::span<const uint8_t> bytes, std::initializer_list<uint8_t> signature) {
  if (bytes.size() < signature.size()) return false;
  return std::equal(signature.begin(), signature.end(), bytes.begin());
}

std::string sizeError(int width, int height) {
  if (width <= 0 || height <= 0) return "picture has no pixels";
  return "picture is " + std::to_string(width) + " x " + std::to_string(height) +
         ", larger than " + std::to_string(PictureCodec::kMaxSide) + " on a side";
}

bool sizeAllowed(int width, int height) {
  return width > 0 && height > 0 && width <= PictureCodec::kMaxSide &&
         height <= PictureCodec::kMaxSide;
}

DecodedPicture decodeJpeg(std::span<const uint8_t> bytes) {
  DecodedPicture out;
  std::unique_ptr<void, int (*)(tjhandle)> tj(tjInitDecompress(), tjDestroy);
  if (!tj) return {{}, "JPEG decoder could not start"};
  int width = 0, height = 0, subsamp = 0, colorspace = 0;
  auto* data = const_cast<unsigned char*>(bytes.data());
  auto size = static_cast<unsigned long>(bytes.size());
  if (tjDecompressHeader3(tj.get(), data, size, &width, &height, &subsamp, &colorspace) != 0) {
    return {{}, std::string("damaged JPEG: ") + tjGetErrorStr2(tj.get())};
  }
  if (!sizeAllowed(width, height)) return {{}, sizeError(width, height)};
  out.image.width = width;
  out.image.height = height;
  out.image.rgba.resize(size_t(width) * height * 4);
  if (tjDecompress2(tj.get(), data, size, out.image.rgba.data(), width, 0, height, TJPF_RGBA,
                    TJFLAG_BOTTOMUP | TJFLAG_STOPONWARNING) != 0) {
    return {{}, std::string("damaged JPEG: ") + tjGetErrorStr2(tj.get())};
  }
  return out;
}

DecodedPicture decodePng(std::span<const uint8_t> bytes) {
  DecodedPicture out;
  std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> ctx(spng_ctx_new(0), spng_ctx_free);
  if (!ctx) return {{}, "PNG decoder could not start"};
  // Bound what a hostile file can make us allocate before the header is even checked.
  spng_set_image_limits(ctx.get(), PictureCodec::kMaxSide, PictureCodec::kMaxSide);
  spng_set_chunk_limits(ctx.get(), 1u << 24, 1u << 26);
  spng_set_crc_action(ctx.get(), SPNG_CRC_ERROR, SPNG_CRC_ERROR);
  if (int err = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size()); err != 0) {
    return {{}, std::string("damaged PNG: ") + spng_strerror(err)};
  }
  spng_ihdr ihdr{};
  if (int err = spng_get_ihdr(ctx.get(), &ihdr); err != 0) {
    if (err == SPNG_EWIDTH || err == SPNG_EHEIGHT || err == SPNG_EUSER_WIDTH ||
        err == SPNG_EUSER_HEIGHT) {
      return {{}, sizeError(PictureCodec::kMaxSide + 1, PictureCodec::kMaxSide + 1)};
    }
    return {{}, std::string("damaged PNG: ") + spng_strerror(err)};
  }
  int width = static_cast<int>(ihdr.width), height = static_cast<int>(ihdr.height);
  if (!sizeAllowed(width, height)) return {{}, sizeError(width, height)};
  size_t decodedSize = 0;
  if (int err = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &decodedSize); err != 0) {
    return {{}, std::string("damaged PNG: ") + spng_strerror(err)};
  }
  std::vector<uint8_t> topDown(decodedSize);
  if (int err = spng_decode_image(ctx.get(), topDown.data(), topDown.size(), SPNG_FMT_RGBA8,
                                  SPNG_DECODE_TRNS);
      err != 0) {
    return {{}, std::string("damaged PNG: ") + spng_strerror(err)};
  }
  out.image.width = width;
  out.image.height = height;
  out.image.rgba.resize(topDown.size());
  const size_t stride = size_t(width) * 4;
  for (int row = 0; row < height; ++row) {
    std::memcpy(&out.image.rgba[size_t(row) * stride], &topDown[size_t(height - 1 - row) * stride],
                stride);
  }
  return out;
}

}  // namespace

DecodedPicture PictureCodec::decode(std::span<const uint8_t> bytes) {
  if (hasSignature(bytes, {0xFF, 0xD8, 0xFF})) return decodeJpeg(bytes);
  if (hasSignature(bytes, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A})) return decodePng(bytes);
  if (bytes.empty()) return {{}, "no picture data"};
  return {{}, "not a JPEG or PNG picture"};
}

}  // namespace engine
