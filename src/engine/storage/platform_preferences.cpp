/*
 * Builds the preferences path from the application identifier, which is used twice: as the folder
 * name under the root and as the start of the XML file's name.
 */
#include "engine/storage/platform_preferences.hpp"

#include "engine/storage/app_folder.hpp"
#include "engine/storage/file_system.hpp"

namespace engine {

std::string defaultPreferencesPath() {
#ifdef __ANDROID__
  const std::string root = "/data/data";
#else
  const std::string root = AppFolder::path();
#endif
  const std::string id = AppSettings::get(kApplicationIdentifier);
  std::string path = FileSystem::combine(root, id);
  path = FileSystem::combine(path, "shared_prefs");
  return FileSystem::combine(path, id + "_preferences.xml");
}

}  // namespace engine
