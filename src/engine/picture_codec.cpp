/*
 * Converts between JPEG or PNG bytes and RGBA pictures whose first row in memory is the bottom
 * one. Decoding picks the format from the leading bytes, checks the announced size against the
 * side limit and only then makes room for pixels. Encoding first checks that the picture's size
 * and its pixel buffer agree. Failures come back as text in the result, with no partial picture or
 * bytes beside it, and library handles sit in smart pointers so that early returns release them.
 */
#include "engine/picture_codec.hpp"

#include <spng.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>

namespace engine {
namespace {

// The length is compared first because std::equal reads as many bytes as the signature has.
bool hasSignature(std::span<const uint8_t> bytes, std::initializer_list<uint8_t> signature) {
  if (bytes.size() < signature.size()) return false;
  return std::equal(signature.begin(), signature.end(), bytes.begin());
}

// Meant for a size that sizeAllowed has refused: anything that is not zero or negative is
// described as too large.
std::string sizeError(int width, int height) {
  if (width <= 0 || height <= 0) return "picture has no pixels";
  return "picture is " + std::to_string(width) + " x " + std::to_string(height) + ", larger than " +
         std::to_string(PictureCodec::kMaxSide) + " on a side";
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
  // This has to come before the resize: at the limit of 8192 x 8192 the pixels already take
  // 268,435,456 bytes, and the header alone decides that amount.
  if (!sizeAllowed(width, height)) return {{}, sizeError(width, height)};
  out.image.width = width;
  out.image.height = height;
  out.image.rgba.resize(size_t(width) * height * 4);
  // A pitch of 0 means rows packed without gaps, which matches the buffer size above. Stopping on
  // warnings turns a truncated or corrupt JPEG into an error, where the decoder could otherwise
  // carry on and fill in the rest.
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
  // A single chunk may take up to 16 MiB, and the chunks the decoder keeps in memory up to 64 MiB
  // together.
  spng_set_chunk_limits(ctx.get(), 1u << 24, 1u << 26);
  // A wrong checksum is an error in critical and in ancillary chunks alike.
  spng_set_crc_action(ctx.get(), SPNG_CRC_ERROR, SPNG_CRC_ERROR);
  // The decoder reads from the caller's bytes without copying them, so they must stay in place
  // until ctx is gone.
  if (int err = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size()); err != 0) {
    return {{}, std::string("damaged PNG: ") + spng_strerror(err)};
  }
  spng_ihdr ihdr{};
  if (int err = spng_get_ihdr(ctx.get(), &ihdr); err != 0) {
    // The limits set above can fail the header itself, and ihdr is then not filled in. The message
    // therefore quotes 8193 x 8193, whatever size the file announced.
    if (err == SPNG_EWIDTH || err == SPNG_EHEIGHT || err == SPNG_EUSER_WIDTH ||
        err == SPNG_EUSER_HEIGHT) {
      return {{}, sizeError(PictureCodec::kMaxSide + 1, PictureCodec::kMaxSide + 1)};
    }
    return {{}, std::string("damaged PNG: ") + spng_strerror(err)};
  }
  int width = static_cast<int>(ihdr.width), height = static_cast<int>(ihdr.height);
  if (!sizeAllowed(width, height)) return {{}, sizeError(width, height)};
  // Progressive decoding reaches the first image data before anything is allocated, so a
  // header that announces a big picture with nothing behind it costs nothing; rows land
  // bottom-up directly, without a second copy.
  if (int err = spng_decode_image(ctx.get(), nullptr, 0, SPNG_FMT_RGBA8,
                                  SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE);
      err != 0) {
    return {{}, std::string("damaged PNG: ") + spng_strerror(err)};
  }
  out.image.width = width;
  out.image.height = height;
  const size_t stride = size_t(width) * 4;
  out.image.rgba.resize(stride * height);
  // Interlaced pictures visit rows several times; the decoder names the row each pass fills.
  int err = 0;
  // The row number is mirrored to store the picture bottom-up: with a height of 3, PNG row 0 lands
  // at row 2 of the buffer. The loop leaves on any non-zero code, and the code for the last row is
  // SPNG_EOI.
  do {
    spng_row_info info{};
    if ((err = spng_get_row_info(ctx.get(), &info)) != 0) break;
    err = spng_decode_row(ctx.get(),
                          &out.image.rgba[size_t(height - 1 - int(info.row_num)) * stride], stride);
  } while (err == 0);
  // Only SPNG_EOI means that the picture is complete; any other code drops the rows decoded so
  // far.
  if (err != SPNG_EOI) return {{}, std::string("damaged PNG: ") + spng_strerror(err)};
  return out;
}

// Why a picture cannot be encoded; empty when it can.
std::string unencodable(const Image& image) {
  if (image.empty()) return "picture has no pixels";
  if (!sizeAllowed(image.width, image.height)) return sizeError(image.width, image.height);
  // The JPEG encoder is given dimensions but no buffer length, so a short buffer would be read
  // past its end. A 2 x 2 picture must have exactly 16 bytes.
  if (image.rgba.size() != size_t(image.width) * image.height * 4) {
    return "picture has " + std::to_string(image.rgba.size()) + " bytes of pixels, expected " +
           std::to_string(size_t(image.width) * image.height * 4);
  }
  return {};
}

}  // namespace

EncodedPicture PictureCodec::encodeJpeg(const Image& image, int quality) {
  if (std::string error = unencodable(image); !error.empty()) return {{}, std::move(error)};
  std::unique_ptr<void, int (*)(tjhandle)> tj(tjInitCompress(), tjDestroy);
  if (!tj) return {{}, "JPEG encoder could not start"};
  // With a null pointer the library allocates the output buffer itself and updates both variables.
  unsigned char* jpeg = nullptr;
  unsigned long jpegSize = 0;
  const int result =
      tjCompress2(tj.get(), image.rgba.data(), image.width, 0, image.height, TJPF_RGBA, &jpeg,
                  &jpegSize, TJSAMP_444, std::clamp(quality, 1, 100), TJFLAG_BOTTOMUP);
  // Ownership is taken before the result is checked, so a buffer left by a failed run is freed
  // too. It came from the library's allocator and has to go back through tjFree.
  std::unique_ptr<unsigned char, void (*)(unsigned char*)> owned(jpeg, tjFree);
  if (result != 0) return {{}, std::string("JPEG encoding failed: ") + tjGetErrorStr2(tj.get())};
  return {{owned.get(), owned.get() + jpegSize}, {}};
}

EncodedPicture PictureCodec::encodePng(const Image& image) {
  if (std::string error = unencodable(image); !error.empty()) return {{}, std::move(error)};
  // PNG rows run top-down.
  const size_t stride = size_t(image.width) * 4;
  // The flip goes into a second buffer because the source is const: with a height of 3, upright
  // row 0 is copied from row 2.
  std::vector<uint8_t> upright(image.rgba.size());
  for (int row = 0; row < image.height; ++row) {
    std::copy_n(&image.rgba[size_t(image.height - 1 - row) * stride], stride,
                &upright[size_t(row) * stride]);
  }
  std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> ctx(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
  if (!ctx) return {{}, "PNG encoder could not start"};
  // The option must be set before encoding starts; it makes the encoder collect the file in
  // memory, where spng_get_png_buffer can fetch it.
  spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
  spng_ihdr ihdr{};
  ihdr.width = static_cast<uint32_t>(image.width);
  ihdr.height = static_cast<uint32_t>(image.height);
  ihdr.bit_depth = 8;
  ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  spng_set_ihdr(ctx.get(), &ihdr);
  // Finalizing writes the closing chunk, without which the file would be incomplete.
  if (int err = spng_encode_image(ctx.get(), upright.data(), upright.size(), SPNG_FMT_PNG,
                                  SPNG_ENCODE_FINALIZE);
      err != 0) {
    return {{}, std::string("PNG encoding failed: ") + spng_strerror(err)};
  }
  size_t size = 0;
  int err = 0;
  // This call hands the buffer over to the caller, who releases it with free; the bytes are copied
  // into the result before that happens.
  std::unique_ptr<void, void (*)(void*)> png(spng_get_png_buffer(ctx.get(), &size, &err), std::free);
  if (!png) return {{}, std::string("PNG encoding failed: ") + spng_strerror(err)};
  const auto* bytes = static_cast<const uint8_t*>(png.get());
  return {{bytes, bytes + size}, {}};
}

DecodedPicture PictureCodec::decode(std::span<const uint8_t> bytes) {
  // The content alone decides the format. Input shorter than a signature simply does not match, so
  // empty input falls through to its own message below.
  if (hasSignature(bytes, {0xFF, 0xD8, 0xFF})) return decodeJpeg(bytes);
  if (hasSignature(bytes, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A})) return decodePng(bytes);
  if (bytes.empty()) return {{}, "no picture data"};
  return {{}, "not a JPEG or PNG picture"};
}

}  // namespace engine
