// The gallery's lifecycle, its collections and what it opens; the cards and page buttons are in
// screen_select_cards.cpp.
#include "screens/select/screen_select.hpp"

#include <fmt/format.h>

#include <cctype>

#include "app/app.hpp"
#include "app/frame/screen_params.hpp"
#include "audio/media_audio.hpp"
#include "io/json.hpp"
#include "io/storage.hpp"
#include "media/samples/sample_collection.hpp"
#include "media/save/content_prepare_save_coloring.hpp"
#include "media/save/save_collection.hpp"
#include "screens/select/collection_order.hpp"
#include "screens/select/dialog_settings.hpp"
#include "support/loger.hpp"

namespace tavo::game::coloring::quorvel::screen {

using base::log::Loger;
using media::provider::samples::SampleCollection;
using media::provider::save::SaveCollection;
using media::provider::unsplash::UnsplashCollection;

namespace {

bool equalsIgnoreCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  // Equal sizes make the index valid for both strings. The casts are needed because tolower is
  // undefined for a negative char, which a byte outside ASCII can be.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Sets the success callback alone; a caller that wants errors or progress fills in onError or
// onProgress before handing the listener over. T has to be named in the call, since it cannot be
// deduced from a lambda.
template <class T>
std::shared_ptr<base::listener::DownloadListener<T>> listenerOf(
    std::function<void(const T&)> onDownload) {
  auto listener = std::make_shared<base::listener::DownloadListener<T>>();
  listener->onDownload = std::move(onDownload);
  return listener;
}

}  // namespace

// Null when there is no current screen or when it is another one, so callers have to check.
ScreenSelect* ScreenSelect::shown(engine::Engine& engine) {
  return dynamic_cast<ScreenSelect*>(base::app::ScreenBase::current(engine));
}

void ScreenSelect::onCreate() {
  ScreenAdvt::onCreate();
  // Counted first because the providers of saved and online pictures take it as their page size
  // below. The samples get theirs with each listing.
  PER_PEGE = countPerPage();
  auto& storage = base::io::Storage::Get();
  providerImageSave =
      std::make_unique<media::provider::save::SaveProvider<media::provider::save::SaveColoring>>(
          base::io::Storage::Concat({storage.getPathAppFiles(), App::folderSave}), "*.jpg",
          std::make_shared<media::provider::save::ContentPrepareSaveColoring>(), nullptr);
  providerImageSave->setPerPage(PER_PEGE);
  providerImageSamples = std::make_unique<media::provider::samples::SampleProvider>();
  providerImageUnsplash =
      std::make_unique<media::provider::unsplash::Unsplash>(App::UnsplashApiKey());
  providerImageUnsplash->setPerPage(PER_PEGE);
  // Made before the thread executor, which is built on top of it, and kept as a member because
  // loadCollectionPhotos interrupts it directly.
  execPackReorderedDownload =
      std::make_shared<base::parallel::ExecutorPackReordered>("ExecutorPackReorder Host");
  execThreadDownload =
      std::make_shared<base::parallel::ExecutorThread>("Executor Host", execPackReorderedDownload);
  collectionsFile =
      base::io::Storage::Concat({storage.getPathAppCash(), App::folderPreview, "collections.json"});

  // An answer can arrive after the screen is gone, hence the weak reference. Saves and samples
  // share one listener; onCollections tells them apart by type.
  engine::WeakRef<ScreenSelect> self = this;
  auto listener = listenerOf<Collections>([self](const Collections& collections) {
    if (ScreenSelect* screen = self.get()) screen->onCollections(collections);
  });
  // In this order: "saved" first, then "samples", then the service's collections.
  providerImageSave->getCollections("", *execThreadDownload, listener);
  providerImageSamples->getCollections(*execThreadDownload, listener);
  queueOnlineCollections();

  ConsentAsk();
}

// Used at the start and again by a retry. It has its own listener because a failure here must
// raise the offline line, which does not apply to the two local sources.
void ScreenSelect::queueOnlineCollections() {
  engine::WeakRef<ScreenSelect> self = this;
  auto listener = listenerOf<Collections>([self](const Collections& collections) {
    if (ScreenSelect* screen = self.get()) screen->onCollections(collections);
  });
  listener->onError = [self](const std::string& error) {
    if (ScreenSelect* screen = self.get()) screen->onOnlineCollectionsFailed(error);
  };
  providerImageUnsplash->getCollections(App::UnsplashUserName, *execThreadDownload, listener);
}

// Asks the service alone: the saved and sample collections are already in the strip and would be
// added a second time. The line is hidden at once and comes back if the request fails again.
void ScreenSelect::RetryCollections() {
  if (engine::GameObject* notice = noticeOffline.get()) notice->setActive(false);
  queueOnlineCollections();
}

// The first element decides for the whole batch, so a provider must not mix kinds in one answer.
// An empty batch or a null first element ends here, which lets onOnlineCollections call front()
// without a check.
void ScreenSelect::onCollections(const Collections& collections) {
  if (collections.empty() || !collections.front()) return;
  const Collection& first = collections.front();
  if (dynamic_cast<SaveCollection*>(first.get()) || dynamic_cast<SampleCollection*>(first.get()))
    addCollectionsToView(collections);
  else
    onOnlineCollections(collections);
}

// Takes a copy because it sorts it. The file is written before the sort and so keeps the service's
// order, while the fallback to open is the first one after the sort. The strip is filled before
// opening, since the restored collection is looked up there.
void ScreenSelect::onOnlineCollections(Collections collections) {
  Loger::get().d(TAG, fmt::format("collection count {0}", collections.size()));
  writeCollectionsFile(collections);
  sortCollectionsByOrder(collections);
  if (engine::GameObject* notice = noticeOffline.get()) notice->setActive(false);
  addCollectionsToView(collections);
  openRestoredOr(collections.front());
}

void ScreenSelect::onOnlineCollectionsFailed(const std::string& error) {
  Loger::get().w(TAG, "The photo service cannot be reached: " + error);
  if (engine::GameObject* notice = noticeOffline.get()) notice->setActive(true);
  // Nothing opened yet (a first start offline): the restored collection if it is here, else the
  // pictures that come with the game.
  if (listing_ == 0) openRestoredOr(findInView(SampleCollection::Id));
}

// Keeps the service's collections and skips what does not cast to that type, so the file never
// holds saves or samples.
void ScreenSelect::writeCollectionsFile(const Collections& collections) const {
  std::vector<std::shared_ptr<UnsplashCollection>> online;
  for (const Collection& collection : collections)
    if (auto typed = std::dynamic_pointer_cast<UnsplashCollection>(collection))
      online.push_back(typed);
  base::io::Storage::Get().saveString(base::io::Json::Get().serialize(online), collectionsFile);
}

ScreenSelect::Collection ScreenSelect::findInView(const std::string& id) const {
  for (const Collection& collection : collectionsInView)
    if (equalsIgnoreCase(collection->getId(), id)) return collection;
  return nullptr;
}

// collectionId is the restored id or that of the last collection opened. After a first start
// offline it is the samples' id, so a successful retry reopens the samples instead of jumping to
// an online collection. The stored page applies to that collection; a fallback starts at page 1.
void ScreenSelect::openRestoredOr(const Collection& fallback) {
  if (Collection restored = findInView(collectionId))
    openCollection(restored, page);
  else if (fallback)
    openCollection(fallback, 1);
}

// Anything that is neither a save nor a sample is treated as online. The collection must not be
// null, because the loaders read it; openRestoredOr checks before calling.
void ScreenSelect::openCollection(const Collection& collection, int atPage) {
  if (dynamic_cast<SaveCollection*>(collection.get()))
    loadSavePhotos(collection, atPage, PER_PEGE);
  else if (dynamic_cast<SampleCollection*>(collection.get()))
    loadSamplePhotos(collection, atPage, PER_PEGE);
  else
    loadCollectionPhotos(collection, atPage, PER_PEGE);
}

void ScreenSelect::loadCollectionPhotos(const Collection& collection, int atPage, int perPage) {
  execPackReorderedDownload->Interrupt();  // a request already sent still answers
  collectionId = collection->getId();
  markCurrentCollection();
  // The number marks this request as the current one. Open one collection as listing 1 and another
  // as listing 2: a late answer to the first still carries 1, no longer matches listing_ and is
  // dropped.
  const int listing = ++listing_;
  engine::WeakRef<ScreenSelect> self = this;
  auto listener = listenerOf<media::provider::unsplash::Photos>(
      [self, listing, collection, atPage,
       perPage](const media::provider::unsplash::Photos& photos) {
        ScreenSelect* screen = self.get();
        if (!screen || listing != screen->listing_) return;
        Photos media;
        // Each photo is tagged with its collection's title before it is shown, as the listener is
        // where both are at hand.
        for (const auto& photo : photos) {
          photo->setTags({media::provider::unsplash::UnsplashTag(collection->getTitle())});
          media.push_back(photo);
        }
        screen->setImages(media);
        // Division rounded up: 45 photos at 20 a page give (45 + 19) / 20 = 3 pages, 40 give 2 and
        // none gives 0. perPage must not be zero.
        const int total = collection->getTotalPhotos();
        screen->setPages((total + perPage - 1) / perPage, atPage, collection);
      });
  // The same check as for the answer, so a replaced download cannot move the bar of the new one.
  listener->onProgress = [self, listing](float percent) {
    if (ScreenSelect* screen = self.get(); screen && listing == screen->listing_)
      screen->setProgressPercent(percent);
  };
  providerImageUnsplash->getCollectionPhotos(collection->getId(), atPage, perPage,
                                             *execThreadDownload, listener);
}

void ScreenSelect::loadSavePhotos(const Collection& collection, int atPage, int perPage) {
  collectionId = SaveCollection::Id;
  markCurrentCollection();
  // Taking a new number also shuts out an online page still on its way, as this load does not
  // interrupt the executor.
  const int listing = newLocalListing();
  engine::WeakRef<ScreenSelect> self = this;
  using Entries = media::provider::save::SaveProvider<media::provider::save::SaveColoring>::Entries;
  auto listener =
      listenerOf<Entries>([self, listing, collection, atPage, perPage](const Entries& entries) {
        ScreenSelect* screen = self.get();
        if (!screen || listing != screen->listing_) return;
        // The entries are copied into a list of the general photo type, which setImages takes for
        // all three sources.
        screen->setImages(Photos(entries.begin(), entries.end()));
        // The total counted when the collection was listed.
        const int total = collection->getTotalPhotos();
        screen->setPages((total + perPage - 1) / perPage, atPage, collection);
      });
  providerImageSave->getCollectionPhotos("", atPage, perPage, *execThreadDownload, listener);
}

void ScreenSelect::loadSamplePhotos(const Collection& collection, int atPage, int perPage) {
  collectionId = SampleCollection::Id;
  markCurrentCollection();
  const int listing = newLocalListing();
  engine::WeakRef<ScreenSelect> self = this;
  // The listener holds the collection by shared pointer, so its total can still be read when the
  // answer comes.
  auto listener =
      listenerOf<Photos>([self, listing, collection, atPage, perPage](const Photos& photos) {
        ScreenSelect* screen = self.get();
        if (!screen || listing != screen->listing_) return;
        screen->setImages(photos);
        const int total = collection->getTotalPhotos();
        screen->setPages((total + perPage - 1) / perPage, atPage, collection);
      });
  providerImageSamples->getCollectionPhotos(atPage, perPage, *execThreadDownload, listener);
}

// Once listing_ has moved on, the old download's progress calls are ignored, so none of them would
// hide its bar any more.
int ScreenSelect::newLocalListing() {
  // A listing from the disk shows no progress: the bar of a page it replaces goes.
  if (base::component::Progress* bar = progress.get()) bar->Hide();
  return ++listing_;
}

void ScreenSelect::setProgressPercent(float percent) {
  base::component::Progress* bar = progress.get();
  if (!bar) return;
  // 0 leaves the visibility as it is, 0.4 shows the bar, and 1 shows and hides it within the same
  // call, so a finished download ends hidden.
  if (percent > 0) bar->SetVisible(true);
  if (percent >= 1) bar->SetVisible(false);
  bar->SetValue(percent);
}

void ScreenSelect::OnSaveInstanceState(base::app::Bundle& bundle) {
  ScreenAdvt::OnSaveInstanceState(bundle);
  // A missing scroll area yields the start position: 0 at the left for the strips, 1 at the top
  // for the grid. OnRestoreInstanceState uses the same defaults.
  const auto position = [](const engine::WeakRef<engine::ui::ScrollRect>& area,
                           engine::ui::Axis axis, float otherwise) {
    engine::ui::ScrollRect* scroll = area.get();
    return scroll ? scroll->normalizedPosition(axis) : otherwise;
  };
  scrollCollections = position(objectCollection, engine::ui::Axis::Horizontal, 0);
  scrollPages = position(objectPages, engine::ui::Axis::Horizontal, 0);
  scrollColorings = position(objectColorings, engine::ui::Axis::Vertical, 1);
  bundle.PutExtra(EXTRA_ID_COLLECTION, collectionId);
  bundle.PutExtra(EXTRA_PAGE, int32_t(page));
  bundle.PutExtra(EXTRA_SCROLL_COLLECTION, scrollCollections);
  bundle.PutExtra(EXTRA_SCROLL_PAGES, scrollPages);
  bundle.PutExtra(EXTRA_SCROLL_COLORING, scrollColorings);
}

// Fills the fields and opens nothing. The collection is opened by openRestoredOr once the lists
// arrive, so the fields must be set before then.
void ScreenSelect::OnRestoreInstanceState(base::app::Bundle& bundle) {
  ScreenAdvt::OnRestoreInstanceState(bundle);
  collectionId = bundle.GetStringExtra(EXTRA_ID_COLLECTION);
  page = bundle.GetIntExtra(EXTRA_PAGE, 1);
  scrollCollections = bundle.GetFloatExtra(EXTRA_SCROLL_COLLECTION, 0);
  scrollPages = bundle.GetFloatExtra(EXTRA_SCROLL_PAGES, 0);
  scrollColorings = bundle.GetFloatExtra(EXTRA_SCROLL_COLORING, 1);
}

void ScreenSelect::onResume() {
  // Size and gravity of the banner depend on the orientation, so ChangeOrientation passes them
  // again when the device turns.
  const bool isLand = base::app::ScreenParams::P::IsLand();
  ShowBannerFor(App::GetIdBanner(), App::GetSizeBanner(isLand), App::GetGravityBanner(isLand));
  ScreenAdvt::onResume();
  ShowInterstitialLater(App::GetIdInterstitial());
}

void ScreenSelect::ChangeOrientation(bool isLand) {
  ChangeBannerOrientation(App::GetIdBanner(), App::GetSizeBanner(isLand),
                          App::GetGravityBanner(isLand));
}

void ScreenSelect::ShowDialogSettings() {
  if (DialogSettingsGDPR* dialog = dialogSettingsGDPR.get()) dialog->Show();
}

void ScreenSelect::ChangeSoundState(bool on) { base::audio::MediaAudio::SetSoundState(on); }

void ScreenSelect::EditConsentGDPR() { ConsentEdit(); }

std::vector<std::string> ScreenSelect::GetCollectionIds() const {
  std::vector<std::string> ids;
  for (const Collection& collection : collectionsInView) ids.push_back(collection->getId());
  return ids;
}

// The visible line is itself the state, with no separate flag to keep in step. Without a line the
// answer is false.
bool ScreenSelect::IsOffline() const {
  const engine::GameObject* notice = noticeOffline.get();
  return notice && notice->activeSelf();
}

}  // namespace tavo::game::coloring::quorvel::screen
