#pragma once
// The one file service of the game: the application folder, its sub-folders, and reading,
// writing, deleting and listing files in it. Nothing here throws to the caller: failures are
// logged (tag "Storage") and reported through the result.
//
// A process-wide singleton, not an engine service: made on the first Get() and kept until the
// process ends, so the converter and other tools use it with no engine, and a fresh engine does
// not renew it. It has no lock: every caller is on the main thread.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/image.hpp"
#include "io/jfile.hpp"

namespace tavo::base::io {

class Storage {
 public:
  static constexpr const char* TAG = "Storage";

  static Storage& Get();
  // For tests: the next Get() makes a fresh instance with empty roots.
  static void resetInstance();

  // Sets the roots, then creates each cache folder under the cache root and each files folder
  // under the files root, in order; a failure is logged and the next folder is tried.
  void init(const std::vector<std::string>& foldersCash,
            const std::vector<std::string>& foldersFiles);
  void initFolderApp();
  bool createFolder(const std::string& parent, const std::string& nameFolder);

  const std::string& getPathAppCash() const { return pathAppCash; }
  const std::string& getPathAppFiles() const { return pathAppFiles; }
  std::string getPathAppCashSeparator() const;
  std::string getPathAppFilesSeparator() const;

  // Joins path parts; a rooted later part replaces what comes before it.
  static std::string Concat(std::initializer_list<std::string_view> paths);

  // Names may start with "file:"; a relative name is taken under the files root. The result is
  // the file's absolute path, also when it could not be written. The previous file survives any
  // failure: the bytes go to a temporary file that replaces it only once complete on the disk.
  std::string saveData(std::span<const uint8_t> array, const std::string& filename);
  std::string saveString(std::string_view data, const std::string& filename);
  // The whole file; empty when it is missing, unreadable or larger than
  // engine::FileSystem::kMaxReadBytes (64 MiB).
  std::vector<uint8_t> loadData(const std::string& filename);
  // The last `maxBytes` of the file (all of it when smaller); empty as loadData.
  std::vector<uint8_t> loadDataTail(const std::string& filename, size_t maxBytes);
  std::string loadString(const std::string& filename);
  // True when the file no longer exists afterwards; an empty path is false. A deletion that
  // fails (a refused access) is logged and gives false.
  bool DelFile(const std::string& path);
  // The files of the folder (or of the folder holding the file, for a path with an extension)
  // matching the pattern; an empty list, logged, when it cannot be listed.
  std::vector<JFile> GetFilesFromPath(const std::string& path, const std::string& searchPattern);
  // Saves the picture as a JPEG of quality 100, ".jpg" added to a name without it.
  std::string SaveImage(const engine::Image& texture, std::string filename);
  // Writes the stored setting "forceSave" and flushes the stored settings to the disk.
  void forceUpdae();

  std::string pathAppCash;
  std::string pathAppFiles;

 private:
  Storage() = default;
  // Drops "file:" and roots a relative name under the files folder.
  std::string resolve(const std::string& filename) const;
  // The file's bytes as `read` gives them, or empty and logged on any failure.
  std::vector<uint8_t> load(const std::string& filename,
                            const std::function<std::vector<uint8_t>(const std::string&)>& read);
};

}  // namespace tavo::base::io
