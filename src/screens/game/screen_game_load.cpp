// The colouring screen's loads: a new colouring from a picture's address, a saved one from its
// file, the built-in pictures, and the views built over the page.
#include <optional>
#include <string>

#include "engine/picture_codec.hpp"
#include "engine/runtime/engine.hpp"
#include "io/coloring_file.hpp"
#include "io/storage.hpp"
#include "media/save/content_prepare_save_coloring.hpp"
#include "screens/game/fetch_picture.hpp"
#include "screens/game/screen_game.hpp"
#include "support/locale/locale.hpp"
#include "support/loger.hpp"
#include "ui/alert_dialog.hpp"

namespace tavo::game::coloring::quorvel::screen {

using base::log::Loger;

namespace {

// Calls `run` on the screen if it is still there.
template <class Run>
auto onScreen(engine::WeakRef<ScreenGame> self, Run run) {
  // Both captures are copies, so the callback can outlive the call that made it. Whatever
  // arguments arrive (a picture, an error text, a progress value) are forwarded to `run` after the
  // screen; once the screen is gone they are dropped and nothing runs.
  return [self, run](auto&&... args) {
    if (ScreenGame* screen = self.get()) run(*screen, std::forward<decltype(args)>(args)...);
  };
}

}  // namespace

// Starts two separate fetches. Only the first leads to a page: its picture starts CreateColoring,
// and its failure ends in failLoad. The second just hands the view a larger picture.
void ScreenGame::createJob() {
  urlImage = intent->GetStringExtra(EXTRA_URL_IMAGE);
  urlImageLarge = intent->GetStringExtra(EXTRA_URL_IMAGE_LARGE);
  Loger::get().i(TAG, "Create puzzle from image url: " + urlImage);
  engine::WeakRef<ScreenGame> self = this;
  fetchPicture(urlImage,
               onScreen(self,
                        [](ScreenGame& screen, std::shared_ptr<engine::Texture2D> picture) {
                          screen.startRoutine(screen.CreateColoring(
                              std::move(picture), screen.urlImage, screen.urlImageLarge));
                        }),
               onScreen(self, [](ScreenGame& screen, const std::string& error) {
                 screen.failLoad("Create puzzle from url " + screen.urlImage +
                                 " failed with erorr: " + error);
               }));
  DownloadImageLarge(urlImageLarge);
}

// The intent names only the saved file; the picture's addresses come out of the record inside it.
// The picture is then fetched again, so a failed fetch ends the load even when the file was read
// well.
void ScreenGame::restoreJob() {
  urlSave = intent->GetStringExtra(EXTRA_URL_SAVE);
  Loger::get().i(TAG, "Load puzzle from url: " + urlSave);
  const std::vector<uint8_t> file = base::io::Storage::Get().loadData(urlSave);
  const std::shared_ptr<media::provider::save::SaveColoring> saved =
      media::provider::save::ContentPrepareSaveColoring().Content(file, int(file.size()));
  if (!saved) {
    // The file is left as it is: nothing is saved over a colouring that could not be opened.
    failLoad("Load puzzle from url " + urlSave + " failed: no colouring record in the file");
    return;
  }
  urlImage = saved->getUrlImage();
  // A record without a large address gives "", for which DownloadImageLarge fetches nothing.
  urlImageLarge = saved->getUrlImageLarge().value_or("");
  const std::span<const uint8_t> record = base::io::ColoringFile::RecordOf(file);
  // `record` is a view into `file`, which ends with this function. The bytes are copied so that
  // the callback can own them until the picture arrives.
  std::vector<uint8_t> data(record.begin(), record.end());
  engine::WeakRef<ScreenGame> self = this;
  fetchPicture(urlImage,
               onScreen(self,
                        [data = std::move(data)](ScreenGame& screen,
                                                 std::shared_ptr<engine::Texture2D> picture) {
                          screen.startRoutine(screen.RestoreColoring(std::move(picture), data));
                        }),
               onScreen(self, [](ScreenGame& screen, const std::string& error) {
                 screen.failLoad("Load puzzle from url " + screen.urlSave + " failed: picture " +
                                 screen.urlImage + ": " + error);
               }));
  DownloadImageLarge(urlImageLarge);
}

// Shows the wait dialog, computes a page from the picture, then builds the views on it. Success
// hides the dialog on the last line and failure hides it through failLoad, so a new early exit has
// to do one or the other.
engine::Routine ScreenGame::CreateColoring(std::shared_ptr<engine::Texture2D> texture2d,
                                           std::string url, std::string urlLarge) {
  if (DialogPleaseWait* dialog = dialogPleaseWait.get()) dialog->Show();
  textureColoring = texture2d;
  co_await engine::WaitForSeconds{0.5f};
  coloring = std::make_unique<Coloring>();
  coloring->SetUrlImage(std::move(url));
  coloring->SetUrlImageLarge(std::move(urlLarge));
  engine::WeakRef<ScreenGame> self = this;
  const auto progress =
      onScreen(self, [](ScreenGame& screen, float p) { screen.SetProgressLoad(p); });
  // The message is copied out of the exception, which ends with its handler. Being an optional, it
  // marks a failure even when the text is empty.
  std::optional<std::string> failure;
  try {
    co_await coloring->CreateColoring(base::Bitmap(texture2d->pixels()), 16, 24, 750, progress);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (failure) {
    // `url` was moved into the colouring above, so the message uses the member.
    failLoad("Create puzzle from url " + urlImage + " failed: " + *failure);
    co_return;
  }
  // CreateColoringViews holds the page by reference across its waits, so `coloring` must not be
  // replaced until it returns.
  co_await CreateColoringViews(texture2d, *coloring);
  if (DialogPleaseWait* dialog = dialogPleaseWait.get()) dialog->Hide();
}

engine::Routine ScreenGame::RestoreColoring(std::shared_ptr<engine::Texture2D> texture2d,
                                            std::vector<uint8_t> data) {
  if (DialogPleaseWait* dialog = dialogPleaseWait.get()) dialog->Show();
  textureColoring = texture2d;
  co_await engine::WaitForSeconds{0.5f};
  coloring = std::make_unique<Coloring>();
  storeJson = std::make_unique<base::io::StoreJson>();
  engine::WeakRef<ScreenGame> self = this;
  const auto progress =
      onScreen(self, [](ScreenGame& screen, float p) { screen.SetProgressLoad(p); });
  // A damaged or hand-made record fails here (a member out of range, no palette), and the
  // saved file stays as it is.
  std::optional<std::string> failure;
  try {
    // Each step feeds the next: the bytes fill storeJson, Restore reads storeJson into the
    // colouring, and CreateColoring then works on the restored object with the picture. This
    // overload takes no numbers, unlike the one used for a new page.
    storeJson->Input().FromByteArray(data);
    coloring->Restore(*storeJson);
    co_await coloring->CreateColoring(base::Bitmap(texture2d->pixels()), progress);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (failure) {
    failLoad("Load puzzle from url " + urlSave + " failed: " + *failure);
    co_return;
  }
  co_await CreateColoringViews(texture2d, *coloring);
  // Redrawing is off while UpdateProgress runs and back on after it; the two calls belong
  // together, or the view stays switched off. The view is looked up for each, as the reference is
  // weak.
  if (ViewColoring* view = viewColoring.get()) view->SetRedrawing(false);
  coloring->UpdateProgress();
  if (ViewColoring* view = viewColoring.get()) view->SetRedrawing(true);
  if (DialogPleaseWait* dialog = dialogPleaseWait.get()) dialog->Hide();
}

// When either view is gone the routine ends early without setting isLoad, and the caller still
// goes on to hide its dialog.
engine::Routine ScreenGame::CreateColoringViews(std::shared_ptr<engine::Texture2D> source,
                                                Coloring& page) {
  ViewColoring* view = viewColoring.get();
  if (!view) co_return;
  view->SetTextureSource(std::move(source));
  view->CreatePoligons(page);
  Loger::get().d(TAG, "CreatePoligons");
  co_await engine::WaitForSeconds{0.1f};
  // Looked up only after the wait, since a pointer taken before it could be stale by now.
  ViewColors* colors = viewColors.get();
  if (!colors) co_return;
  colors->CreateColors(page);
  engine::WeakRef<ScreenGame> self = this;
  colors->eventSelectColor.addListener(
      onScreen(self, [](ScreenGame& screen, engine::GameObject* item, ItemColor* itemColor) {
        screen.OnSelectColor(item, itemColor);
      }));
  Loger::get().d(TAG, "CreateColors");
  co_await engine::WaitForSeconds{0.1f};
  // Set last, when the page and the colours have both been built, because saveColoring takes it as
  // leave to write a file.
  isLoad = true;
}

// Uses two pictures: the page is computed from the small one, and the large one becomes the view's
// source.
engine::Routine ScreenGame::CreateColoringIcon(std::shared_ptr<engine::Texture2D> texture2dSmall,
                                               std::shared_ptr<engine::Texture2D> texture2dLarge) {
  if (DialogPleaseWait* dialog = dialogPleaseWait.get()) dialog->Show();
  textureColoring = texture2dLarge;
  // Through JPEG and back, as a downloaded picture would come.
  const engine::EncodedPicture jpeg =
      engine::PictureCodec::encodeJpeg(texture2dLarge->pixels(), 100);
  engine::DecodedPicture decoded = engine::PictureCodec::decode(jpeg.bytes);
  // If the decode fails, the large picture's own pixels are shown instead.
  auto shown = std::make_shared<engine::Texture2D>(decoded.ok() ? std::move(decoded.image)
                                                                : texture2dLarge->pixels());
  shown->setWrapMode(engine::WrapMode::Repeat);
  shown->setFilterMode(engine::FilterMode::Trilinear);
  co_await engine::WaitForSeconds{0.5f};
  coloring = std::make_unique<Coloring>();
  engine::WeakRef<ScreenGame> self = this;
  const auto progress =
      onScreen(self, [](ScreenGame& screen, float p) { screen.SetProgressLoad(p); });
  co_await coloring->CreateColoring(base::Bitmap(texture2dSmall->pixels()), 2, 24, 2700, progress);
  co_await CreateColoringViews(shown, *coloring);
  if (DialogPleaseWait* dialog = dialogPleaseWait.get()) dialog->Hide();
}

// Replaces only the view's source picture; the page is not computed again. A picture that arrives
// after the view is gone is dropped.
void ScreenGame::DownloadImageLarge(const std::string& url) {
  if (url.empty()) return;
  engine::WeakRef<ScreenGame> self = this;
  fetchPicture(url,
               onScreen(self,
                        [](ScreenGame& screen, std::shared_ptr<engine::Texture2D> picture) {
                          if (ViewColoring* view = screen.viewColoring.get())
                            view->SetTextureSource(std::move(picture));
                        }),
               [](const std::string&) {});  // filled regions show the smaller picture
}

// A missing dialog or bar makes this do nothing, so the computation that reports its progress does
// not depend on them.
void ScreenGame::SetProgressLoad(float progress) {
  DialogPleaseWait* dialog = dialogPleaseWait.get();
  if (base::component::Progress* bar = dialog ? dialog->GetProgress() : nullptr)
    bar->SetValue(progress);
}

// Logs the reason, takes down the wait dialog and tells the player with an alert whose button goes
// back. It does not stop the caller, so a routine must co_return after it.
void ScreenGame::failLoad(const std::string& why) {
  Loger::get().e(TAG, why);
  if (DialogPleaseWait* dialog = dialogPleaseWait.get()) dialog->Hide();
  engine::WeakRef<ScreenGame> self = this;
  const auto text = [](const char* table, const char* entry) {
    return base::locale::Locale::getString(table, entry);
  };
  base::support::AlertDialog* alert =
      base::support::AlertDialog::Buider(engine())
          .setTitle(text("TableStringsColoringQuorvel", "load_failed_title"))
          .setMessage(text("TableStringsColoringQuorvel", "load_failed"))
          .setPositiveButton(text("TableStringsBase", "button_back"),
                             [self] {
                               // The press comes after this function has returned, so the screen
                               // is checked again; it goes back only where CanGoBack allows.
                               if (ScreenGame* screen = self.get(); screen && screen->CanGoBack())
                                 screen->Back();
                             })
          .create();
  if (alert) alert->show();
}

}  // namespace tavo::game::coloring::quorvel::screen
