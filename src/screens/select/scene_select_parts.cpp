// The gallery's templates (picture card, collection chip, page button) and its two dialogs, in
// the look of docs/design.md.
#include "screens/select/scene_select_parts.hpp"

#include "engine/ui/graphics/raw_image.hpp"
#include "engine/ui/graphics/rect_mask.hpp"
#include "engine/ui/layout/layout_element.hpp"
#include "engine/ui/layout/size_fitters.hpp"
#include "engine/ui/templates.hpp"
#include "engine/ui/theme.hpp"
#include "engine/ui/widgets/button.hpp"
#include "screens/select/card_coloring.hpp"
#include "screens/select/dialog_settings.hpp"
#include "support/locale/localize_text.hpp"
#include "ui/image_load.hpp"
#include "ui/manager_object.hpp"
#include "ui/widget_look.hpp"

namespace tavo::game::coloring::quorvel::screen::scene {

namespace theme = engine::ui::theme;
namespace look = base::look;
using engine::ui::Alignment;
using engine::ui::Axis;
using engine::ui::RectTransform;

namespace {

// At 44 dp a chip leaves (44 - 32) / 2 = 6 dp above and below its 32-dp thumbnail, and
// buildCardCollection uses the same 6 dp as the padding before the thumbnail. Change either size
// and the padding follows.
constexpr float kChipHeight = theme::dp(44);
constexpr float kThumbnail = theme::dp(32);
constexpr float kPageButton = theme::dp(40);
constexpr float kDialogWidth = theme::dp(312);
// Tall enough for both lines of a card's caption: the host ends 18 dp and the author 35 dp above
// the card's bottom, which leaves 13 dp for the shade to fade out over the picture.
constexpr float kCaptionHeight = theme::dp(48);
// The shade under a card's caption: the primary text colour, fading in towards the bottom.
constexpr engine::Color kCaptionShade = theme::rgb(0x1F2328, 0.72f);
constexpr engine::Color kCredit = theme::rgb(0xFFFFFF, 0.78f);

// The picture area: a muted placeholder clipping a raw image that covers it.
RectTransform& pictureArea(engine::GameObject& parent) {
  // The caller gets the frame, not the picture, and has to give it a size: the grid card stretches
  // it, the chip fixes it. The fitter may make the picture larger than the frame to keep its
  // proportions, and the mask cuts off what sticks out.
  RectTransform& frame = look::node(parent, "Picture");
  // Both templates fetch the Image of this frame and use it without a null check, so the frame
  // must carry one when this function returns.
  look::shape(frame, nullptr, theme::kSurfaceMuted);
  frame.gameObject().addComponent<engine::ui::RectMask>();
  RectTransform& picture = look::node(frame.gameObject(), "RawImage");
  picture.gameObject().addComponent<engine::ui::RawImage>().setColor(theme::kSurfaceMuted);
  picture.gameObject().addComponent<engine::ui::AspectRatioFitter>();
  return frame;
}

// Builds a card of the grid. The parts that depend on the picture shown (caption, host, delete
// button, both rings) start inactive, and the components added at the end receive pointers to
// them. Nodes are added from back to front, so a new one has to go in at its right depth.
void buildCardColoring(engine::GameObject& root) {
  RectTransform& rect = root.addComponent<RectTransform>();
  look::shape(rect, "panel", theme::kSurfaceMuted);
  // The picture covers the whole card.
  RectTransform& frame = pictureArea(root);
  frame.stretchToParent();
  // The root's panel already shows the muted colour, so the frame's own image turns clear. It
  // stays in place as the surface of the button added next, just as the delete button below stands
  // on a clear shape.
  frame.gameObject().getComponent<engine::ui::Image>()->setColor(engine::Color::clear());
  // The tap target is the frame, which covers the whole card. What lies over it, apart from the
  // delete button, gives up its raycasts so that a tap still arrives here.
  auto& button = frame.gameObject().addComponent<engine::ui::Button>();

  // The author and under it, small and quiet, the host, on a shade along the bottom.
  RectTransform& caption = look::node(root, "Caption");
  // Anchored along the bottom edge with the pivot at the bottom, the caption takes the card's full
  // width (a size delta of 0) and grows upwards by its height.
  caption.setAnchors({0, 0}, {1, 0});
  caption.setPivot({0.5f, 0});
  caption.setSizeDelta({0, kCaptionHeight});
  look::shape(caption, "fade", kCaptionShade).setRaycastTarget(false);
  RectTransform& author = look::node(caption.gameObject(), "TextAuthor");
  author.setAnchors({0, 0}, {1, 0});
  author.setPivot({0, 0});
  // With both vertical anchors at the bottom, the offsets are heights above the card's edge: the
  // author's line runs from 17 to 35 dp, 18 dp high, and the host's line below it from 5 to 18 dp,
  // 13 dp high. The boxes overlap by 1 dp, so move them together.
  author.setOffsetMin({theme::kSpace + theme::kSpaceHalf, theme::dp(17)});
  author.setOffsetMax({-theme::kSpace, theme::dp(35)});
  look::label(author, "", theme::kTextCaption, theme::kOnAccent, Alignment::MiddleLeft)
      .setWrap(false);
  // A child of the card and not of the caption, so the author and the host can be shown
  // separately: switching the caption off does not take the host with it.
  RectTransform& host = look::node(root, "TextHost");
  host.setAnchors({0, 0}, {1, 0});
  host.setPivot({0, 0});
  host.setOffsetMin({theme::kSpace + theme::kSpaceHalf, theme::dp(5)});
  host.setOffsetMax({-theme::kSpace, theme::dp(18)});
  RectTransform& hostName = look::node(host.gameObject(), "Text");
  hostName.stretchToParent();
  look::label(hostName, "", theme::kTextCredit, kCredit, Alignment::MiddleLeft).setWrap(false);
  caption.gameObject().setActive(false);
  host.gameObject().setActive(false);
  // The corners, drawn in the background's colour over the picture and its shade, round them as
  // the card and hide the clipped edge.
  RectTransform& corners = look::node(root, "Corners");
  corners.stretchToParent();
  // A negative minimum and a positive maximum offset enlarge a stretched rect: on a card 100 dp
  // wide the corners are 104 dp wide, 2 dp over on each side.
  corners.setOffsetMin({-theme::dp(2), -theme::dp(2)});
  corners.setOffsetMax({theme::dp(2), theme::dp(2)});
  // This shape covers the whole card, so as a raycast target it would keep every tap from the
  // picture's button.
  look::shape(corners, "corners", theme::kBackground).setRaycastTarget(false);

  // A 48-dp target round a small white disc in the upper right corner.
  RectTransform& recycle = look::node(root, "ButtonRecycle");
  recycle.setAnchors({1, 1}, {1, 1});
  recycle.setPivot({1, 1});
  recycle.setSizeDelta({theme::kTouchTarget, theme::kTouchTarget});
  recycle.setAnchoredPosition({-theme::kSpaceHalf, -theme::kSpaceHalf});
  // The clear shape is the area that takes the tap. Disc and icon refuse raycasts, and the 32-dp
  // disc leaves (48 - 32) / 2 = 8 dp of invisible target on each side.
  look::shape(recycle, nullptr, engine::Color::clear());
  recycle.gameObject().addComponent<engine::ui::Button>();
  RectTransform& disc = look::node(recycle.gameObject(), "Disc");
  disc.setSizeDelta({theme::dp(32), theme::dp(32)});
  look::shape(disc, "circle", theme::rgb(0xFFFFFF, 0.92f)).setRaycastTarget(false);
  RectTransform& icon = look::node(disc.gameObject(), "Icon");
  icon.setSizeDelta({theme::dp(18), theme::dp(18)});
  look::shape(icon, "icon_delete", theme::kTextPrimary).setRaycastTarget(false);
  recycle.gameObject().setActive(false);

  auto& ring = look::progress(root, "Progress", base::component::Progress::Type::Radial);
  ring.gameObject().getComponent<RectTransform>()->setSizeDelta({theme::dp(36), theme::dp(36)});
  // The path repeats the name given to the ring above, and the result is used unchecked, so a
  // rename has to be made in both places.
  root.find("Progress/TextLabel")->setActive(false);  // too small for a percentage
  // A tap on a loading card goes to its picture, through the ring.
  for (auto* image : ring.gameObject().getComponentsInChildren<engine::ui::Image>(true))
    image->setRaycastTarget(false);
  ring.gameObject().setActive(false);

  // How much of a saved colouring is filled: a small ring on a white disc in the lower left
  // corner.
  RectTransform& badge = look::node(root, "FilledSaved");
  // The badge stands in the same lower left corner as the caption's text. Both start inactive
  // here, and the card component gets a pointer to the ring inside the badge, not to the badge
  // itself.
  badge.setAnchors({0, 0}, {0, 0});
  badge.setPivot({0, 0});
  badge.setSizeDelta({theme::dp(32), theme::dp(32)});
  badge.setAnchoredPosition({theme::kSpace, theme::kSpace});
  look::shape(badge, "circle", theme::rgb(0xFFFFFF, 0.92f)).setRaycastTarget(false);
  auto& filled =
      look::progress(badge.gameObject(), "Progress", base::component::Progress::Type::Radial);
  RectTransform& filledRect = *filled.gameObject().getComponent<RectTransform>();
  filledRect.stretchToParent();
  // The inset of 3 dp on each side leaves a ring of 32 - 2 * 3 = 26 dp with a white rim around it.
  filledRect.setOffsetMin({theme::dp(3), theme::dp(3)});
  filledRect.setOffsetMax({-theme::dp(3), -theme::dp(3)});
  // The path goes through the badge because the loading ring is called "Progress" too; without the
  // first part it would reach that ring's label.
  root.find("FilledSaved/Progress/TextLabel")->setActive(false);
  for (auto* image : filled.gameObject().getComponentsInChildren<engine::ui::Image>(true))
    image->setRaycastTarget(false);
  badge.gameObject().setActive(false);

  // The two rings have different owners: the loading ring goes to the image loader, the ring of a
  // saved colouring to the card component.
  auto& imageLoad = root.addComponent<base::component::ImageLoad>();
  imageLoad.progress = &ring;
  auto& card = root.addComponent<CardColoring>();
  card.imageLoad = &imageLoad;
  card.buttonImage = &button;
  card.goAuthorLabel = &caption.gameObject();
  card.goHostLabel = &host.gameObject();
  card.goButtonRecycle = &recycle.gameObject();
  card.progressFilled = &filled;
}

// A chip of the strip: a small cover and the collection's name; the current one is filled.
void buildCardCollection(engine::GameObject& root) {
  RectTransform& rect = root.addComponent<RectTransform>();
  look::shape(rect, "circle", theme::kSurfaceMuted);
  // Here the button sits on the root, so the whole chip, name included, can be tapped; on a grid
  // card it sits on the picture's frame.
  auto& button = root.addComponent<engine::ui::Button>();
  look::row(rect, theme::kSpace, Alignment::MiddleLeft)
      .setPadding({(kChipHeight - kThumbnail) / 2, theme::kSpace2 + theme::kSpaceHalf, 0, 0});
  // The height alone is fixed. The width is left to the row, so a chip grows with its name, which
  // is not allowed to wrap.
  look::fixSize(rect, -1, kChipHeight);
  RectTransform& frame = pictureArea(root);
  look::fixSize(frame, kThumbnail, kThumbnail);
  // The thumbnail gives up its raycasts so that a tap on it goes to the chip's button.
  frame.gameObject().getComponent<engine::ui::Image>()->setRaycastTarget(false);
  RectTransform& name = look::node(root, "TextCollection");
  look::label(name, "", theme::kTextCaption, theme::kTextPrimary, Alignment::MiddleLeft, true)
      .setWrap(false);
  auto& imageLoad = root.addComponent<base::component::ImageLoad>();
  // The same component as on a grid card, with other fields filled: a chip has a collection label
  // but no author, host, delete button or rings, and its loader gets no progress ring.
  auto& card = root.addComponent<CardColoring>();
  card.imageLoad = &imageLoad;
  card.buttonImage = &button;
  card.goCollectionLabel = &name.gameObject();
}

// A round page button that is on while its page is shown.
void buildCardPage(engine::GameObject& root) {
  RectTransform& rect = root.addComponent<RectTransform>();
  look::shape(rect, "circle", theme::kSurfaceMuted);
  root.addComponent<engine::ui::Button>();
  look::fixSize(rect, kPageButton, kPageButton);
  RectTransform& caption = look::node(root, "Text");
  caption.stretchToParent();
  look::label(caption, "", theme::kTextLabel, theme::kTextPrimary, Alignment::MiddleCenter, true)
      .setWrap(false);
  auto& toggle = root.addComponent<base::ButtonToggle>();
  // The second and fourth colours repeat those of the shape and the caption above, which are the
  // look of a page that is not shown. The colours are in place before SetSwitched puts the button
  // into that state.
  toggle.colors = {theme::kAccent, theme::kSurfaceMuted, theme::kOnAccent, theme::kTextPrimary};
  toggle.SetSwitched(false);
  root.addComponent<base::component::ManagerObjectElement>();
}

// A dialog over the screen: the scrim, which takes the taps meant for the screen below, and a
// centred white card whose children stand in a column.
RectTransform& dialogCard(engine::GameObject& dialog) {
  // The dialog's object must already have a RectTransform, as both callers ensure by making it
  // with look::node. The scrim is added before the card so that the card lies over it.
  RectTransform& root = *dialog.getComponent<RectTransform>();
  root.stretchToParent();
  RectTransform& scrim = look::node(dialog, "Scrim");
  scrim.stretchToParent();
  look::shape(scrim, nullptr, theme::kScrim);
  RectTransform& card = look::node(dialog, "ImageBack");
  // The height of 0 is a placeholder: the fitter below sets it to what the column needs, so a
  // longer translation makes the dialog taller.
  card.setSizeDelta({kDialogWidth, 0});
  look::shape(card, "dialog", theme::kSurface);
  look::column(card, theme::kSpace2,
               {theme::kSpace3, theme::kSpace3, theme::kSpace3, theme::kSpace2})
      .setChildForceExpand(Axis::Horizontal, true);
  card.gameObject().addComponent<engine::ui::ContentSizeFitter>().setFit(
      Axis::Vertical, engine::ui::ContentSizeFitter::Fit::PreferredSize);
  return card;
}

// The row of a dialog's buttons at its bottom right.
engine::GameObject& buttonRow(RectTransform& card) {
  // The spacer takes the free width and pushes what follows it to the right, so buttons must be
  // added to the returned object afterwards. Call this after the card's other children are made,
  // because the column places them in order.
  RectTransform& buttons = look::node(card.gameObject(), "Buttons");
  look::row(buttons, theme::kSpace, Alignment::MiddleRight);
  look::fixSize(buttons, -1, theme::kButtonHeight);
  RectTransform& spacer = look::node(buttons.gameObject(), "Spacer");
  spacer.gameObject().addComponent<engine::ui::LayoutElement>().setFlexibleSize(Axis::Horizontal,
                                                                                1);
  return buttons.gameObject();
}

// The entry is looked up in kTableBase, the table of the shared button captions, while the
// dialogs' own texts come from kTable. A caption kept in kTable needs another way, as the privacy
// button shows.
base::ButtonBase& localButton(engine::GameObject& parent, std::string name, const char* entry,
                              look::ButtonStyle style) {
  base::ButtonBase& button = look::button(parent, std::move(name), entry, style);
  if (auto* text = button.gameObject().getComponentInChildren<engine::ui::Text>(true))
    base::locale::LocalizeText::Bind(*text, kTableBase, entry);
  return button;
}

// A button without a control is skipped silently, and the action is then lost.
template <class Action>
void onClick(base::ButtonBase& button, Action action) {
  if (engine::ui::Button* control = button.GetButton())
    control->onClick.addListener(std::move(action));
}

// The listener holds the dialog weakly, so a click after the dialog is gone does nothing.
void hideOnClick(base::ButtonBase& button, base::app::Dialog& dialog) {
  engine::WeakRef<base::app::Dialog> weak = &dialog;
  onClick(button, [weak] {
    if (base::app::Dialog* shown = weak.get()) shown->Hide();
  });
}

// The order of the calls is the order in the card's column: title, sound row, privacy button,
// version, buttons.
void buildSettings(engine::GameObject& canvas, ScreenSelect& screen) {
  RectTransform& root = look::node(canvas, "DialogSettings");
  auto& dialog = root.gameObject().addComponent<DialogSettingsGDPR>();
  RectTransform& card = dialogCard(root.gameObject());
  // The controls' listeners keep this weak reference instead of a plain one to the screen, and
  // look it up on each event, since they may outlast it.
  engine::WeakRef<ScreenSelect> self = &screen;

  localLabel(look::node(card.gameObject(), "TextTitle"), kTable, "settings_title",
             theme::kTextTitle, theme::kTextPrimary, Alignment::MiddleLeft, true);
  RectTransform& sound = look::node(card.gameObject(), "RowSound");
  look::row(sound, theme::kSpace2, Alignment::MiddleLeft);
  look::fixSize(sound, -1, theme::kTouchTarget);
  RectTransform& soundLabel = look::node(sound.gameObject(), "TextSound");
  localLabel(soundLabel, kTable, "settings_sound", theme::kTextBody, theme::kTextPrimary,
             Alignment::MiddleLeft);
  // The label takes the row's free width, which moves the toggle to the right end.
  soundLabel.gameObject().addComponent<engine::ui::LayoutElement>().setFlexibleSize(
      Axis::Horizontal, 1);
  base::ButtonToggle& toggle =
      look::iconToggle(sound.gameObject(), "ToggleSound", "icon_sound_on", "icon_sound_off");
  toggle.onChangeState.addListener([self](bool on) {
    if (ScreenSelect* gallery = self.get()) gallery->ChangeSoundState(on);
  });
  dialog.buttonSound = &toggle;

  // Made with look::button because localButton would bind the caption to kTableBase, and this
  // entry belongs to kTable.
  base::ButtonBase& privacy =
      look::button(card.gameObject(), "ButtonPrivacy", "", look::ButtonStyle::Outlined);
  // The button already has a Text, so localLabel just binds it here; the size, colour and
  // alignment would take effect if there were none.
  localLabel(*privacy.gameObject().find("Text")->getComponent<RectTransform>(), kTable,
             "settings_privacy", theme::kTextLabel, theme::kAccent, Alignment::MiddleCenter, true);
  onClick(privacy, [self] {
    if (ScreenSelect* gallery = self.get()) gallery->EditConsentGDPR();
  });
  dialog.buttonGDPR = &privacy.gameObject();

  const std::string version = screen.engine().platform().version();
  RectTransform& versionText = look::node(card.gameObject(), "DataVersion");
  look::label(versionText, version, theme::kTextCaption, theme::kTextSecondary,
              Alignment::MiddleLeft);
  // The version is captured by value, as the formatter can run after this function has returned.
  // It replaces the first "{0}", three characters long: "Version {0}" with 1.2 gives "Version
  // 1.2". A text without the mark is shown as it is.
  base::locale::LocalizeText::Bind(*versionText.gameObject().getComponent<engine::ui::Text>(),
                                   kTable, "about_version", [version](const std::string& text) {
                                     std::string shown = text;
                                     if (const size_t at = shown.find("{0}");
                                         at != std::string::npos)
                                       shown.replace(at, 3, version);
                                     return shown;
                                   });

  engine::GameObject& buttons = buttonRow(card);
  hideOnClick(localButton(buttons, "ButtonClose", "button_close", look::ButtonStyle::Text), dialog);
  // Hidden once it is complete; ShowDialogSettings brings it up through the pointer stored next.
  root.gameObject().setActive(false);
  screen.dialogSettingsGDPR = &dialog;
}

// Cancel is wired here, but Delete is not: the screen receives its control in buttonDelete, and no
// listener added here acts on it or hides the dialog.
void buildDelete(engine::GameObject& canvas, ScreenSelect& screen) {
  RectTransform& root = look::node(canvas, "DialogDelete");
  auto& dialog = root.gameObject().addComponent<base::app::Dialog>();
  RectTransform& card = dialogCard(root.gameObject());
  localLabel(look::node(card.gameObject(), "TextTitle"), kTable, "delete_title", theme::kTextTitle,
             theme::kTextPrimary, Alignment::UpperLeft, true);
  localLabel(look::node(card.gameObject(), "TextMessage"), kTable, "delete_message",
             theme::kTextBody, theme::kTextSecondary, Alignment::UpperLeft);
  engine::GameObject& buttons = buttonRow(card);
  hideOnClick(localButton(buttons, "ButtonCancel", "button_cancel", look::ButtonStyle::Text),
              dialog);
  base::ButtonBase& remove =
      localButton(buttons, "ButtonDelete", "button_delete", look::ButtonStyle::Filled);
  root.gameObject().setActive(false);
  screen.dialogDelete = &dialog;
  screen.buttonDelete = remove.GetButton();
}

}  // namespace

engine::ui::Text& localLabel(RectTransform& rect, const char* table, const char* entry, float size,
                             engine::Color color, Alignment alignment, bool bold) {
  engine::ui::Text* text = rect.gameObject().getComponent<engine::ui::Text>();
  // A new label shows the entry's key until the binding replaces it. An existing Text keeps its
  // own look.
  if (!text) text = &look::label(rect, entry, size, color, alignment, bold);
  base::locale::LocalizeText::Bind(*text, table, entry);
  return *text;
}

void defineTemplates(engine::Engine& engine) {
  // The checks let this be called again for the same engine: a name that is already defined keeps
  // its first builder.
  auto& templates = engine::ui::Templates::of(engine);
  if (!templates.has("CardColoring")) templates.define("CardColoring", buildCardColoring);
  if (!templates.has("CardCollection")) templates.define("CardCollection", buildCardCollection);
  if (!templates.has("CardPage")) templates.define("CardPage", buildCardPage);
}

// Both builders store pointers in the screen, so the screen component must exist before this call.
void buildDialogs(engine::GameObject& canvas, ScreenSelect& screen) {
  buildSettings(canvas, screen);
  buildDelete(canvas, screen);
}

}  // namespace tavo::game::coloring::quorvel::screen::scene
