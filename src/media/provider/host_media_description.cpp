#include "media/provider/host_media_description.hpp"

#include "engine/json/mapping.hpp"

namespace engine::json {

template <>
struct Fields<tavo::media::provider::HostMediaDescription> {
  using T = tavo::media::provider::HostMediaDescription;
  static constexpr auto list =
      std::make_tuple(field("tag", &T::tag), field("order", &T::order), field("parent", &T::parent),
                      field("blacklist", &T::blacklist));
};

}  // namespace engine::json

namespace tavo::media::provider {

std::optional<HostMediaDescription> HostMediaDescription::parse(const std::string& json) {
  // Descriptions written by hand for other purposes are plain text: those simply carry none.
  auto parsed = engine::json::parse(json);
  if (!parsed.ok() || !parsed.value.isObject()) return std::nullopt;
  HostMediaDescription description;
  if (!engine::json::Convert<HostMediaDescription>::from(parsed.value, description))
    return std::nullopt;
  return description;
}

}  // namespace tavo::media::provider
