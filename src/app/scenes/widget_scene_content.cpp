// The widget scene's content: twelve picture cards five across, cloned from the "CardColoring"
// template into a managed grid, each loading a sample photo lazily; below them a list of colour
// swatches that scrolls sideways (and stops while two fingers are down).
#include <array>

#include "app/scenes/widget_scene_parts.hpp"
#include "engine/render/texture_2d.hpp"
#include "engine/ui/graphics/raw_image.hpp"
#include "engine/ui/graphics/rect_mask.hpp"
#include "engine/ui/layout/layout_element.hpp"
#include "engine/ui/layout/size_fitters.hpp"
#include "engine/ui/templates.hpp"
#include "engine/ui/theme.hpp"
#include "engine/ui/widgets/scroll_rect.hpp"
#include "media/download/picture_address.hpp"
#include "ui/image_load.hpp"
#include "ui/layout_grid.hpp"
#include "ui/manager_object.hpp"
#include "ui/rect_updater.hpp"
#include "ui/scroll_helper.hpp"
#include "ui/widget_look.hpp"

namespace quorvel::app::widget_scene {

using tavo::base::component::ImageLoad;
using tavo::base::component::LayoutGrid;
using tavo::base::component::Picture;

namespace {

constexpr const char* kCardTemplate = "CardColoring";
// With five columns this makes three rows of 5, 5 and 2 cards.
constexpr int kCards = 12;
constexpr int kColumns = 5;
constexpr float kCardSpacing = theme::dp(8);
// Shared out in turn, so each photo appears on three of the twelve cards.
constexpr std::array kPhotos = {"chelsea_640.jpg", "coffee_640.jpg", "astronaut_640.jpg",
                                "rocket_640.jpg"};

// A rounded white card; the picture, inset, covers its middle and a ring shows its loading.
void buildCard(engine::GameObject& root) {
  // Added first, since the next line dereferences it and the template's root does not have to come
  // with one.
  root.addComponent<RectTransform>();
  look::shape(*root.getComponent<RectTransform>(), "panel", theme::kSurface);
  RectTransform& frame = look::node(root, "Picture");
  frame.stretchToParent();
  frame.setOffsetMin({theme::kSpaceHalf, theme::kSpaceHalf});
  frame.setOffsetMax({-theme::kSpaceHalf, -theme::kSpaceHalf});
  look::shape(frame, nullptr, theme::kSurfaceMuted).setRaycastTarget(false);
  // Cuts the picture to the inset frame when its proportions make it larger than that.
  frame.gameObject().addComponent<engine::ui::RectMask>();
  RectTransform& picture = look::node(frame.gameObject(), "RawImage");
  picture.gameObject().addComponent<engine::ui::RawImage>().setColor(theme::kSurfaceMuted);
  picture.gameObject().addComponent<engine::ui::AspectRatioFitter>();
  auto& ring = look::progress(root, "Progress", tavo::base::component::Progress::Type::Radial);
  ring.gameObject().getComponent<RectTransform>()->setSizeDelta({theme::dp(36), theme::dp(36)});
  // Looks the label up by path, so this depends on the ring's name given above and on the name
  // look::progress gives its label.
  root.find("Progress/TextLabel")->setActive(false);  // too small for a percentage
  ring.gameObject().setActive(false);
  // The ring is already inactive at this point; ImageLoad holds it from now on as the card's
  // progress.
  root.addComponent<ImageLoad>().progress = &ring;
}

// Shows the picture; the card's ring goes with it.
std::shared_ptr<tavo::base::listener::DownloadListener<Picture>> showOn(ImageLoad& card) {
  // A download can finish after its card has been destroyed. The listener therefore holds the card
  // weakly, and a late picture is dropped.
  engine::WeakRef<ImageLoad> target = &card;
  auto listener = std::make_shared<tavo::base::listener::DownloadListener<Picture>>();
  listener->onDownload = [target](const Picture& picture) {
    ImageLoad* shown = target.get();
    if (!shown) return;
    // Each delivered picture becomes a new texture, even when several cards show the same photo.
    // The filter is set before the card gets the texture.
    auto texture = std::make_shared<engine::Texture2D>(*picture);
    texture->setFilterMode(engine::FilterMode::Trilinear);
    shown->SetTexture(std::move(texture));
  };
  return listener;
}

void grid(engine::GameObject& panel, const std::string& samples) {
  auto& templates = engine::ui::Templates::of(panel.engine());
  // The registry is shared by the whole engine, so a second build of the scene uses the template
  // defined by the first.
  if (!templates.has(kCardTemplate)) templates.define(kCardTemplate, buildCard);
  RectTransform& rect = look::node(panel, "Grid");
  auto& layout = rect.gameObject().addComponent<LayoutGrid>();
  // Only the number of columns is fixed; the rows follow from the number of cards.
  layout.constraint(LayoutGrid::Constraint::FixedColumnCount);
  layout.constraintCount(kColumns);
  layout.spacing({kCardSpacing, kCardSpacing});
  auto& manager = rect.gameObject().addComponent<tavo::base::component::ManagerObject>();
  manager.layoutGroup = &rect.gameObject();
  for (int i = 0; i < kCards; ++i) {
    engine::GameObject* made = templates.instantiate(kCardTemplate, &rect.gameObject());
    if (!made) return;
    manager.Add(*made);
    auto& card = *made->getComponent<ImageLoad>();
    // The remainder picks the photo: card 5 gives 5 % 4 = 1, the second name. The downloader has
    // to be set before Load is called.
    card.SetDownloader(tavo::media::provider::makePictureDownloader(
        "file://" + samples + "/" + kPhotos[size_t(i) % kPhotos.size()]));
    card.Load(showOn(card));
  }
  // Square cells, five to the panel's width: sized in the first frame (the watcher always
  // reports the orientation then) and again whenever the panel changes its size.
  engine::WeakRef<LayoutGrid> sized = &layout;
  engine::WeakRef<RectTransform> panelRect = panel.getComponent<RectTransform>();
  const auto fit = [sized, panelRect] {
    const RectTransform* own = panelRect.get();
    LayoutGrid* g = sized.get();
    if (!own || !g) return;
    // What is left of the width after the panel's two paddings and the four gaps between columns,
    // divided by five. For a panel 500 dp wide: (500 - 20 - 32) / 5 = 89.6 dp. The padding must
    // stay the one that panel() applies, or the last column would no longer end at the edge.
    const float cell = (own->size().x - 2 * gap() - kCardSpacing * (kColumns - 1)) / kColumns;
    // Before the first layout the width can still be 0, which gives a negative cell; the grid then
    // keeps the size it has.
    if (cell > 0) g->cellSize({cell, cell});
  };
  // Dereferenced without a check, so the panel passed in must already carry a RectUpdater, as
  // those made by panel() do.
  auto& watcher = *panel.getComponent<tavo::base::component::RectUpdater>();
  watcher.eventChangeOrientation.addListener([fit](bool) { fit(); });
  watcher.eventChangeRect.addListener([fit](float, float) { fit(); });
}

void swatches(engine::GameObject& panel) {
  // Colours written as 0xRRGGBB. Their order is the order of the swatches, and their number
  // decides how long the list gets.
  static constexpr unsigned kColours[] = {
      0xE4572E, 0xF3A712, 0xF6D55C, 0x9BC53D, 0x3CAEA3, 0x10796D, 0x2E86AB, 0x4059AD,
      0x6B4E9B, 0xA23B72, 0xD1495B, 0x8D6A9F, 0x5C946E, 0xC17C74, 0x7A9E9F, 0x4F5D75};
  RectTransform& list = look::node(panel, "ListColors");
  look::shape(list, "panel", theme::kSurface);
  // Fixes only the height; the width is left to the panel's column.
  look::fixSize(list, -1, theme::dp(56));
  list.gameObject().addComponent<engine::ui::RectMask>();
  RectTransform& content = look::node(list.gameObject(), "Content");
  // Pinned to the left edge at the list's full height, so the content grows to the right from its
  // start.
  content.setAnchors({0, 0}, {0, 1});
  content.setPivot({0, 0.5f});
  content.setSizeDelta({0, 0});
  look::row(content, theme::kSpace, Alignment::MiddleLeft)
      .setPadding({theme::kSpace, theme::kSpace, 0, 0});
  // Makes the content as wide as all its swatches together. The 16 circles alone take 16 * 40 =
  // 640 dp, and what exceeds the list's width is what can be scrolled.
  content.gameObject().addComponent<engine::ui::ContentSizeFitter>().setFit(
      Axis::Horizontal, engine::ui::ContentSizeFitter::Fit::PreferredSize);
  int number = 1;
  for (const unsigned colour : kColours) {
    RectTransform& swatch = look::node(content.gameObject(), "Swatch" + std::to_string(number));
    look::shape(swatch, "circle", theme::rgb(colour));
    look::fixSize(swatch, theme::dp(40), theme::dp(40));
    RectTransform& digits = look::node(swatch.gameObject(), "Text");
    digits.stretchToParent();
    // The number goes up only after it has been used here, so the object's name and its label
    // agree: "Swatch1" shows 1.
    look::label(digits, std::to_string(number++), theme::kTextLabel, theme::kOnAccent,
                Alignment::MiddleCenter, true);
  }
  auto& scroll = list.gameObject().addComponent<engine::ui::ScrollRect>();
  scroll.content = &content;
  // Leaves sideways scrolling only, as the content is exactly as tall as the list.
  scroll.vertical = false;
  list.gameObject().addComponent<tavo::base::ScrollHelper>();
}

}  // namespace

void buildContent(engine::GameObject& panel, const std::string& samples) {
  // The panel is a column, so the order of the calls puts the grid above the swatches.
  grid(panel, samples);
  swatches(panel);
}

}  // namespace quorvel::app::widget_scene
