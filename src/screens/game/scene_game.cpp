#include "screens/game/scene_game.hpp"

#include "app/frame/layout_main.hpp"
#include "canvas/canvas_look.hpp"
#include "canvas/poligon_template.hpp"
#include "engine/physics2d/physics_2d.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/graphics/raw_image.hpp"
#include "engine/ui/graphics/rect_mask.hpp"
#include "engine/ui/layout/layout_element.hpp"
#include "engine/ui/layout/size_fitters.hpp"
#include "engine/ui/templates.hpp"
#include "engine/ui/theme.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/scroll_rect.hpp"
#include "screens/game/game_look.hpp"
#include "screens/game/page_probe.hpp"
#include "screens/game/view_buttons.hpp"
#include "support/locale/localize_text.hpp"
#include "ui/rect_updater.hpp"
#include "ui/screen_orientation.hpp"
#include "ui/scroll_helper.hpp"
#include "ui/widget_look.hpp"

namespace tavo::game::coloring::quorvel::screen {

namespace {

namespace theme = engine::ui::theme;
namespace base_look = base::look;
using base::locale::LocalizeText;
using engine::ui::Alignment;
using engine::ui::Axis;
using engine::ui::RectTransform;
using engine::ui::ScrollRect;

constexpr float kPaletteThickness = theme::dp(84);  // the current entry's 55 dp and its padding
constexpr float kEntryDiameter = theme::dp(44);     // 55 dp while current
constexpr float kButtonBarHeight = theme::dp(64);
constexpr float kButtonColumnWidth = theme::dp(120);
constexpr float kBrushSmallRadius = theme::dp(1);
constexpr float kBrushBigRadius = theme::dp(6);
constexpr const char* kTableGame = "TableStringsColoringQuorvel";
constexpr const char* kTableBase = "TableStringsBase";

// The parts of a picture dialog that move when the screen turns: in portrait the picture sits
// between the text and the buttons, in landscape on the left with the rest beside it.
struct PictureDialogParts {
  engine::WeakRef<RectTransform> card, message, area, buttons;
};

// What turns with the screen.
struct Parts {
  engine::WeakRef<RectTransform> page, buttonBar, buttonBack, buttons, palette, paletteContent;
  engine::WeakRef<ScrollRect> paletteScroll;
  engine::WeakRef<engine::ui::BoxLayoutGroup> paletteRow;
  engine::WeakRef<engine::ui::ContentSizeFitter> paletteFitter;
  PictureDialogParts swap, complete;
};

// A click on the button runs `run` on the screen while it is there.
template <class Run>
void onClick(base::ButtonBase& button, engine::WeakRef<ScreenGame> screen, Run run) {
  button.GetButton()->onClick.addListener([screen, run] {
    if (ScreenGame* s = screen.get()) run(*s);
  });
}

void place(RectTransform& rect, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
           engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size) {
  rect.setAnchors(anchorMin, anchorMax);
  rect.setPivot(pivot);
  rect.setAnchoredPosition(position);
  rect.setSizeDelta(size);
}

void arrangeScreen(const Parts& parts, bool isLand) {
  RectTransform* page = parts.page.get();
  RectTransform* bar = parts.buttonBar.get();
  RectTransform* back = parts.buttonBack.get();
  RectTransform* buttons = parts.buttons.get();
  RectTransform* palette = parts.palette.get();
  RectTransform* content = parts.paletteContent.get();
  ScrollRect* scroll = parts.paletteScroll.get();
  if (!page || !bar || !back || !buttons || !palette || !content || !scroll || !parts.paletteRow ||
      !parts.paletteFitter)
    return;
  page->stretchToParent();
  buttons->stretchToParent();
  const float backRoom = theme::kTouchTarget + 2 * theme::kSpace2;
  if (isLand) {
    page->setOffsetMin({kButtonColumnWidth, 0});
    page->setOffsetMax({-kPaletteThickness, 0});
    place(*bar, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {kButtonColumnWidth, 0});
    place(*back, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -theme::kSpace2}, back->sizeDelta());
    buttons->setOffsetMin({0, theme::kSpace2});
    buttons->setOffsetMax({0, -backRoom});
    place(*palette, {1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {kPaletteThickness, 0});
    place(*content, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  } else {
    page->setOffsetMin({0, kPaletteThickness});
    page->setOffsetMax({0, -kButtonBarHeight});
    place(*bar, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kButtonBarHeight});
    place(*back, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {theme::kSpace2, 0}, back->sizeDelta());
    buttons->setOffsetMin({backRoom, 0});
    buttons->setOffsetMax({-theme::kSpace2, 0});
    place(*palette, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kPaletteThickness});
    place(*content, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
  }
  scroll->horizontal = !isLand;
  scroll->vertical = isLand;
  parts.paletteRow->setChildAlignment(isLand ? Alignment::UpperCenter : Alignment::MiddleLeft);
  using Fit = engine::ui::ContentSizeFitter::Fit;
  parts.paletteFitter->setFit(Axis::Horizontal, isLand ? Fit::Unconstrained : Fit::PreferredSize);
  parts.paletteFitter->setFit(Axis::Vertical, isLand ? Fit::PreferredSize : Fit::Unconstrained);
}

void arrangePictureDialog(const PictureDialogParts& dialog, bool isLand) {
  RectTransform* card = dialog.card.get();
  RectTransform* area = dialog.area.get();
  RectTransform* buttons = dialog.buttons.get();
  auto* row = buttons ? buttons->gameObject().getComponent<engine::ui::BoxLayoutGroup>() : nullptr;
  auto* column = card ? card->gameObject().getComponent<engine::ui::BoxLayoutGroup>() : nullptr;
  if (!card || !area || !row || !column) return;
  RectTransform* message = dialog.message.get();
  // The title and the close button head the card in both orientations (the title the card's
  // whole width but the button's, so it stays on one line); the rest of the card, the body, is
  // arranged here.
  for (size_t i = 0; i < buttons->gameObject().childCount(); ++i)
    if (auto* tile = buttons->gameObject().child(i)->getComponent<RectTransform>())
      look::arrangeTile(*tile, isLand);
  if (isLand) {
    // The picture on the left; on the right the tiles, each the column's width (room for every
    // language's labels), stacked at the bottom and the message over them.
    constexpr float kPictureShare = 0.45f;
    const float gap = theme::kSpace2;
    const float tiles = 3 * look::kWideTileHeight + 2 * theme::kSpaceHalf;
    // The card as tall as the screen lets it be, with a narrower edge: the message keeps three
    // lines of room over the tiles.
    place(*card, {0.08f, 0.025f}, {0.92f, 0.975f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    column->setPadding({theme::kSpace3, theme::kSpace3, theme::kSpace2, theme::kSpace2});
    area->setAnchors({0, 0}, {kPictureShare, 1});
    area->setOffsetMin({0, 0});
    area->setOffsetMax({-theme::kSpace, 0});
    if (message) {
      message->setAnchors({kPictureShare, 0}, {1, 1});
      message->setOffsetMin({gap, tiles + theme::kSpace});
      message->setOffsetMax({0, 0});
    }
    place(*buttons, {kPictureShare, 0}, {1, 0}, {0, 0}, {gap, 0}, {-gap, tiles});
    row->setMainAxis(Axis::Vertical);
    row->setSpacing(theme::kSpaceHalf);
  } else {
    // The message, the picture and the row of tiles, top to bottom.
    const float tiles = look::kTileHeight, messageHeight = theme::dp(72);
    place(*card, {0.05f, 0.15f}, {0.95f, 0.85f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    column->setPadding({theme::kSpace3, theme::kSpace3, theme::kSpace3, theme::kSpace3});
    const float pictureTop = message ? theme::dp(56) + theme::kSpace3 : 0;
    area->stretchToParent();
    area->setOffsetMin({0, tiles + theme::kSpace3});
    area->setOffsetMax({0, -pictureTop});
    if (message) place(*message, {0, 1}, {1, 1}, {0, 1}, {0, 0}, {0, messageHeight});
    place(*buttons, {0, 0}, {1, 0}, {0, 0}, {0, 0}, {0, tiles});
    row->setMainAxis(Axis::Horizontal);
    row->setSpacing(theme::kSpace);
  }
}

// The picture dialogs keep a margin to the screen's edges; a picture already shown is fitted
// into its new room again.
void arrangeDialogs(const Parts& parts, bool isLand, ScreenGame* screen) {
  arrangePictureDialog(parts.swap, isLand);
  arrangePictureDialog(parts.complete, isLand);
  if (!screen) return;
  for (DialogSwap* dialog : {screen->dialogSwap.get(), screen->dialogComplete.get()}) {
    engine::ui::RawImage* image = dialog ? dialog->rawImage.get() : nullptr;
    auto* rect = image ? image->gameObject().getComponent<RectTransform>() : nullptr;
    if (!rect) continue;
    rect->stretchToParent();
    if (dialog->GetImageColoring()) dialog->SetImageColoring(dialog->GetImageColoring());
  }
}

// The page: a masked area that pans (drags; the wheel zooms instead of scrolling) holding the
// colouring view.
ViewColoring& pageArea(RectTransform& panel) {
  RectTransform& area = base_look::node(panel.gameObject(), "PageArea");
  area.stretchToParent();
  area.setOffsetMin({theme::kSpace, theme::kSpace});
  area.setOffsetMax({-theme::kSpace, -theme::kSpace});
  area.gameObject().addComponent<engine::ui::RectMask>();
  RectTransform& viewRect = base_look::node(area.gameObject(), "ViewColoring");
  viewRect.stretchToParent();
  viewRect.gameObject().addComponent<engine::ui::RawImage>();
  auto& view = viewRect.gameObject().addComponent<ViewColoring>();
  auto& scroll = area.gameObject().addComponent<ScrollRect>();
  scroll.content = &viewRect;
  scroll.scrollSensitivity = 0;
  area.gameObject().addComponent<base::ScrollHelper>();
  engine::WeakRef<ViewColoring> weakView = &view;
  auto& watcher = area.gameObject().addComponent<base::component::RectUpdater>();
  watcher.eventChangeRect.addListener([weakView](float w, float h) {
    if (ViewColoring* v = weakView.get()) v->OnChangeSize(w, h);
  });
  watcher.eventChangeScaleCanvas.addListener([weakView](float scale) {
    if (ViewColoring* v = weakView.get()) v->OnChangeScaleCanvas(scale);
  });
  return view;
}

// The palette bar: a white strip whose entries scroll along it.
ViewColors& paletteBar(RectTransform& bar, Parts& parts) {
  base_look::shape(bar, nullptr, theme::kSurface);
  RectTransform& scrollRect = base_look::node(bar.gameObject(), "ScrollColors");
  scrollRect.stretchToParent();
  scrollRect.setOffsetMin({theme::kSpaceHalf, theme::kSpaceHalf});
  scrollRect.setOffsetMax({-theme::kSpaceHalf, -theme::kSpaceHalf});
  scrollRect.gameObject().addComponent<engine::ui::RectMask>();
  RectTransform& content = base_look::node(scrollRect.gameObject(), "ViewColors");
  auto& row = content.gameObject().addComponent<engine::ui::HorizontalLayoutGroup>();
  row.setSpacing(theme::kSpace);
  row.setPadding({0, theme::kSpace, 0, theme::kSpace});
  for (const Axis axis : {Axis::Horizontal, Axis::Vertical}) {
    row.setControlChildSize(axis, false);
    row.setChildForceExpand(axis, false);
  }
  parts.paletteFitter = &content.gameObject().addComponent<engine::ui::ContentSizeFitter>();
  auto& colors = content.gameObject().addComponent<ViewColors>();
  auto& scroll = scrollRect.gameObject().addComponent<ScrollRect>();
  scroll.content = &content;
  scrollRect.gameObject().addComponent<base::ScrollHelper>();
  parts.paletteContent = &content;
  parts.paletteScroll = &scroll;
  parts.paletteRow = &row;
  return colors;
}

// The bar (a column in landscape) of the screen's buttons: back, and the share button with the
// overall percentage, disabled until more than 24 % is filled.
void buttonBar(RectTransform& bar, Parts& parts, ScreenGame& screen) {
  engine::WeakRef<ScreenGame> self = &screen;
  base::ButtonBase& back = look::roundButton(bar.gameObject(), "ButtonBack", "icon_back");
  onClick(back, self, [](ScreenGame& s) {
    if (s.CanGoBack()) s.Back();
  });
  RectTransform& buttons = base_look::node(bar.gameObject(), "ViewButtons");
  auto& row = base_look::row(buttons, theme::kSpace, Alignment::MiddleRight);
  row.setControlChildSize(Axis::Horizontal, true);
  buttons.gameObject().addComponent<component::ViewButtons>();
  base::ButtonBase& share =
      look::iconButton(buttons.gameObject(), "ButtonSwap", "icon_share", "0%", true);
  share.SetEnable(false);
  onClick(share, self, [](ScreenGame& s) { s.ShowDialogSwap(); });
  screen.buttonSwap = &share;
  parts.buttonBar = &bar;
  parts.buttonBack = back.gameObject().getComponent<RectTransform>();
  parts.buttons = &buttons;
}

DialogPleaseWait& pleaseWait(engine::Scene& scene) {
  RectTransform& card = look::dialogRoot(scene, "DialogPleaseWait");
  card.setSizeDelta({theme::dp(312), theme::dp(248)});
  auto& ring = base_look::progress(card.gameObject(), "ProgressLoad",
                                   base::component::Progress::Type::Radial);
  place(*ring.gameObject().getComponent<RectTransform>(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1},
        {0, -theme::kSpace3}, {theme::dp(88), theme::dp(88)});
  RectTransform& title =
      look::text(card.gameObject(), "TextTitle", theme::kTextSubtitle, theme::kTextPrimary, true);
  place(title, {0, 1}, {1, 1}, {0.5f, 1}, {0, -theme::dp(128)},
        {-2 * theme::kSpace3, theme::dp(28)});
  auto& titleText = *title.gameObject().getComponent<engine::ui::Text>();
  titleText.setWrap(false);  // one line of its box, smaller where the language's title is long
  titleText.setBestFit(true);
  LocalizeText::Bind(titleText, kTableGame, "please_wait_title");
  RectTransform& message =
      look::text(card.gameObject(), "TextMessage", theme::kTextBody, theme::kTextSecondary, false);
  message.gameObject().getComponent<engine::ui::Text>()->setAlignment(Alignment::UpperCenter);
  place(message, {0, 1}, {1, 1}, {0.5f, 1}, {0, -theme::dp(168)},
        {-2 * theme::kSpace3, theme::dp(64)});
  LocalizeText::Bind(*message.gameObject().getComponent<engine::ui::Text>(), kTableGame,
                     "please_wait_message");
  return card.parent()->gameObject().addComponent<DialogPleaseWait>();
}

// The share dialog and the completion dialog: a title, the picture, and save, copy and share.
// `ops` are the screen's three operations for this dialog: save, copy, share.
struct SwapOps {
  void (ScreenGame::*save)();
  void (ScreenGame::*copy)();
  void (ScreenGame::*share)();
};

DialogSwap& pictureDialog(engine::Scene& scene, const std::string& name, const char* titleEntry,
                          const char* messageEntry, SwapOps ops, ScreenGame& screen,
                          PictureDialogParts& slots) {
  RectTransform& card = look::dialogRoot(scene, name);
  slots.card = &card;
  engine::GameObject& root = card.parent()->gameObject();
  auto& dialog = root.addComponent<DialogSwap>();
  engine::WeakRef<ScreenGame> self = &screen;
  engine::WeakRef<DialogSwap> weakDialog = &dialog;

  // A column of the head (the title, wrapping if it must, beside the close button) and the
  // body, which takes the rest.
  base_look::column(card, theme::kSpace2, {});  // its padding turns with the screen
  RectTransform& head = base_look::node(card.gameObject(), "Head");
  base_look::row(head, theme::kSpace, Alignment::MiddleLeft);
  RectTransform& title =
      look::text(head.gameObject(), "TextTitle", theme::kTextTitle, theme::kTextPrimary, true);
  title.gameObject().getComponent<engine::ui::Text>()->setAlignment(Alignment::MiddleLeft);
  title.gameObject().addComponent<engine::ui::LayoutElement>().setFlexibleSize(Axis::Horizontal, 1);
  LocalizeText::Bind(*title.gameObject().getComponent<engine::ui::Text>(), kTableGame, titleEntry);
  base::ButtonBase& close =
      look::roundButton(head.gameObject(), "ButtonClose", "icon_close", theme::kSurfaceMuted);
  base_look::fixSize(*close.gameObject().getComponent<RectTransform>(), theme::kTouchTarget,
                     theme::kTouchTarget);
  close.GetButton()->onClick.addListener([weakDialog] {
    if (DialogSwap* d = weakDialog.get()) d->Hide();
  });
  RectTransform& body = base_look::node(card.gameObject(), "Body");
  body.gameObject().addComponent<engine::ui::LayoutElement>().setFlexibleSize(Axis::Vertical, 1);

  if (messageEntry) {
    RectTransform& message = look::text(body.gameObject(), "TextMessage", theme::kTextBody,
                                        theme::kTextSecondary, false);
    message.gameObject().getComponent<engine::ui::Text>()->setAlignment(Alignment::UpperLeft);
    slots.message = &message;
    LocalizeText::Bind(*message.gameObject().getComponent<engine::ui::Text>(), kTableGame,
                       messageEntry);
  }
  RectTransform& area = base_look::node(body.gameObject(), "PictureArea");
  slots.area = &area;
  RectTransform& picture = base_look::node(area.gameObject(), "ImageColoring");
  picture.stretchToParent();
  auto& raw = picture.gameObject().addComponent<engine::ui::RawImage>();
  raw.setRaycastTarget(false);
  look::roundCorners(picture, theme::kSurface);
  dialog.rawImage = &raw;

  RectTransform& buttons = base_look::node(body.gameObject(), "Buttons");
  slots.buttons = &buttons;
  // A row in portrait, a column in landscape; the tiles fill it across.
  auto& row = base_look::row(buttons, theme::kSpace, Alignment::MiddleCenter);
  row.setChildForceExpand(Axis::Horizontal, true);
  const auto button = [&](const char* buttonName, const char* icon, const char* label,
                          void (ScreenGame::*op)(), bool filled) -> base::ButtonBase& {
    base::ButtonBase& b = look::tileButton(buttons.gameObject(), buttonName, icon, filled);
    // The dialog is not active yet, so the button has not looked for its label: found here.
    if (auto* caption = b.gameObject().getComponentInChildren<engine::ui::Text>(true))
      LocalizeText::Bind(*caption, kTableBase, label);
    onClick(b, self, [op](ScreenGame& s) { (s.*op)(); });
    return b;
  };
  button("ButtonDownload", "icon_save", "button_save", ops.save, false);
  dialog.buttonClipboard =
      &button("ButtonClipboard", "icon_copy", "button_copy", ops.copy, false).gameObject();
  dialog.buttonShare =
      &button("ButtonShare", "icon_share", "button_share", ops.share, true).gameObject();
  return dialog;
}

}  // namespace

ScreenGame& buildSceneGame(engine::Scene& scene) {
  engine::Engine& engine = scene.engine();
  setUpColoringLayers(engine::Physics2D::of(engine));
  auto& templates = engine::ui::Templates::of(engine);
  if (!templates.has(kItemColorTemplate))
    templates.define(kItemColorTemplate,
                     [](engine::GameObject& root) { buildItemColor(root, kEntryDiameter); });
  const PoligonAssets assets = pageAssets();

  // On the main camera, whose world points are what taps and the brush work in.
  engine::GameObject& root = base_look::screenCanvas(scene);
  root.getComponent<engine::ui::Canvas>()->mode = engine::ui::CanvasMode::Camera;

  engine::GameObject& screenObject = scene.createObject("ScreenGame");
  auto& screen = screenObject.addComponent<ScreenGame>();
  screen.audioClipComplete = base::audio::AudioClip{"complete.wav"};
  screenObject.addComponent<PageProbe>();
  engine::WeakRef<ScreenGame> self = &screen;

  // The panels under the layout root, which moves them aside for a banner.
  RectTransform& content = base_look::node(root, "LayoutMain");
  content.stretchToParent();
  content.gameObject().addComponent<base::component::LayoutMain>();
  Parts parts;
  RectTransform& pagePanel = base_look::node(content.gameObject(), "PanelPage");
  ViewColoring& view = pageArea(pagePanel);
  parts.page = &pagePanel;
  RectTransform& palettePanel = base_look::node(content.gameObject(), "PanelColors");
  ViewColors& colors = paletteBar(palettePanel, parts);
  parts.palette = &palettePanel;
  buttonBar(base_look::node(content.gameObject(), "PanelButtons"), parts, screen);

  // The region template sits under an inactive holder: it never draws or takes the brush, and
  // its clones under the view are active.
  engine::GameObject& holder = engine.createObject("Templates", &screenObject);
  holder.setActive(false);
  view.templateCP = &createPoligonTemplate(engine, "Poligon", assets, &holder);
  view.materialFill = assets.fill;
  view.goBrushCircleSmall = &createBrushCircle(engine, "BrushSmall", kBrushSmallRadius, &root);
  view.goBrushCircleBig = &createBrushCircle(engine, "BrushBig", kBrushBigRadius, &root);
  colors.templateItemColor = templates.get(kItemColorTemplate);
  screen.viewColoring = &view;
  screen.viewColors = &colors;

  screen.dialogPleaseWait = &pleaseWait(scene);
  DialogSwap& swap = pictureDialog(scene, "DialogSwap", "swap_title", nullptr,
                                   {&ScreenGame::DownloadImageSwap, &ScreenGame::ClipboardImageSwap,
                                    &ScreenGame::ShareImageSwap},
                                   screen, parts.swap);
  DialogSwap& complete =
      pictureDialog(scene, "DialogComplete", "complete_title", "complete_message",
                    {&ScreenGame::DownloadImageComplete, &ScreenGame::ClipboardImageComplete,
                     &ScreenGame::ShareImageComplete},
                    screen, parts.complete);
  screen.dialogSwap = &swap;
  screen.dialogComplete = &complete;

  // The scene's bindings: the canvas's progress to the palette and the share button, the
  // palette's end to the completion dialog, the turn of the screen to everything that turns.
  view.eventPantingChange.addListener(
      [self](base::Color color, int32_t painted, int32_t notPainted) {
        if (ScreenGame* s = self.get()) s->OnPantingChange(color, painted, notPainted);
      });
  view.eventProgressChange.addListener([self](int32_t progress) {
    if (ScreenGame* s = self.get()) s->OnProgressChange(progress);
  });
  colors.eventColoringComplete.addListener([self] {
    if (ScreenGame* s = self.get()) s->ShowDialogComplete();
  });
  engine::WeakRef<ViewColors> weakColors = &colors;
  engine::WeakRef<component::ViewButtons> weakButtons =
      parts.buttons->gameObject().getComponent<component::ViewButtons>();
  auto& watcher = root.addComponent<base::component::RectUpdater>();
  watcher.eventChangeOrientation.addListener([parts, self, weakColors, weakButtons](bool isLand) {
    arrangeScreen(parts, isLand);
    if (ViewColors* c = weakColors.get()) c->UpdateOrientation(isLand);
    if (component::ViewButtons* b = weakButtons.get()) b->UpdateOrientation(isLand);
    arrangeDialogs(parts, isLand, self.get());
    if (ScreenGame* s = self.get()) s->ChangeOrientation(isLand);
  });
  const bool isLand =
      base::component::GetOrientation(engine) == base::component::kOrientationLandscape;
  arrangeScreen(parts, isLand);
  colors.UpdateOrientation(isLand);
  arrangeDialogs(parts, isLand, &screen);
  return screen;
}

}  // namespace tavo::game::coloring::quorvel::screen
