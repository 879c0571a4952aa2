// Saving a colouring: on every pause, the page's preview as a JPEG followed by its record, into
// one file of the save folder whose name is fixed at the first save.
#include <fmt/format.h>

#include <ctime>

#include "app/app.hpp"
#include "engine/picture_codec.hpp"
#include "engine/storage/file_system.hpp"
#include "engine/wall_clock.hpp"
#include "io/coloring_file.hpp"
#include "io/storage.hpp"
#include "screens/game/screen_game.hpp"
#include "support/loger.hpp"

namespace tavo::game::coloring::quorvel::screen {

using base::io::Storage;
using base::log::Loger;

namespace {

// "coloring_" + the local date and time as yyyy-MM-dd_HH-mm-ss + ".jpg". Two colourings first
// saved within one second would share that name and the later would write over the earlier, so
// a name already taken gets "-2", "-3"... before ".jpg".
std::string newSaveName(const std::string& folder) {
  const std::time_t seconds = std::time_t(engine::WallClock::nowMillis() / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
  const std::string base = std::string("coloring_") + stamp;
  std::string path = Storage::Concat({folder, base + ".jpg"});
  for (int n = 2; engine::FileSystem::fileExists(path); ++n)
    path = Storage::Concat({folder, fmt::format("{}-{}.jpg", base, n)});
  return path;
}

}  // namespace

void ScreenGame::setUrls() {
  if (!urlSave.empty()) return;
  urlSave = newSaveName(Storage::Concat({Storage::Get().pathAppFiles, App::folderSave}));
}

void ScreenGame::saveColoring() {
  if (!isLoad) {
    Loger::get().i(TAG, "Coloring not load and not save.");
    return;
  }
  ViewColoring* view = viewColoring.get();
  const std::shared_ptr<engine::Texture2D> preview = view ? view->GetPreview(0.5f) : nullptr;
  if (!preview) {
    Loger::get().i(TAG, "Coloring has not been loaded yet.");
    return;
  }
  // The job is made of what it writes: the file's name and bytes are fixed now, so a save
  // waiting behind another job is written even when this screen is gone by then.
  setUrls();
  const engine::EncodedPicture jpeg = engine::PictureCodec::encodeJpeg(preview->pixels(), 100);
  if (!jpeg.ok()) {
    Loger::get().e(TAG, "Save coloring to url: " + urlSave + " failed: " + jpeg.error);
    return;
  }
  storeJson = std::make_unique<base::io::StoreJson>();
  coloring->Store(*storeJson);
  const std::vector<uint8_t> record = storeJson->Output().ToByteArray();
  std::vector<uint8_t> bytes = base::io::ColoringFile::Join(jpeg.bytes, record);
  ++savesPending_;
  engine::WeakRef<ScreenGame> self = this;
  execLoadSave()
      .Set([self, path = urlSave, bytes = std::move(bytes)] {
        const std::string written = Storage::Get().saveData(bytes, path);
        Loger::get().i(
            TAG, fmt::format("Save coloring to url: {0} size: {1} bytes", written, bytes.size()));
        if (ScreenGame* screen = self.get()) {
          screen->urlSave = written;
          --screen->savesPending_;
        }
      })
      .Run();
}

}  // namespace tavo::game::coloring::quorvel::screen
