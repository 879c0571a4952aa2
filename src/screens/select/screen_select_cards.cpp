// The gallery's cards: the collections of the strip, the pictures of the grid with what a tap on
// one opens, the delete dialog of a saved colouring, and the page buttons.
#include <algorithm>
#include <any>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/json/base64.hpp"
#include "engine/render/texture_2d.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/templates.hpp"
#include "engine/ui/theme.hpp"
#include "io/storage.hpp"
#include "media/download/picture_address.hpp"
#include "media/samples/sample_collection.hpp"
#include "media/save/save_collection.hpp"
#include "media/unsplash/unsplash_image.hpp"
#include "screens/select/card_coloring.hpp"
#include "screens/select/screen_select.hpp"
#include "ui/image_load.hpp"
#include "ui/layout_grid.hpp"

namespace tavo::game::coloring::quorvel::screen {

using base::component::ImageLoad;
using base::component::ManagerObject;
using base::component::Picture;
using media::provider::IPhoto;
using media::provider::samples::SampleCollection;
using media::provider::save::SaveCollection;
using media::provider::save::SaveColoring;
using media::provider::unsplash::UnsplashImage;

namespace theme = engine::ui::theme;

namespace {

// The narrowest a card of the grid gets before a column goes.
constexpr float kMinCell = theme::dp(96);

// "#a67f59" as a colour; white for anything else.
engine::Color htmlColor(const std::string& html) {
  unsigned rgb = 0;
  if (html.size() != 7 || html[0] != '#' || std::sscanf(html.c_str() + 1, "%6x", &rgb) != 1)
    return engine::Color::white();
  // Each byte of the parsed number becomes a channel from 0 to 1: "#a67f59" gives 166/255, 127/255
  // and 89/255, about 0.65, 0.50 and 0.35, fully opaque.
  return engine::Color{float((rgb >> 16) & 255) / 255, float((rgb >> 8) & 255) / 255,
                       float(rgb & 255) / 255, 1};
}

// The manager sits on the same object as the scroll area. Null when the area is gone or has no
// manager, so callers must check before they touch a list.
ManagerObject* managerOf(const engine::WeakRef<engine::ui::ScrollRect>& area) {
  engine::ui::ScrollRect* scroll = area.get();
  return scroll ? scroll->gameObject().getComponent<ManagerObject>() : nullptr;
}

// A new card from the template, last in the area's list.
engine::GameObject* makeCard(engine::Engine& engine, const std::string& templateName,
                             const engine::WeakRef<engine::ui::ScrollRect>& area) {
  ManagerObject* manager = managerOf(area);
  engine::GameObject* list = manager ? manager->layoutGroup.get() : nullptr;
  if (!list) return nullptr;
  engine::GameObject* made = engine::ui::Templates::of(engine).instantiate(templateName, list);
  // Instantiating only puts the card under the list. Adding it to the manager is what makes it
  // count in GetCountObject and gives it the index that the strip and the page buttons are looked
  // up by.
  if (made) manager->Add(*made);
  return made;
}

// The picture becomes the card's; its ring follows the download and goes when it shows.
void loadPicture(ImageLoad& imageLoad, const std::string& address) {
  imageLoad.SetDownloader(media::provider::makePictureDownloader(address));
  // The download can outlast the card, since a new listing clears the grid, so both callbacks hold
  // the image weakly and do nothing once it is gone.
  engine::WeakRef<ImageLoad> target = &imageLoad;
  auto listener = std::make_shared<base::listener::DownloadListener<Picture>>();
  listener->onDownload = [target](const Picture& picture) {
    ImageLoad* shown = target.get();
    if (!shown || !picture) return;
    auto texture = std::make_shared<engine::Texture2D>(*picture);
    texture->setFilterMode(engine::FilterMode::Trilinear);
    shown->SetTexture(std::move(texture));
  };
  listener->onProgress = [target](float fraction) {
    if (ImageLoad* shown = target.get(); shown && shown->GetProgress())
      shown->GetProgress()->SetValue(fraction);
  };
  imageLoad.Load(listener);
}

// The share of a saved colouring's regions that are filled: its record's fill bits ("progress",
// Base64, region i at bit 7 - i % 8 of byte i / 8) over its "countGroup". 0 for a record
// without them.
float filledFraction(const SaveColoring& record) {
  const auto progress = record.find("progress");
  const auto count = record.find("countGroup");
  if (progress == record.end() || count == record.end() || !progress->second.isString() ||
      !count->second.isNumber())
    return 0;
  // A missing, undecodable or non-positive value ends in 0 before the division below, so the
  // fraction never divides by zero.
  const int regions = std::atoi(count->second.text().c_str());
  const auto bits = engine::json::decodeBase64(progress->second.text());
  if (!bits || regions <= 0) return 0;
  int filled = 0;
  // The loop stops at the region count or at the end of the bytes, whichever comes first, and
  // regions past the bytes count as unfilled. With a count of 10 and the bytes FF 80, nine bits
  // are set among the first ten, which gives 0.9; with FF alone it gives 0.8.
  for (int i = 0; i < regions && size_t(i / 8) < bits->size(); ++i)
    filled += ((*bits)[size_t(i / 8)] >> (7 - i % 8)) & 1;
  return float(filled) / float(regions);
}

std::string fileAddress(const std::string& path) {
  return media::provider::isFileAddress(path) ? path : "file://" + path;
}

// The left and right edges of a rectangle, in world units.
std::pair<float, float> edgesOf(const engine::ui::RectTransform& rect) {
  const auto corners = rect.worldCorners();
  return {corners[0].x, corners[2].x};
}

// On the next turn of the main loop (after a position set before it), scrolls the strip the
// least that shows the card whole, a spacing beside it.
void revealLater(base::support::Handler& handler,
                 const engine::WeakRef<engine::ui::ScrollRect>& area, engine::GameObject& card) {
  engine::WeakRef<engine::GameObject> target = &card;
  handler.post([area, target] {
    engine::ui::ScrollRect* scroll = area.get();
    engine::GameObject* shown = target.get();
    engine::ui::RectTransform* content = scroll ? scroll->content.get() : nullptr;
    const auto* view =
        scroll ? scroll->gameObject().getComponent<engine::ui::RectTransform>() : nullptr;
    const auto* rect = shown ? shown->getComponent<engine::ui::RectTransform>() : nullptr;
    if (!content || !view || !rect) return;
    // A card added in this same turn has no final place yet, so the layout is brought up to date
    // before any edge is measured.
    engine::ui::Canvas::forceUpdateCanvases(scroll->engine());
    const auto [viewLeft, viewRight] = edgesOf(*view);
    const auto [contentLeft, contentRight] = edgesOf(*content);
    // How far the content can travel, in world units. The normalized position runs from 0 to 1
    // over this distance, so content that fits in the view leaves nothing to scroll and would make
    // the division below meaningless.
    const float room = (contentRight - contentLeft) - (viewRight - viewLeft);
    if (room <= 0 || view->size().x <= 0) return;
    // The spacing is in the view's own units and the edges are in world units; the view's width in
    // both gives the scale between them.
    const float margin = theme::kSpace2 * (viewRight - viewLeft) / view->size().x;
    const auto [left, right] = edgesOf(*rect);
    // Take a view from 0 to 100, a margin of 5 and content 300 wide, so room is 200. A card from
    // 90 to 120 gives a shift of 25 and moves the position by 0.125; a card from -10 to 20 gives
    // -15 and moves it by -0.075. The left edge is tested first, so it wins for a card too wide to
    // fit.
    const float shift = left - margin < viewLeft     ? left - margin - viewLeft
                        : right + margin > viewRight ? right + margin - viewRight
                                                     : 0.0f;
    if (shift == 0) return;
    const float position = scroll->normalizedPosition(engine::ui::Axis::Horizontal);
    // The shift is relative to the present scroll, so it is added to the current position. The
    // clamp matters for the first and last cards, where the margin would reach past the end of the
    // content.
    scroll->setNormalizedPosition(engine::ui::Axis::Horizontal,
                                  std::clamp(position + shift / room, 0.0f, 1.0f));
  });
}

}  // namespace

void ScreenSelect::addCollectionsToView(const Collections& collections) {
  for (const Collection& collection : collections) {
    // Chips are matched to collections by index in markCurrentCollection, so this list and the
    // strip have to grow in the same order.
    collectionsInView.push_back(collection);
    engine::GameObject* made = makeCard(engine(), cardCollectionTemplate, objectCollection);
    CardColoring* card = made ? made->getComponent<CardColoring>() : nullptr;
    if (!card) continue;
    card->SetPhoto(std::dynamic_pointer_cast<IPhoto>(collection));
    // A chip always names its collection; one without a cover shows no picture.
    card->SetCollectionLabel(collection->getTitle());
    std::shared_ptr<IPhoto> cover = collection->getCover();
    if (engine::GameObject* picture = made->find("Picture")) picture->setActive(cover != nullptr);
    if (cover && card->GetImageLoad()) {
      const bool saved = dynamic_cast<SaveCollection*>(collection.get()) != nullptr;
      const bool samples = dynamic_cast<SampleCollection*>(collection.get()) != nullptr;
      // The kind of collection decides the cover's address: a saved one may be a bare path, a
      // sample is used as given, and only the service's address takes the saturation parameter.
      loadPicture(*card->GetImageLoad(), saved     ? fileAddress(cover->getPreviewURL())
                                         : samples ? cover->getMediumURL()
                                                   : cover->getMediumURL() + kSaturation);
    }
    engine::WeakRef<ScreenSelect> self = this;
    card->SetImageClickListener([self, collection] {
      if (ScreenSelect* screen = self.get()) screen->openCollection(collection, 1);
    });
  }
  scrollLater(objectCollection, engine::ui::Axis::Horizontal, scrollCollections);
  markCurrentCollection();  // after the restored position, which it may move to show the chip
  // "saved" and "samples" come first: the restored position is used up only once the service's
  // collections, which make the strip long enough for it, are in.
  const bool online = !collections.empty() &&
                      !dynamic_cast<SaveCollection*>(collections.front().get()) &&
                      !dynamic_cast<SampleCollection*>(collections.front().get());
  // scrollLater has already taken the position by value, so clearing it here does not disturb the
  // scroll that is waiting; it only keeps later additions from repeating it.
  if (online) scrollCollections = 0;
}

// Recolours every chip rather than just the new one, so the previously current chip loses its
// accent in the same pass. Ids are compared exactly, letter case included.
void ScreenSelect::markCurrentCollection() {
  ManagerObject* manager = managerOf(objectCollection);
  if (!manager) return;
  for (int i = 0; i < manager->GetCountObject(); ++i) {
    engine::GameObject* object = manager->GetObjectAt(i);
    if (!object || i >= int(collectionsInView.size())) continue;
    const bool current = collectionsInView[size_t(i)]->getId() == collectionId;
    if (auto* chip = object->getComponent<engine::ui::Image>())
      chip->setColor(current ? theme::kAccent : theme::kSurfaceMuted);
    if (auto* label = object->getComponentInChildren<engine::ui::Text>(true))
      label->setColor(current ? theme::kOnAccent : theme::kTextPrimary);
    if (current) revealLater(*mHandler, objectCollection, *object);
  }
}

// Replaces the whole grid with one page of pictures. Null entries are skipped, and an empty page
// shows its line only when the open collection is the saved one.
void ScreenSelect::setImages(const Photos& media) {
  if (ManagerObject* grid = managerOf(objectColorings)) grid->Clear();
  for (const auto& entry : media)
    if (entry) addCard(entry);
  if (engine::GameObject* empty = textEmptySaved.get())
    empty->setActive(media.empty() && collectionId == SaveCollection::Id);
  // The first picture's type stands for the whole page. Only the service's pictures use the
  // restored scroll position; saved and sample pages begin at 1, the field's own default.
  const bool online = !media.empty() && dynamic_cast<UnsplashImage*>(media.front().get());
  scrollLater(objectColorings, engine::ui::Axis::Vertical, online ? scrollColorings : 1.0f);
  // The restored position serves one listing. Without this reset, the next collection opened would
  // start where the earlier one had been scrolled to.
  scrollColorings = 1;
}

void ScreenSelect::addCard(const std::shared_ptr<IPhoto>& entry) {
  engine::GameObject* made = makeCard(engine(), cardColoringTemplate, objectColorings);
  CardColoring* card = made ? made->getComponent<CardColoring>() : nullptr;
  ImageLoad* imageLoad = card ? card->GetImageLoad() : nullptr;
  if (!imageLoad) return;
  card->SetPhoto(entry);
  // The photo's own colour is set before the load starts, so the card has it while the picture is
  // still on its way.
  imageLoad->SetColor(htmlColor(entry->getColor()));
  if (dynamic_cast<UnsplashImage*>(entry.get())) {
    loadPicture(*imageLoad, entry->getMediumURL() + kSaturation);
    card->SetHostLabel(providerImageUnsplash->getHostName());
    card->SetAuthorLabel(entry->getUserName());
  } else if (auto* saved = dynamic_cast<SaveColoring*>(entry.get())) {
    const std::string path = entry->getPreviewURL();
    loadPicture(*imageLoad, fileAddress(path));
    card->SetFilled(filledFraction(*saved));
    engine::WeakRef<ScreenSelect> self = this;
    engine::WeakRef<engine::GameObject> cardObject = made;
    card->SetButtonRecycleListener([self, cardObject, path] {
      ScreenSelect* screen = self.get();
      engine::GameObject* object = cardObject.get();
      if (screen && object) screen->askDelete(*object, path);
    });
  } else {
    loadPicture(*imageLoad, entry->getMediumURL());
  }
  engine::WeakRef<ScreenSelect> self = this;
  // The listener shares ownership of the entry, so the picture stays usable for as long as the
  // card can be tapped, whatever becomes of the list it came from.
  card->SetImageClickListener([self, entry] {
    if (ScreenSelect* screen = self.get()) screen->openForColouring(entry);
  });
}

// Starts the colouring screen with extras that depend on the entry's type: a saved colouring
// passes only its own address, while other pictures pass two sizes, 640 and 1280.
void ScreenSelect::openForColouring(const std::shared_ptr<IPhoto>& entry) {
  auto intent = std::make_shared<base::app::Intent>(base::app::ScreenClass::named(kScreenGame));
  if (auto* saved = dynamic_cast<SaveColoring*>(entry.get())) {
    intent->PutExtra(EXTRA_URL_SAVE, saved->GetUrlColoring());
  } else if (auto* online = dynamic_cast<UnsplashImage*>(entry.get())) {
    intent->PutExtra(EXTRA_URL_IMAGE, entry->getCustomImageURL(640) + kSaturation);
    intent->PutExtra(EXTRA_URL_IMAGE_LARGE, entry->getCustomImageURL(1280) + kSaturation);
    // Unsplash asks applications to report the use of a photo through its download location, so
    // this goes with opening the picture and not with showing its card.
    providerImageUnsplash->triggerDownload(online->getLinks().download_location);
  } else {
    // A bundled picture: file:// addresses, which the colouring screen downloads like any other.
    intent->PutExtra(EXTRA_URL_IMAGE, entry->getCustomImageURL(640));
    intent->PutExtra(EXTRA_URL_IMAGE_LARGE, entry->getCustomImageURL(1280));
  }
  StartScreen(std::move(intent));
}

void ScreenSelect::askDelete(engine::GameObject& card, const std::string& path) {
  base::app::Dialog* dialog = dialogDelete.get();
  engine::ui::Button* button = buttonDelete.get();
  if (!dialog || !button) return;
  // One dialog and one button serve all the cards. If the old listener stayed, asking about card
  // A, dismissing the dialog and then confirming for card B would delete both files.
  button->onClick.removeAllListeners();
  engine::WeakRef<ScreenSelect> self = this;
  engine::WeakRef<engine::GameObject> cardObject = &card;
  button->onClick.addListener([self, cardObject, path] {
    ScreenSelect* screen = self.get();
    if (!screen) return;
    base::io::Storage::Get().DelFile(path);
    // The file is deleted whether or not the card still exists; a page change while the dialog is
    // open leaves only the grid step without work.
    if (engine::GameObject* object = cardObject.get())
      if (ManagerObject* grid = managerOf(screen->objectColorings)) grid->Remove(*object);
    if (base::app::Dialog* shown = screen->dialogDelete.get()) shown->Hide();
  });
  dialog->Show();
}

void ScreenSelect::setPages(int countPages, int currPage, const Collection& collection) {
  countPages = std::min(countPages, kMaxPageButtons);
  // Set before the strip is looked up, so the current page is right even when there are no buttons
  // to show it.
  page = currPage;
  ManagerObject* manager = managerOf(objectPages);
  engine::GameObject* strip = manager ? manager->layoutGroup.get() : nullptr;
  auto* group = strip ? strip->getComponent<base::ButtonToggleSwitch>() : nullptr;
  if (!group) return;
  // Buttons are reused between listings and only the missing ones are made: going from 5 pages to
  // 8 adds 6, 7 and 8.
  for (int number = manager->GetCountObject() + 1; number <= countPages; ++number) {
    engine::GameObject* made = makeCard(engine(), cardPageTemplate, objectPages);
    auto* button = made ? made->getComponent<base::ButtonToggle>() : nullptr;
    if (!button) continue;
    button->SetText(std::to_string(number));
    if (auto* element = made->getComponent<base::component::ManagerObjectElement>())
      element->setObject(number);
    button->SetRadioSwitch(group);
  }
  // Runs from the last button down, so a removal does not shift the indexes still to visit: going
  // from 8 pages to 5 removes indexes 7, 6 and 5.
  for (int i = manager->GetCountObject() - 1; i >= countPages; --i) {
    engine::GameObject* surplus = manager->GetObjectAt(i);
    if (!surplus) continue;
    // The button leaves its radio group before it is removed, so the group is not left with a
    // button that is no longer in the strip.
    if (auto* button = surplus->getComponent<base::ButtonToggle>()) button->SetRadioSwitch(nullptr);
    manager->RemoveAt(i);
  }
  engine::WeakRef<ScreenSelect> self = this;
  // Reused buttons get new listeners too, because each listener holds its collection; a kept
  // button would otherwise open a page of the collection shown before.
  for (int i = 0; i < countPages; ++i) {
    engine::GameObject* object = manager->GetObjectAt(i);
    auto* button = object ? object->getComponent<base::ButtonToggle>() : nullptr;
    if (!button) continue;
    const int number = i + 1;
    engine::WeakRef<base::ButtonToggle> weakButton = button;
    button->SetOnTouchListener([self, weakButton, number, collection](bool on) {
      ScreenSelect* screen = self.get();
      base::ButtonToggle* pressed = weakButton.get();
      // A button that is being switched off also reports here. Only the one switched on may open a
      // page.
      if (!screen || !pressed || !on) return;
      if (base::ButtonToggleSwitch* own = pressed->toggleSwitch.get()) own->OnSwitch(*pressed);
      screen->openCollection(collection, number);
    });
  }
  // The group counts from 0 and pages from 1, so page 3 selects index 2. This comes after the
  // strip has its final number of buttons.
  group->OnSwitch(currPage - 1);
  scrollLater(objectPages, engine::ui::Axis::Horizontal, scrollPages);
  scrollPages = 0;
}

void ScreenSelect::scrollLater(const engine::WeakRef<engine::ui::ScrollRect>& area,
                               engine::ui::Axis axis, float position) {
  mHandler->post([area, axis, position] {
    engine::ui::ScrollRect* scroll = area.get();
    if (!scroll) return;
    // A normalized position means something only against the content's current size, so cards
    // added just before must be laid out first.
    engine::ui::Canvas::forceUpdateCanvases(scroll->engine());
    scroll->setNormalizedPosition(axis, position);
  });
}

void ScreenSelect::FitGridCells() {
  ManagerObject* grid = managerOf(objectColorings);
  engine::GameObject* list = grid ? grid->layoutGroup.get() : nullptr;
  auto* layout = list ? list->getComponent<base::component::LayoutGrid>() : nullptr;
  const auto* area = grid ? grid->gameObject().getComponent<engine::ui::RectTransform>() : nullptr;
  if (!layout || !area) return;
  engine::ui::Canvas::forceUpdateCanvases(engine());
  const float width = area->size().x;
  const float spacing = layout->spacing().x;
  // Each column needs its cell and, except the last, a spacing, hence the spacing added to the
  // width. If the minimum were 96, with spacing 8 and width 400, 408 / 104 gives 3 columns, and
  // the cells below become (400 - 16) / 3 = 128. Two columns are kept even where that makes cells
  // narrower than the minimum.
  const int columns = std::max(2, int((width + spacing) / (kMinCell + spacing)));
  const float cell = (width - spacing * float(columns - 1)) / float(columns);
  // An area without a width yet gives a zero or negative cell; the layout then keeps the values it
  // had.
  if (cell <= 0) return;
  layout->constraintCount(columns);
  layout->cellSize({cell, cell});
}

int ScreenSelect::countPerPage() {
  // The cells are fitted first because the count below is worked out from their size. A view
  // holding 3 by 5 cells asks for 30 pictures; with no grid layout the fixed PER_PEGE is used.
  FitGridCells();
  ManagerObject* grid = managerOf(objectColorings);
  engine::GameObject* list = grid ? grid->layoutGroup.get() : nullptr;
  auto* layout = list ? list->getComponent<base::component::LayoutGrid>() : nullptr;
  if (!layout) return PER_PEGE;
  const engine::Vector2 cell = layout->cellSize();
  const engine::Vector2 spacing = layout->spacing();
  // Two screens of cards.
  return grid->GetCountInWidth(cell.x, spacing.x) * grid->GetCountInHeight(cell.y, spacing.y) * 2;
}

// Counts what the manager holds at this moment, and gives 0 when the grid is missing, so a missing
// grid and an empty page look the same to the caller.
int ScreenSelect::GetCountCards() const {
  ManagerObject* grid = managerOf(objectColorings);
  return grid ? grid->GetCountObject() : 0;
}

int ScreenSelect::GetCountPages() const {
  ManagerObject* pages = managerOf(objectPages);
  return pages ? pages->GetCountObject() : 0;
}

}  // namespace tavo::game::coloring::quorvel::screen
