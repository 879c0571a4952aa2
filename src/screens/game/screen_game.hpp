#pragma once
// The colouring screen (scene "SceneGame"). The gallery opens it with an intent that names a
// saved colouring (EXTRA_URL_SAVE) or a picture (EXTRA_URL_IMAGE, with EXTRA_URL_IMAGE_LARGE for
// a larger version of it). The screen fetches the picture, converts it into a page (or restores
// the saved page with its fills), builds the canvas and the palette bar, shows the overall
// progress on its share button, saves the colouring whenever it is paused and offers the picture
// for sharing, saving and copying once more than 24 % is filled.
//
// Loads and saves are jobs of one process-wide queue (execLoadSave), run on the main thread one
// at a time. A save job carries the bytes it writes: a screen that goes away right after pausing
// still gets its colouring onto the disk.
#include <memory>
#include <string>

#include "advt/screen_advt.hpp"
#include "canvas/view_coloring.hpp"
#include "canvas/view_colors.hpp"
#include "coloring/coloring.hpp"
#include "engine/render/texture_2d.hpp"
#include "io/store_json.hpp"
#include "parallel/executor_pack.hpp"
#include "screens/game/dialog_please_wait.hpp"
#include "screens/game/dialog_swap.hpp"
#include "support/swap/swap.hpp"
#include "ui/button_base.hpp"

namespace tavo::game::coloring::quorvel::screen {

class ScreenGame : public tavo::advt::ScreenAdvt {
 public:
  static constexpr const char* EXTRA_URL_SAVE = "EXTRA_URL_SAVE";
  static constexpr const char* EXTRA_URL_IMAGE = "EXTRA_URL_IMAGE";
  static constexpr const char* EXTRA_URL_IMAGE_LARGE = "EXTRA_URL_IMAGE_LARGE";
  // The screen's log lines go out under the screens' common tag.
  static constexpr const char* TAG = "ScreenBase";

  // "ExecutorPackLoadSave": the loads and saves of every colouring screen of the process.
  static base::parallel::ExecutorPack& execLoadSave();

  // The colouring screen of the active scene, or null.
  static ScreenGame* current(engine::Engine& engine);

  // The scene's controls and events (bound in the scene, see scene_game.cpp).
  void OnSelectColor(engine::GameObject* gameObject, ItemColor* itemColor);
  void OnPantingChange(const base::Color& color, int32_t countPainted, int32_t countNotPanted);
  // The share button shows "{0}%" and is enabled for good past 24 %.
  void OnProgressChange(int32_t progress);
  void ShowDialogSwap();
  void ShowDialogComplete();
  void DownloadImageSwap();
  void ClipboardImageSwap();
  void ShareImageSwap();
  void DownloadImageComplete();
  void ClipboardImageComplete();
  void ShareImageComplete();
  void ChangeOrientation(bool isLand);

  // A save job is queued and not yet written: quitting waits for it.
  bool IsSaving() const override { return savesPending_ > 0; }
  // The page once its views exist, else null.
  Coloring* GetColoring() const { return isLoad ? coloring.get() : nullptr; }

  std::shared_ptr<engine::Texture2D> textureColoring;
  std::shared_ptr<engine::Texture2D> textureColoringSmall;
  engine::WeakRef<ViewColoring> viewColoring;
  engine::WeakRef<ViewColors> viewColors;
  engine::WeakRef<DialogPleaseWait> dialogPleaseWait;
  engine::WeakRef<DialogSwap> dialogSwap;
  engine::WeakRef<DialogSwap> dialogComplete;
  engine::WeakRef<base::ButtonBase> buttonSwap;
  std::optional<base::audio::AudioClip> audioClipComplete;
  std::unique_ptr<Coloring> coloring;
  bool isLoad = false;
  std::unique_ptr<base::io::StoreJson> storeJson;
  std::string urlSave;
  std::string urlImage;
  std::string urlImageLarge;

 protected:
  void onCreate() override;
  void onResume() override;
  void onPause() override;

 private:
  // The jobs of execLoadSave and what they start (screen_game_load.cpp).
  void createJob();
  void restoreJob();
  engine::Routine CreateColoring(std::shared_ptr<engine::Texture2D> texture2d, std::string urlImage,
                                 std::string urlImageLarge);
  engine::Routine RestoreColoring(std::shared_ptr<engine::Texture2D> texture2d,
                                  std::vector<uint8_t> data);
  engine::Routine CreateColoringViews(std::shared_ptr<engine::Texture2D> source, Coloring& page);
  engine::Routine CreateColoringIcon(std::shared_ptr<engine::Texture2D> texture2dSmall,
                                     std::shared_ptr<engine::Texture2D> texture2dLarge);
  void DownloadImageLarge(const std::string& url);
  void SetProgressLoad(float progress);
  // The page could not be made: the reason in the log, the player told, nothing saved.
  void failLoad(const std::string& why);

  // Saving (screen_game_save.cpp).
  void saveColoring();
  void setUrls();

  void showDialog(DialogSwap* dialog);
  void swapImage(DialogSwap* dialog, const char* titleEntry, base::io::swap::ISwap& swap);

  int savesPending_ = 0;
};

}  // namespace tavo::game::coloring::quorvel::screen
