// Decoding a 1280-pixel JPEG and encoding one at quality 100 (what a save does). Target: under
// 15 ms each on one core.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/picture_codec.hpp"

namespace {

// Times the JPEG codec in both directions from one sample photo. The file is read into memory
// before either timed loop starts, so disk access stays out of the figures.
std::vector<uint8_t> sampleJpeg() {
  std::ifstream in(std::string(QUORVEL_SAMPLES) + "/scaled/rocket_1280.jpg", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void DecodeJpeg1280(benchmark::State& state) {
  const auto bytes = sampleJpeg();
  for (auto _ : state) {
    // The result lives for one iteration, so freeing its pixels is timed along with the decoding.
    auto result = engine::PictureCodec::decode(bytes);
    if (!result.ok()) state.SkipWithError(result.error.c_str());
    benchmark::DoNotOptimize(result.image.rgba.data());
  }
}
BENCHMARK(DecodeJpeg1280)->Unit(benchmark::kMillisecond);

void EncodeJpeg1280Quality100(benchmark::State& state) {
  // Decoded once, ahead of the loop, so that only the encoding is timed.
  const auto picture = engine::PictureCodec::decode(sampleJpeg());
  if (!picture.ok()) state.SkipWithError(picture.error.c_str());
  for (auto _ : state) {
    auto result = engine::PictureCodec::encodeJpeg(picture.image, 100);
    benchmark::DoNotOptimize(result.bytes.data());
  }
}
BENCHMARK(EncodeJpeg1280Quality100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
