// libFuzzer target: whatever a photo service answers, mapping it into records and reading a
// collection's description never crashes; a failure is the preparer's exception, nothing else,
// and a list that maps holds records only (an element that is not one is left out).
#include <cstdint>
#include <cstdlib>
#include <span>
#include <stdexcept>
#include <string>

#include "engine/platform_log.hpp"
#include "media/download/content_prepare_json.hpp"
#include "media/provider/host_media_description.hpp"
#include "media/unsplash/unsplash_collection.hpp"
#include "media/unsplash/unsplash_response.hpp"

namespace {

template <class T>
void map(std::span<const uint8_t> data) {
  try {
    (void)tavo::media::provider::mapJsonAnswer<T>(data);
  } catch (const std::runtime_error&) {
    // Not JSON, or not the kind of answer: the download reports "Error: Download failed".
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet =
      (engine::PlatformLog::setSink([](engine::LogSeverity, std::string_view) {}), true);
  (void)quiet;
  using namespace tavo::media::provider::unsplash;
  const std::span<const uint8_t> bytes(data, size);
  map<std::vector<std::shared_ptr<UnsplashImage>>>(bytes);
  map<UnsplashResponse>(bytes);
  std::vector<std::shared_ptr<UnsplashCollection>> collections;
  try {
    collections = tavo::media::provider::mapJsonAnswer<decltype(collections)>(bytes);
  } catch (const std::runtime_error&) {
  }
  for (const auto& collection : collections) {
    if (!collection) std::abort();
    (void)collection->getMetaData().getOrder();
    (void)collection->getMediumURL();
  }
  (void)tavo::media::provider::HostMediaDescription::parse(
      std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
