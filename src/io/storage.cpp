/*
 * Resolves file names against the application folder and reads, writes, lists and deletes files
 * through FileSystem, logging the failures it catches. init must run first, because relative names
 * are joined to the root it sets. saveString and SaveImage end in saveData, while loadString goes
 * through loadData, which like loadDataTail hands its reading step to load. Saving and loading
 * pass the name through resolve; DelFile joins the path itself, and GetFilesFromPath gives it to
 * JFile unchanged.
 */
#include "io/storage.hpp"

#include <fmt/format.h>

#include <memory>
#include <stdexcept>

#include "engine/picture_codec.hpp"
#include "engine/storage/app_folder.hpp"
#include "engine/storage/file_system.hpp"
#include "engine/storage/stored_settings.hpp"
#include "support/exceptions.hpp"
#include "support/loger.hpp"

namespace tavo::base::io {
namespace {

using engine::FileSystem;
using tavo::base::log::Loger;

std::unique_ptr<Storage>& instance() {
  static std::unique_ptr<Storage> storage;
  return storage;
}

std::string withoutFileScheme(std::string name) {
  // One forward pass drops each match wherever it stands, resuming at the point of the cut:
  // "file:a/file:b" becomes "a/b".
  for (size_t at = name.find("file:"); at != std::string::npos; at = name.find("file:", at))
    name.erase(at, 5);
  return name;
}

}  // namespace

Storage& Storage::Get() {
  if (!instance()) instance().reset(new Storage());
  return *instance();
}

// References obtained from Get() earlier dangle after this.
void Storage::resetInstance() { instance().reset(); }

void Storage::init(const std::vector<std::string>& foldersCash,
                   const std::vector<std::string>& foldersFiles) {
  // The roots must be set before the lists are walked, since create receives them as the parents.
  initFolderApp();
  auto create = [this](const std::string& root, const std::vector<std::string>& names) {
    for (const std::string& name : names)
      if (!createFolder(root, name))
        Loger::get().e(TAG, fmt::format("Create folder {0} failed", name));
  };
  create(pathAppCash, foldersCash);
  create(pathAppFiles, foldersFiles);
}

// The web build's browser storage has no counterpart here: every build uses the app folder.
void Storage::initFolderApp() {
  pathAppCash = engine::AppFolder::path();
  // Both roots are the same folder, so a name in both lists is created once and found existing the
  // second time.
  pathAppFiles = pathAppCash;
}

bool Storage::createFolder(const std::string& parent, const std::string& nameFolder) {
  // Plain joining keeps even a name with a leading separator under the parent, where combine would
  // let it replace the parent.
  const std::string path = parent + FileSystem::kSeparator + nameFolder;
  try {
    if (FileSystem::directoryExists(path)) {
      Loger::get().i(TAG, fmt::format("Folder exist: {0}", path));
      return true;
    }
    bool created = FileSystem::createDirectory(path);
    // A false result counts as a failure only if the folder is still absent, as something else may
    // have created it since the check above.
    if (!created && !FileSystem::directoryExists(path))
      throw std::runtime_error("Folder create failed");
    return true;
  } catch (const std::exception& e) {
    Loger::get().exc(e);
    Loger::get().e(TAG, fmt::format("Create folder {0} failed", path));
    return false;
  }
}

std::string Storage::getPathAppCashSeparator() const {
  return pathAppCash + FileSystem::kSeparator;
}

std::string Storage::getPathAppFilesSeparator() const {
  return pathAppFiles + FileSystem::kSeparator;
}

std::string Storage::Concat(std::initializer_list<std::string_view> paths) {
  std::string joined;
  for (std::string_view part : paths) joined = FileSystem::combine(joined, part);
  return joined;
}

std::string Storage::resolve(const std::string& filename) const {
  std::string name = withoutFileScheme(filename);
  // The test must see the name without its scheme, or a full path behind "file:" could be joined
  // to the files root.
  return FileSystem::isRooted(name) ? name : FileSystem::combine(pathAppFiles, name);
}

std::string Storage::saveData(std::span<const uint8_t> array, const std::string& filename) {
  const std::string path = resolve(filename);
  try {
    // Thrown before the write, so empty data never replaces an existing file with an empty one.
    if (array.empty()) throw std::invalid_argument("data is empty");
    FileSystem::writeFileAtomically(path, array);
  } catch (const std::exception& e) {
    Loger::get().e(TAG, fmt::format("Save data to file {0} failed.", path));
    Loger::get().exc(e);
  }
  return FileSystem::fullPath(path);
}

std::string Storage::saveString(std::string_view data, const std::string& filename) {
  return saveData({reinterpret_cast<const uint8_t*>(data.data()), data.size()}, filename);
}

std::vector<uint8_t> Storage::loadData(const std::string& filename) {
  return load(filename, [](const std::string& path) { return FileSystem::readFile(path); });
}

std::vector<uint8_t> Storage::loadDataTail(const std::string& filename, size_t maxBytes) {
  return load(filename, [maxBytes](const std::string& path) {
    return FileSystem::readFileTail(path, maxBytes);
  });
}

std::vector<uint8_t> Storage::load(
    const std::string& filename,
    const std::function<std::vector<uint8_t>(const std::string&)>& read) {
  const std::string path = resolve(filename);
  try {
    // Thrown into the catch below, so a missing file and a failed read are logged and end the same
    // way.
    if (!FileSystem::fileExists(path)) throw std::runtime_error("File " + path + " not exist");
    return read(path);
  } catch (const std::exception& e) {
    Loger::get().e(TAG, fmt::format("Load data from file {0} failed.", path));
    Loger::get().exc(e);
    return {};
  }
}

std::string Storage::loadString(const std::string& filename) {
  std::vector<uint8_t> bytes = loadData(filename);
  return {bytes.begin(), bytes.end()};
}

bool Storage::DelFile(const std::string& path) {
  if (path.empty()) return false;
  // Unlike resolve, this leaves a "file:" prefix in place.
  const std::string full =
      FileSystem::isRooted(path) ? path : FileSystem::combine(pathAppFiles, path);
  try {
    FileSystem::removeFile(full);
  } catch (const std::exception& e) {
    Loger::get().e(TAG, fmt::format("Delete file {0} failed.", full));
    Loger::get().exc(e);
    return false;
  }
  return !FileSystem::fileExists(full);
}

std::vector<JFile> Storage::GetFilesFromPath(const std::string& path,
                                             const std::string& searchPattern) {
  try {
    JFile file(path);
    JFile folder = file.IsDirectory() ? file : file.GetParentFile();
    return folder.ListFiles(searchPattern);
  } catch (const std::exception& e) {
    JException::printStackTrace(e);
    return {};
  }
}

std::string Storage::SaveImage(const engine::Image& texture, std::string filename) {
  // The search is case-sensitive and matches anywhere: "a.JPG" becomes "a.JPG.jpg", while
  // "a.jpg.bak" stays as it is.
  if (filename.find(".jpg") == std::string::npos) filename += ".jpg";
  engine::EncodedPicture jpeg = engine::PictureCodec::encodeJpeg(texture, 100);
  // A picture that cannot be encoded leaves nothing to write; saveData reports it.
  if (!jpeg.ok()) Loger::get().e(TAG, "Encode picture failed: " + jpeg.error);
  return saveData(jpeg.bytes, filename);
}

void Storage::forceUpdae() {
  engine::StoredSettings& settings = engine::StoredSettings::Get();
  settings.setString("forceSave", "");
  settings.save();
}

}  // namespace tavo::base::io
