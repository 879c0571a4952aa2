#include "engine/platform/png_file.hpp"

#include <fmt/format.h>
#include <spng.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/platform_log.hpp"

namespace engine {

namespace {

bool fail(const std::string& path, std::string_view reason) {
  PlatformLog::write(LogSeverity::Error, fmt::format("PNG: cannot write \"{}\": {}", path, reason));
  return false;
}

}  // namespace

bool writePngFile(const Image& image, const std::string& path) {
  if (image.empty() || image.rgba.size() != size_t(image.width) * image.height * 4)
    return fail(path, fmt::format("the {}x{} picture is empty or damaged", image.width, image.height));

  // PNG rows run top-down.
  const size_t stride = size_t(image.width) * 4;
  std::vector<uint8_t> topDown(image.rgba.size());
  for (int row = 0; row < image.height; ++row)
    std::copy_n(&image.rgba[size_t(image.height - 1 - row) * stride], stride, &topDown[size_t(row) * stride]);

  const std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> ctx(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
  if (!ctx) return fail(path, "out of memory");
  spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
  spng_ihdr header{};
  header.width = uint32_t(image.width);
  header.height = uint32_t(image.height);
  header.bit_depth = 8;
  header.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  spng_set_ihdr(ctx.get(), &header);
  if (const int error = spng_encode_image(ctx.get(), topDown.data(), topDown.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE))
    return fail(path, spng_strerror(error));
  size_t size = 0;
  int error = 0;
  const std::unique_ptr<void, decltype(&free)> bytes(spng_get_png_buffer(ctx.get(), &size, &error), free);
  if (!bytes) return fail(path, spng_strerror(error));

  const std::string temporary = path + ".part";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return fail(path, "cannot create the file");
  const bool written = std::fwrite(bytes.get(), 1, size, file) == size;
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return fail(path, "writing failed");
  }
  return true;
}

}  // namespace engine
