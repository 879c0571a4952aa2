#pragma once
// Points QUORVEL_HOME at a new empty folder for one test and drops the process-wide stores, so
// no test sees another's files or settings.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/storage/stored_settings.hpp"

namespace quorvel::testing {

class FreshAppFolder {
 public:
  FreshAppFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-test-XXXXXX").string();
    path = mkdtemp(pattern.data()) ? pattern : std::string();
    setenv("QUORVEL_HOME", path.c_str(), 1);
    engine::StoredSettings::resetInstance();
  }
  ~FreshAppFolder() {
    engine::StoredSettings::resetInstance();
    unsetenv("QUORVEL_HOME");
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  FreshAppFolder(const FreshAppFolder&) = delete;
  FreshAppFolder& operator=(const FreshAppFolder&) = delete;

  std::string file(const std::string& name) const { return path + "/" + name; }

  std::string path;
};

}  // namespace quorvel::testing
