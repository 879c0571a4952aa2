#pragma once
// The gallery, the game's first screen: a strip of collections ("saved", the player's own
// colourings; "samples", the pictures that come with the game; then the photo service's
// collections of the game's account), a grid of picture cards of the open collection and page,
// and a strip of page buttons. A tap on a picture opens the colouring screen; the gallery's place
// (collection, page, three scroll positions) comes back with the way back. When the photo
// service cannot be reached, a friendly line under the strip says so and offers a retry, and a
// first start opens the samples.
#include <memory>
#include <string>
#include <vector>

#include "advt/screen_advt.hpp"
#include "app/frame/dialog.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/scroll_rect.hpp"
#include "media/provider/photo_interfaces.hpp"
#include "media/samples/sample_provider.hpp"
#include "media/save/save_coloring.hpp"
#include "media/save/save_provider.hpp"
#include "media/unsplash/unsplash.hpp"
#include "parallel/executor_pack_reordered.hpp"
#include "parallel/executor_thread.hpp"
#include "ui/button_toggle.hpp"
#include "ui/manager_object.hpp"
#include "ui/progress.hpp"

namespace tavo::game::coloring::quorvel::screen {

class DialogSettingsGDPR;

class ScreenSelect : public advt::ScreenAdvt {
 public:
  static constexpr const char* TAG = "ScreenSelect";
  static constexpr const char* EXTRA_ID_COLLECTION =
      "Org.Tavo.Game.Coloring.Quorvel.Screen.EXTRA_ID_COLLECTION";
  static constexpr const char* EXTRA_PAGE = "Org.Tavo.Game.Coloring.Quorvel.Screen.EXTRA_PAGE";
  static constexpr const char* EXTRA_SCROLL_COLLECTION =
      "Org.Tavo.Game.Coloring.Quorvel.Screen.EXTRA_SCROLL_COLLECTION";
  static constexpr const char* EXTRA_SCROLL_PAGES =
      "Org.Tavo.Game.Coloring.Quorvel.Screen.EXTRA_SCROLL_PAGES";
  static constexpr const char* EXTRA_SCROLL_COLORING =
      "Org.Tavo.Game.Coloring.Quorvel.Screen.EXTRA_SCROLL_COLORINGS";
  // The colouring screen, opened by its name, and the extras it reads.
  static constexpr const char* kScreenGame = "ScreenGame";
  static constexpr const char* EXTRA_URL_IMAGE = "EXTRA_URL_IMAGE";
  static constexpr const char* EXTRA_URL_IMAGE_LARGE = "EXTRA_URL_IMAGE_LARGE";
  static constexpr const char* EXTRA_URL_SAVE = "EXTRA_URL_SAVE";
  // The service's pictures are asked for with less saturation: calmer to colour over.
  static constexpr const char* kSaturation = "&sat=70";
  static constexpr int kMaxPageButtons = 15;

  // The gallery of the active scene, or null.
  static ScreenSelect* shown(engine::Engine& engine);

  int PER_PEGE = 20;
  std::unique_ptr<media::provider::save::SaveProvider<media::provider::save::SaveColoring>>
      providerImageSave;
  std::unique_ptr<media::provider::samples::SampleProvider> providerImageSamples;
  std::unique_ptr<media::provider::unsplash::Unsplash> providerImageUnsplash;
  std::shared_ptr<base::parallel::ExecutorPackReordered> execPackReorderedDownload;
  std::shared_ptr<base::parallel::ExecutorThread> execThreadDownload;
  std::vector<std::shared_ptr<media::provider::ICollection>> collectionsInView;
  std::string collectionId;
  int page = 1;
  float scrollCollections = 0;
  float scrollPages = 0;
  float scrollColorings = 1;

  // The scene's parts (the builder sets them). The strips and the grid are scroll areas whose
  // content holds the cards under a ManagerObject.
  std::string cardColoringTemplate = "CardColoring";
  std::string cardCollectionTemplate = "CardCollection";
  std::string cardPageTemplate = "CardPage";
  engine::WeakRef<engine::ui::ScrollRect> objectCollection;
  engine::WeakRef<engine::ui::ScrollRect> objectPages;
  engine::WeakRef<engine::ui::ScrollRect> objectColorings;
  engine::WeakRef<base::component::Progress> progress;
  engine::WeakRef<DialogSettingsGDPR> dialogSettingsGDPR;
  engine::WeakRef<base::app::Dialog> dialogDelete;
  engine::WeakRef<engine::ui::Button> buttonDelete;
  // The line under the strip that tells the photo service cannot be reached.
  engine::WeakRef<engine::GameObject> noticeOffline;
  // The line an empty "saved" page shows.
  engine::WeakRef<engine::GameObject> textEmptySaved;

  // Bound to the scene's controls.
  void ShowDialogSettings();
  void ChangeSoundState(bool on);
  void EditConsentGDPR();
  void ChangeOrientation(bool isLand);
  // The offline line's retry: asks the photo service for the collections again.
  void RetryCollections();
  // Sizes the grid's square cells to fill its width with as many columns as fit (the screen
  // turned or was resized).
  void FitGridCells();

  // What the probe tells: the strip's collection ids in order, the open page's cards, the page
  // buttons, and whether the offline line shows.
  std::vector<std::string> GetCollectionIds() const;
  int GetCountCards() const;
  int GetCountPages() const;
  bool IsOffline() const;

  void OnSaveInstanceState(base::app::Bundle& bundle) override;
  void OnRestoreInstanceState(base::app::Bundle& bundle) override;

 protected:
  void onCreate() override;
  void onResume() override;

 private:
  using Collection = std::shared_ptr<media::provider::ICollection>;
  using Collections = std::vector<Collection>;
  using Photos = std::vector<std::shared_ptr<media::provider::IPhoto>>;

  void onCollections(const Collections& collections);
  void onOnlineCollections(Collections collections);
  void onOnlineCollectionsFailed(const std::string& error);
  void writeCollectionsFile(const Collections& collections) const;
  // Opens the strip's collection whose id is `collectionId` (any letter case) at `page`, else
  // `fallback` at page 1.
  void openRestoredOr(const Collection& fallback);
  void openCollection(const Collection& collection, int atPage);
  Collection findInView(const std::string& id) const;
  void queueOnlineCollections();

  void addCollectionsToView(const Collections& collections);
  void setImages(const Photos& media);
  void addCard(const std::shared_ptr<media::provider::IPhoto>& entry);
  void openForColouring(const std::shared_ptr<media::provider::IPhoto>& entry);
  void askDelete(engine::GameObject& card, const std::string& path);
  void setPages(int countPages, int currPage, const Collection& collection);
  void loadCollectionPhotos(const Collection& collection, int atPage, int perPage);
  void loadSavePhotos(const Collection& collection, int atPage, int perPage);
  void loadSamplePhotos(const Collection& collection, int atPage, int perPage);
  void setProgressPercent(float percent);
  // The number of a new listing of the saved or the sample pictures.
  int newLocalListing();
  // The strip's current collection filled with the accent.
  void markCurrentCollection();
  int countPerPage();
  // Scrolls an area on the next turn of the main loop.
  void scrollLater(const engine::WeakRef<engine::ui::ScrollRect>& area, engine::ui::Axis axis,
                   float position);

  std::string collectionsFile;
  // Each listing's number: an answer of a listing that a later one replaced is dropped, so a
  // slow page never lands over the collection the player opened after it.
  int listing_ = 0;
};

}  // namespace tavo::game::coloring::quorvel::screen
