#pragma once
// Where the platform keeps the app's default preferences (Android's shared-preferences XML, in
// which SDKs such as the consent SDK leave their keys): "/data/data/<id>/shared_prefs/
// <id>_preferences.xml" on the device; on the desktop the app folder stands for "/data/data".
#include <string>

#include "engine/storage/app_settings.hpp"

namespace engine {

inline constexpr Setting kApplicationIdentifier{"application_id", "org.tavo.game.coloring.quorvel"};

std::string defaultPreferencesPath();

}  // namespace engine
