#pragma once
// The photo service's settings: the API base address, the site address and the access key.
// QUORVEL_PHOTO_API_BASE / QUORVEL_PHOTO_SITE / QUORVEL_PHOTO_API_KEY or the same members of
// settings.json override the published values (the local photo-API server, for one).
#include "engine/storage/app_settings.hpp"

namespace tavo::media::provider::unsplash {

inline constexpr engine::Setting kPhotoApiBase{"photo_api_base", "https://api.unsplash.com"};
inline constexpr engine::Setting kPhotoSite{"photo_site", "https://unsplash.com"};
// Sent only as "Authorization: Client-ID {key}"; never logged.
inline constexpr engine::Setting kPhotoApiKey{"photo_api_key",
                                              "mQ2vT9wLbZ4pYc7Ne-Xd0Rk5Hs_Ga8Uj3Fo6Wt1Ciyb", true};

}  // namespace tavo::media::provider::unsplash
