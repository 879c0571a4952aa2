/*
 * Carries out save, share and copy on the desktop. Saving and sharing both write a JPEG with a
 * time-stamped name into the Pictures folder, and sharing then opens that folder. Copying goes
 * through the game's own storage, and the clipboard gets the picture or, failing that, its path.
 * Failures end as a toast, with details of encoding and folder errors in the log.
 */
#include "support/swap/swap_desktop.hpp"

#include <fmt/format.h>

#include <cctype>
#include <ctime>
#include <system_error>

#include "engine/picture_codec.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/storage/file_system.hpp"
#include "engine/wall_clock.hpp"
#include "io/storage.hpp"
#include "support/locale/locale.hpp"
#include "support/loger.hpp"
#include "ui/toast.hpp"

namespace tavo::base::io::swap {

namespace {

constexpr const char* kTag = "Swap";
constexpr const char* kTable = "TableStringsBase";
constexpr int kMaxTries = 1000;

using locale::Locale;

engine::Engine& runningEngine() {
  engine::Engine* engine = engine::Engine::current();
  if (!engine) throw std::logic_error("Swap: no engine runs; use it from the game's frames");
  return *engine;
}

// "yyyy-MM-dd_HH-mm-ss" in local time.
std::string localDateTime() {
  const std::time_t seconds = std::time_t(engine::WallClock::nowMillis() / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  // The stamp takes 19 characters and a terminator, so 32 bytes are enough.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
  return text;
}

void toast(const std::string& text) { component::Toast::Show(runningEngine(), text); }

// The text is known only at run time, so its placeholders are checked then. "{}" takes the
// argument; a text without one simply ignores it.
std::string localized(const char* entry, const std::string& argument = {}) {
  const std::string format = Locale::getString(kTable, entry);
  try {
    return fmt::format(fmt::runtime(format), argument);
  } catch (const fmt::format_error&) {
    return format;  // a damaged translation still says something
  }
}

// Saves into the Pictures folder and tells the player where; empty when it could not.
std::string saveToPictures(const engine::Texture2D& texture2d, const std::string& name) {
  const std::string folder = runningEngine().platform().picturesFolder();
  const std::string path = savePictureToFolder(texture2d, folder, name);
  // The failure toast is shown here, so callers just stop on an empty path.
  if (path.empty()) toast(localized("toast_save_failed", folder));
  return path;
}

}  // namespace

std::string savePictureToFolder(const engine::Texture2D& texture2d, const std::string& folder,
                                const std::string& name) {
  // Encoding comes before any work on the folder, so a picture that cannot be encoded leaves no
  // folder or file behind.
  const engine::EncodedPicture jpeg = engine::PictureCodec::encodeJpeg(texture2d.pixels(), 100);
  if (!jpeg.ok()) {
    log::Loger::get().e(kTag, "The picture cannot be encoded: " + jpeg.error);
    return {};
  }
  const std::string stem = name + "_" + localDateTime();
  try {
    // Thrown as the type caught below, so a missing folder name is logged and returned like any
    // other folder error.
    if (folder.empty()) throw std::system_error(std::make_error_code(std::errc::no_such_file_or_directory), "no pictures folder");
    engine::FileSystem::createDirectory(folder);
    // The stamp is exact only to the second, so two saves can share a stem. The names tried are
    // stem.jpg, stem_2.jpg and so on up to stem_1000.jpg.
    for (int n = 1; n <= kMaxTries; ++n) {
      const std::string path =
          engine::FileSystem::combine(folder, stem + (n == 1 ? "" : "_" + std::to_string(n)) + ".jpg");
      // False moves on to the next number, while a system_error ends the search in the catch
      // below.
      if (engine::FileSystem::writeNewFile(path, jpeg.bytes)) return path;
    }
    log::Loger::get().e(kTag, "No free name for " + stem + " in " + folder);
  } catch (const std::system_error& e) {
    log::Loger::get().e(kTag, "Cannot save the picture into \"" + folder + "\": " + e.what());
  }
  return {};
}

std::string fileAddress(const std::string& path) {
  std::string address = "file://";
  for (const char c : path) {
    // isalnum needs a value in the unsigned char range; a plain char may be negative for bytes
    // above 127.
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~')
      address += c;
    else
      address += fmt::format("%{:02X}", byte);
  }
  return address;
}

void DownloadDesktop::Write(const std::string&, const std::string&, const std::string& name,
                            const engine::Texture2D& texture2d) {
  const std::string path = saveToPictures(texture2d, name);
  if (!path.empty()) toast(localized("toast_saved", path));
}

void ShareDesktop::Write(const std::string&, const std::string&, const std::string& name,
                         const engine::Texture2D& texture2d) {
  const std::string path = saveToPictures(texture2d, name);
  if (path.empty()) return;
  // The folder is opened, not the picture. If that fails the file is still saved, so the toast
  // then reports a plain save.
  const bool opened = runningEngine().platform().openUrl(fileAddress(engine::FileSystem::parentOf(path)));
  toast(localized(opened ? "toast_shared" : "toast_saved", path));
}

void ClipboardDesktop::Write(const std::string& title, const std::string&, const std::string& name,
                             const engine::Texture2D& texture2d) {
  // The last copy goes first, so a save that fails cannot pass the old picture off as this one.
  Storage& storage = Storage::Get();
  // Adds the extension only where ".jpg" is absent: "art" becomes "art.jpg" and "art.jpg" stays.
  // The deletion and the save must use this same name.
  const std::string file = name.find(".jpg") == std::string::npos ? name + ".jpg" : name;
  storage.DelFile(Storage::Concat({storage.getPathAppFiles(), file}));
  const std::string path = storage.SaveImage(texture2d.pixels(), file);
  // Success is judged by the file's existence alone, which holds only because the old copy was
  // deleted first.
  if (!engine::FileSystem::fileExists(path)) {
    toast(localized("toast_copy_failed"));
    return;
  }
  engine::Platform& platform = runningEngine().platform();
  // Tries the picture first, then its path as text; the failure toast appears only when the
  // clipboard takes neither.
  if (platform.copyPictureToClipboard(path).copied) {
    toast(title);  // "Picture copied to the clipboard", as on Android
  } else if (platform.setClipboardText(path)) {
    toast(localized("toast_copied_path", path));
  } else {
    toast(localized("toast_copy_failed"));
  }
}

}  // namespace tavo::base::io::swap
