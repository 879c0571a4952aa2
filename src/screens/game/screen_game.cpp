/*
 * Ties the canvas, the palette and the picture dialogs to the screen's life. On creation it starts
 * at most one way of getting a page; after that, palette choices go to the canvas and painting
 * counts come back to the palette and the share button. Opening a picture dialog stores a preview
 * in it, and the save, copy and share handlers later read that stored picture. The views and
 * dialogs are held weakly, so the handlers check for them before use.
 */
#include "screens/game/screen_game.hpp"

#include <fmt/format.h>

#include "app/app.hpp"
#include "app/frame/screen_params.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "support/locale/locale.hpp"
#include "support/loger.hpp"
#include "support/swap/swap.hpp"
#include "ui/screen_orientation.hpp"
#include "ui/sound_effects.hpp"

namespace tavo::game::coloring::quorvel::screen {

using base::log::Loger;
namespace swap = base::io::swap;

base::parallel::ExecutorPack& ScreenGame::execLoadSave() {
  // Built on the first call and kept until the process ends, so the queue outlives the screen that
  // fills it.
  static const std::shared_ptr<base::parallel::ExecutorPack> pack =
      std::make_shared<base::parallel::ExecutorPack>("ExecutorPackLoadSave");
  return *pack;
}

ScreenGame* ScreenGame::current(engine::Engine& engine) {
  // The cast gives null both when there is no current screen and when it is of another class.
  return dynamic_cast<ScreenGame*>(base::app::ScreenBase::current(engine));
}

void ScreenGame::onCreate() {
  ScreenAdvt::onCreate();
  engine::WeakRef<ScreenGame> self = this;
  // A queued job may run after its screen is gone; the weak reference then turns it into a no-op.
  const auto job = [self](void (ScreenGame::*run)()) {
    return [self, run] {
      if (ScreenGame* screen = self.get()) (screen->*run)();
    };
  };
  // The order decides: a texture already set wins over the intent, and a saved colouring wins over
  // a picture. With none of them nothing is started.
  if (textureColoring) {
    startRoutine(CreateColoringIcon(textureColoring, textureColoringSmall));
  } else if (intent && intent->hasExtra(EXTRA_URL_SAVE)) {
    execLoadSave().Set(job(&ScreenGame::restoreJob)).Run();
  } else if (intent && intent->hasExtra(EXTRA_URL_IMAGE)) {
    execLoadSave().Set(job(&ScreenGame::createJob)).Run();
  }
}

void ScreenGame::onResume() {
  const bool isLand = base::app::ScreenParams::P::IsLand();
  ShowBannerFor(App::GetIdBanner(), App::GetSizeBanner(isLand), App::GetGravityBanner(isLand));
  ScreenAdvt::onResume();
}

void ScreenGame::onPause() {
  saveColoring();
  ScreenAdvt::onPause();
}

// Handles later turns only: buildSceneGame arranges the first orientation without calling this,
// and onResume picks the first banner's size and gravity.
void ScreenGame::ChangeOrientation(bool isLand) {
  ChangeBannerOrientation(App::GetIdBanner(), App::GetSizeBanner(isLand),
                          App::GetGravityBanner(isLand));
}

void ScreenGame::OnSelectColor(engine::GameObject*, ItemColor* itemColor) {
  ViewColoring* view = viewColoring.get();
  if (view && itemColor) view->SetColorCurrent(itemColor->color);
}

void ScreenGame::OnPantingChange(const base::Color& color, int32_t countPainted,
                                 int32_t countNotPanted) {
  if (ViewColors* colors = viewColors.get())
    colors->SetProgress(color, countPainted, countNotPanted);
}

void ScreenGame::OnProgressChange(int32_t progress) {
  base::ButtonBase* button = buttonSwap.get();
  if (!button) return;
  button->SetText(fmt::format("{0}%", progress));
  // 25 is the first value that enables the button. A later drop to 10 changes the label to "10%"
  // but leaves it enabled.
  if (progress > 24) button->SetEnable(true);
}

void ScreenGame::showDialog(DialogSwap* dialog) {
  ViewColoring* view = viewColoring.get();
  if (!dialog || !view) return;
  std::shared_ptr<engine::Texture2D> preview = view->GetPreview(1);
  // Shown and laid out first: the picture is fitted into the room the dialog has on the screen.
  dialog->Show();
  engine::ui::Canvas::forceUpdateCanvases(engine());
  dialog->SetImageColoring(std::move(preview));
}

void ScreenGame::ShowDialogSwap() { showDialog(dialogSwap.get()); }

void ScreenGame::ShowDialogComplete() {
  showDialog(dialogComplete.get());
  // The sound does not depend on showDialog, which may have returned early.
  if (audioClipComplete) base::audio::SoundEffects::Get(engine()).PlayOneShot(*audioClipComplete);
}

void ScreenGame::swapImage(DialogSwap* dialog, const char* titleEntry, swap::ISwap& swap) {
  // The picture is there only after showDialog has set it, so an earlier call writes nothing.
  if (!dialog || !dialog->GetImageColoring()) return;
  const std::string title = base::locale::Locale::getString("TableStringsBase", titleEntry);
  std::string text =
      base::locale::Locale::getString("TableStringsColoringQuorvel", "swap_coloring");
  try {
    // The translation is known only at run time, hence fmt::runtime. If formatting throws, the
    // assignment never happens and text keeps the raw translation.
    text = fmt::format(fmt::runtime(text), App::urlStore());
  } catch (const fmt::format_error& e) {
    // A translation with a broken placeholder: the text goes as it is.
    Loger::get().w(TAG, std::string("swap_coloring is not a format: ") + e.what());
  }
  swap.Write(title, text, "coloring", *dialog->GetImageColoring());
}

// Each handler pairs one dialog with one target, so what goes out is the picture that dialog
// holds.
void ScreenGame::DownloadImageSwap() {
  swapImage(dialogSwap.get(), "swap_download", swap::Download::Get());
}
void ScreenGame::ClipboardImageSwap() {
  swapImage(dialogSwap.get(), "swap_clipboard", swap::Clipboard::Get());
}
void ScreenGame::ShareImageSwap() { swapImage(dialogSwap.get(), "swap_share", swap::Share::Get()); }
void ScreenGame::DownloadImageComplete() {
  swapImage(dialogComplete.get(), "swap_download", swap::Download::Get());
}
void ScreenGame::ClipboardImageComplete() {
  swapImage(dialogComplete.get(), "swap_clipboard", swap::Clipboard::Get());
}
void ScreenGame::ShareImageComplete() {
  swapImage(dialogComplete.get(), "swap_share", swap::Share::Get());
}

}  // namespace tavo::game::coloring::quorvel::screen
