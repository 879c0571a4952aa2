#pragma once
// The persistent per-application folder: $QUORVEL_HOME if set, else $XDG_DATA_HOME/quorvel,
// else ~/.local/share/quorvel. Read from the environment on every call, so a test that points
// QUORVEL_HOME at a fresh folder gets it at once.
#include <cstddef>
#include <string>

namespace engine {

class AppFolder {
 public:
  // The settings files in the folder ("prefs.json", "settings.json") hold a few keys; a larger
  // one is not read, as a damaged one is not.
  static constexpr size_t kMaxSettingsFileBytes = size_t(1) << 20;

  // The folder, created when missing (a failure to create it is logged; the path is still
  // returned, and the writes into it then fail and are reported where they happen).
  static std::string path();
};

}  // namespace engine
