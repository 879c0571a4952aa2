/*
 * Picks the application folder from environment variables, makes its path absolute and creates it
 * when missing.
 */
#include "engine/storage/app_folder.hpp"

#include <cstdlib>
#include <system_error>

#include "engine/platform_log.hpp"
#include "engine/storage/file_system.hpp"

namespace engine {
namespace {

// An unset variable reads as empty, so the caller passes over unset and empty ones alike.
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string chosenFolder() {
  if (std::string home = environment("QUORVEL_HOME"); !home.empty()) return home;
  if (std::string data = environment("XDG_DATA_HOME"); !data.empty())
    return FileSystem::combine(data, "quorvel");
  std::string user = environment("HOME");
  // Without HOME the folder lands below the working folder.
  return FileSystem::combine(user.empty() ? "." : user, ".local/share/quorvel");
}

}  // namespace

std::string AppFolder::path() {
  // Made absolute first, so the returned path survives a later change of working folder.
  std::string folder = FileSystem::fullPath(chosenFolder());
  if (!FileSystem::directoryExists(folder)) {
    try {
      FileSystem::createDirectory(folder);
    } catch (const std::exception& e) {
      PlatformLog::write(LogSeverity::Error,
                         std::string("App folder cannot be created: ") + e.what());
    }
  }
  return folder;
}

}  // namespace engine
