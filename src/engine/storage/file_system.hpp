#pragma once
// Files and folders of the platform, and path operations with the desktop's rules ('/' separates,
// a path starting with '/' is rooted). Failures throw std::system_error (or its
// std::filesystem::filesystem_error form) carrying the path and the reason; callers that must not
// throw catch and log.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileSystem {
 public:
  static constexpr char kSeparator = '/';

  static bool fileExists(const std::string& path);
  static bool directoryExists(const std::string& path);
  // Creates the folder and any missing parents; false when it was already there.
  static bool createDirectory(const std::string& path);
  // Files the game reads are far smaller than this; a larger one is refused before anything is
  // allocated for it (a sparse file can claim gigabytes it never stored).
  static constexpr size_t kMaxReadBytes = size_t(64) << 20;

  // The whole file; one larger than `maxBytes` throws (EFBIG) without being read.
  static std::vector<uint8_t> readFile(const std::string& path, size_t maxBytes = kMaxReadBytes);
  // The last `maxBytes` of the file, or all of it when it is smaller.
  static std::vector<uint8_t> readFileTail(const std::string& path, size_t maxBytes);
  // Writes a temporary file beside the target, flushes it to the disk and renames it over the
  // target, so a failure or a crash at any point leaves the previous file whole. The temporary
  // file gets a fresh random name and is created only where nothing exists yet, so a link or a
  // file placed there beforehand is never written through.
  static void writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes);
  // Writes a file that does not exist yet, flushed to the disk; false, writing nothing, when the
  // name is taken (by a file, a folder or a link). A failure halfway removes what was written.
  static bool writeNewFile(const std::string& path, std::span<const uint8_t> bytes);
  // A missing file is no error.
  static void removeFile(const std::string& path);
  // Names of the regular files (not folders) in the folder that match the wildcard pattern
  // ('*' any run, '?' one character), sorted by name so listings are reproducible.
  static std::vector<std::string> listFiles(const std::string& folder, std::string_view pattern);
  // Last write time in milliseconds since the Unix epoch (UTC).
  static int64_t lastWriteTimeMillis(const std::string& path);

  static bool matchesWildcard(std::string_view name, std::string_view pattern);
  static bool isRooted(std::string_view path);
  // Joins with one separator; a rooted `next` replaces `base`; an empty part is skipped.
  static std::string combine(std::string_view base, std::string_view next);
  // Absolute and lexically normal ("." and ".." resolved), relative to the working folder.
  static std::string fullPath(std::string_view path);
  // The folder part of the full path.
  static std::string parentOf(std::string_view path);
  // ".jpg" of "a/b.jpg"; empty when the last part has no dot or ends with one.
  static std::string extensionOf(std::string_view path);
};

}  // namespace engine
