#include "io/jfile.hpp"

#include <ctime>

#include "engine/storage/file_system.hpp"

namespace tavo::base::io {
namespace {

using engine::FileSystem;

// Seconds east of UTC of the local zone at that moment.
int64_t localOffsetSeconds(int64_t utcSeconds) {
  std::time_t t = static_cast<std::time_t>(utcSeconds);
  std::tm local{};
  localtime_r(&t, &local);
  return local.tm_gmtoff;
}

constexpr int64_t kNoTimeUtcMillis = -11644473600000;  // 1601-01-01 00:00 UTC

}  // namespace

bool JFile::IsDirectory() const { return FileSystem::extensionOf(path).empty(); }

JFile JFile::GetParentFile() const { return JFile(FileSystem::parentOf(path)); }

std::vector<JFile> JFile::ListFiles(const std::string& searchPattern) const {
  std::vector<JFile> files;
  for (const std::string& name : FileSystem::listFiles(path, searchPattern))
    files.emplace_back(FileSystem::combine(path, name));
  return files;
}

int64_t JFile::LastModified() const {
  int64_t utc = kNoTimeUtcMillis;
  if (FileSystem::fileExists(path) || FileSystem::directoryExists(path)) {
    try {
      utc = FileSystem::lastWriteTimeMillis(path);
    } catch (const std::exception&) {
      // Gone between the two questions: no time, as for a missing file.
    }
  }
  int64_t seconds = utc >= 0 ? utc / 1000 : (utc - 999) / 1000;
  return utc + localOffsetSeconds(seconds) * 1000;
}

}  // namespace tavo::base::io
