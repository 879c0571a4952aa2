// ui_look [OUT.png] [WxH]: draws a sheet of the UI's pieces (title bar, chips, a card with text
// in English, Russian and Japanese, buttons in their states, the icons, progress) the way the
// game's screens will, on a headless window, and writes it as PNG. For looking at, not a test.
#include <cstdio>
#include <string>

#include "engine/platform/png_file.hpp"
#include "engine/platform/window.hpp"
#include "engine/platform_log.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/graphics/image.hpp"
#include "engine/ui/graphics/sprite_loader.hpp"
#include "engine/ui/graphics/text.hpp"
#include "engine/ui/layout/box_layout_group.hpp"
#include "engine/ui/layout/layout_element.hpp"
#include "engine/ui/theme.hpp"
#include "engine/ui/ui_objects.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/widgets/button.hpp"

namespace {

using namespace engine::ui;
using engine::Color;
using engine::GameObject;

// Helpers that turn a bare node into a piece of the sheet by adding components to it. They return
// the component or rect they made where the caller may want to adjust it further. The engine and
// the canvas are held by reference and must outlive the sheet.
class Sheet {
 public:
  Sheet(engine::Engine& engine, Canvas& canvas)
      : engine_(engine), canvas_(canvas), sprites_(SpriteLoader::defaultFolder()) {}

  RectTransform& node(const std::string& name, GameObject& parent) {
    return createUiObject(engine_, name, &parent);
  }
  // Gives the node an Image tinted with the colour. A null sprite name leaves the Image without a
  // sprite, which the plain fills such as the background and the title bar use; a sprite with a
  // left border is sliced so that its corners keep their shape when stretched.
  Image& shape(RectTransform& rect, const char* sprite, Color color) {
    auto& image = rect.gameObject().addComponent<Image>();
    if (sprite) {
      image.setSprite(sprites_.load(sprite, canvas_));
      if (image.sprite() && image.sprite()->border.left > 0) image.setType(Image::Type::Sliced);
    }
    image.setColor(color);
    return image;
  }
  Text& label(RectTransform& rect, const std::string& text, float size, Color color,
              Alignment alignment, bool bold = false) {
    auto& t = rect.gameObject().addComponent<Text>();
    t.setText(text);
    t.setFontSize(size);
    t.setColor(color);
    t.setAlignment(alignment);
    t.setBold(bold);
    return t;
  }
  // Rows keep their height: on a short screen the sheet runs off the bottom rather than squash.
  void height(RectTransform& rect, float h) {
    auto& e = rect.gameObject().addComponent<LayoutElement>();
    e.setMinSize(Axis::Vertical, h);
    e.setPreferredSize(Axis::Vertical, h);
  }
  void width(RectTransform& rect, float w) {
    // Reuses a LayoutElement already on the node, so a width can be added after height(). Only the
    // preferred width is set, with no minimum, so a crowded row may still narrow the node, while
    // height() also sets a minimum.
    auto* e = rect.gameObject().getComponent<LayoutElement>();
    (e ? *e : rect.gameObject().addComponent<LayoutElement>())
        .setPreferredSize(Axis::Horizontal, w);
  }
  void size(RectTransform& rect, float w, float h) {
    width(rect, w);
    height(rect, h);
  }
  // Children get their preferred sizes and are not stretched to fill the row; spare room stays
  // empty unless a child asks for it with a flexible size. The group is returned so that the
  // caller can add padding.
  BoxLayoutGroup& row(RectTransform& rect, float spacing, Alignment alignment) {
    auto& g = rect.gameObject().addComponent<HorizontalLayoutGroup>();
    g.setSpacing(spacing);
    g.setChildAlignment(alignment);
    g.setControlChildSize(Axis::Horizontal, true);
    g.setControlChildSize(Axis::Vertical, true);
    g.setChildForceExpand(Axis::Horizontal, false);
    g.setChildForceExpand(Axis::Vertical, false);
    return g;
  }
  // The vertical counterpart of row(): children keep their own heights and stack from the start,
  // and spare height is not shared out among them.
  BoxLayoutGroup& column(RectTransform& rect, float spacing, const Padding& padding) {
    auto& g = rect.gameObject().addComponent<VerticalLayoutGroup>();
    g.setSpacing(spacing);
    g.setPadding(padding);
    g.setControlChildSize(Axis::Horizontal, true);
    g.setControlChildSize(Axis::Vertical, true);
    g.setChildForceExpand(Axis::Vertical, false);
    return g;
  }
  // A button: a filled or outlined shape with a label, at least a touch target high.
  Button& button(GameObject& parent, const std::string& name, const std::string& text, bool filled,
                 bool enabled) {
    auto& rect = node(name, parent);
    shape(rect, filled ? "button" : "outline", filled ? theme::kAccent : theme::kAccent);
    auto& b = rect.gameObject().addComponent<Button>();
    // None of the colours passed here depend on enabled, so a disabled look has to come from the
    // Button itself.
    b.setInteractable(enabled);
    auto& caption = node("Text", rect.gameObject());
    caption.stretchToParent();
    label(caption, text, theme::kTextLabel, filled ? theme::kOnAccent : theme::kAccent,
          Alignment::MiddleCenter, true);
    // The caption is stretched to the button and does not size it, so the width is the same for
    // each text: a longer caption needs a larger number here.
    size(rect, theme::dp(120), theme::kButtonHeight);
    return b;
  }
  // A chip: a pill with its label, filled when it is the current one.
  void chip(GameObject& parent, const std::string& text, bool current) {
    auto& rect = node("Chip" + text, parent);
    // The pill is the round sprite widened: if it has a border, shape() slices it and the ends
    // stay round.
    shape(rect, "circle", current ? theme::kAccent : theme::kSurfaceMuted);
    auto& caption = node("Text", rect.gameObject());
    caption.stretchToParent();
    label(caption, text, theme::kTextLabel, current ? theme::kOnAccent : theme::kTextPrimary,
          Alignment::MiddleCenter, true);
    // The width is estimated from the text rather than measured: "City" gives 24 + 4 * 9 = 60 dp
    // and "Samples" 24 + 7 * 9 = 87 dp. size() counts bytes, which equal letters only for ASCII
    // names like the ones used here.
    size(rect, theme::dp(24) + float(text.size()) * theme::dp(9), theme::dp(36));
  }
  SpriteLoader& sprites() { return sprites_; }

 private:
  engine::Engine& engine_;
  Canvas& canvas_;
  SpriteLoader sprites_;
};

// Builds the whole sheet under the canvas: a background, then one column whose children are the
// sections from top to bottom. Sections are siblings in creation order, so moving a block moves it
// on the sheet.
void build(engine::Engine& engine, Canvas& canvas) {
  Sheet s(engine, canvas);
  GameObject& root = canvas.gameObject();
  // Made before the page, since the sheet relies on earlier siblings being drawn beneath later
  // ones; the card's shadow relies on it too.
  auto& background = s.node("Background", root);
  background.stretchToParent();
  s.shape(background, nullptr, theme::kBackground);

  auto& page = s.node("Page", root);
  page.stretchToParent();
  // No padding here, so the title bar can span the full width; the other sections inset their own
  // content.
  s.column(page, theme::kSpace2, {0, 0, 0, 0});

  // Title bar.
  auto& bar = s.node("TitleBar", page.gameObject());
  s.shape(bar, nullptr, theme::kSurface);
  s.height(bar, theme::dp(64));
  auto& barRow = s.row(bar, theme::kSpace, Alignment::MiddleLeft);
  barRow.setPadding({theme::kSpace2, theme::kSpace, 0, 0});
  auto& title = s.node("TextTitle", bar.gameObject());
  s.label(title, "Quorvel", theme::kTextTitle, theme::kTextPrimary, Alignment::MiddleLeft, true);
  // The title takes the spare width, which moves the settings icon to the right end of the bar.
  title.gameObject().addComponent<LayoutElement>().setFlexibleSize(Axis::Horizontal, 1);
  auto& gear = s.node("ButtonSettings", bar.gameObject());
  // The node is a touch target wide but only an icon high, so the aspect is preserved to keep the
  // gear from being stretched sideways.
  s.shape(gear, "icon_settings", theme::kTextSecondary).setPreserveAspect(true);
  s.size(gear, theme::kTouchTarget, theme::kIconSize);

  // Collection chips.
  auto& chips = s.node("Collections", page.gameObject());
  s.height(chips, theme::dp(36));
  s.row(chips, theme::kSpace, Alignment::MiddleLeft)
      .setPadding({theme::kSpace2, theme::kSpace2, 0, 0});
  s.chip(chips.gameObject(), "Saved", false);
  s.chip(chips.gameObject(), "Samples", true);
  s.chip(chips.gameObject(), "Nature", false);
  s.chip(chips.gameObject(), "City", false);

  // A card with its shadow, text in three scripts.
  auto& holder = s.node("CardHolder", page.gameObject());
  // The holder has a fixed height and no layout group, so the shadow and the card can overlap,
  // each placed by its own offsets. The card does not grow with its text: longer messages need a
  // larger height here.
  s.height(holder, theme::dp(210));
  auto& shadow = s.node("Shadow", holder.gameObject());
  shadow.stretchToParent();
  // Measured against the card's offsets below, the shadow reaches 8 dp past it on both sides, 10
  // dp below and 6 dp above, so it looks cast downwards. Its height is 210 + 10 + 6 = 226 dp.
  shadow.setOffsetMin({theme::kSpace2 - theme::dp(8), -theme::dp(10)});
  shadow.setOffsetMax({-theme::kSpace2 + theme::dp(8), theme::dp(6)});
  // A white tint leaves the sprite's own colours unchanged.
  s.shape(shadow, "shadow", {1, 1, 1, 1});
  auto& card = s.node("Card", holder.gameObject());
  card.stretchToParent();
  card.setOffsetMin({theme::kSpace2, 0});
  card.setOffsetMax({-theme::kSpace2, 0});
  s.shape(card, "panel", theme::kSurface);
  s.column(card, theme::kSpace, {theme::kSpace3, theme::kSpace3, theme::kSpace3, theme::kSpace3});
  // Adds one text to the card's column. It sets no LayoutElement, so the height of each text comes
  // from the Text itself and wrapped lines push the next one down.
  auto addText = [&](const char* name, const std::string& text, float size, Color color,
                     bool bold) {
    auto& rect = s.node(name, card.gameObject());
    s.label(rect, text, size, color, Alignment::UpperLeft, bold);
  };
  addText("TextTitle", "Colour by number", theme::kTextSubtitle, theme::kTextPrimary, true);
  addText("TextMessage", "Pick a colour, then tap the regions to fill them with the photo.",
          theme::kTextBody, theme::kTextSecondary, false);
  addText("TextRussian", "Выберите цвет и нажмите на области, чтобы раскрасить их.",
          theme::kTextBody, theme::kTextSecondary, false);
  addText("TextJapanese", "色を選んで、塗りたい場所をタップしてください。", theme::kTextBody,
          theme::kTextSecondary, false);

  // Buttons: filled, outlined, disabled.
  auto& buttons = s.node("Buttons", page.gameObject());
  s.height(buttons, theme::kButtonHeight);
  s.row(buttons, theme::kSpace2, Alignment::MiddleLeft)
      .setPadding({theme::kSpace2, theme::kSpace2, 0, 0});
  s.button(buttons.gameObject(), "ButtonPositive", "Save", true, true);
  s.button(buttons.gameObject(), "ButtonNegative", "Cancel", false, true);
  s.button(buttons.gameObject(), "ButtonDisabled", "Share", true, false);

  // Icons on round muted backgrounds.
  const char* icons[] = {"icon_back",     "icon_share",    "icon_save",      "icon_copy",
                         "icon_settings", "icon_sound_on", "icon_sound_off", "icon_delete",
                         "icon_close",    "icon_retry",    "icon_photo",     "icon_check"};
  for (int line = 0; line < 2; ++line) {
    auto& icons6 = s.node("Icons" + std::to_string(line), page.gameObject());
    s.height(icons6, theme::kTouchTarget);
    s.row(icons6, theme::kSpace, Alignment::MiddleLeft)
        .setPadding({theme::kSpace2, theme::kSpace2, 0, 0});
    for (int i = 0; i < 6; ++i) {
      const char* name = icons[line * 6 + i];
      auto& disc = s.node(name, icons6.gameObject());
      // The second icon of the first line, "icon_share", is drawn in accent colours to show the
      // highlighted look beside the plain one.
      s.shape(disc, "circle", i == 1 && line == 0 ? theme::kAccent : theme::kSurface);
      s.size(disc, theme::kTouchTarget, theme::kTouchTarget);
      auto& glyph = s.node("Icon", disc.gameObject());
      // The disc has no layout group, so the glyph is sized directly.
      glyph.setSizeDelta({theme::kIconSize, theme::kIconSize});
      s.shape(glyph, name, i == 1 && line == 0 ? theme::kOnAccent : theme::kTextPrimary);
    }
  }

  // Progress: a ring at 30 %, a bar at 50 %.
  auto& progress = s.node("Progress", page.gameObject());
  s.height(progress, theme::dp(72));
  s.row(progress, theme::kSpace3, Alignment::MiddleLeft)
      .setPadding({theme::kSpace2, theme::kSpace2, 0, 0});
  auto& ringHolder = s.node("Radial", progress.gameObject());
  s.size(ringHolder, theme::dp(72), theme::dp(72));
  // The track and the fill stretch over the same square with the same sprite, so the coloured arc
  // lies exactly on the muted ring.
  auto& track = s.node("ImageBackground", ringHolder.gameObject());
  track.stretchToParent();
  s.shape(track, "ring", theme::kSurfaceMuted);
  auto& fill = s.node("ImageForegraund", ringHolder.gameObject());
  fill.stretchToParent();
  auto& ring = s.shape(fill, "ring", theme::kAccent);
  // Set after shape(), which may have chosen Sliced; a partial ring needs the Filled type. An
  // amount of 0.3 covers 0.3 * 360 = 108 degrees, starting at the top.
  ring.setType(Image::Type::Filled);
  ring.setFillMethod(Image::FillMethod::Radial360);
  ring.setFillOrigin(Image::FillOrigin::Top);
  ring.setFillAmount(0.3f);
  auto& percent = s.node("TextLabel", ringHolder.gameObject());
  percent.stretchToParent();
  // The caption is written by hand and has to be changed together with the fill amount.
  s.label(percent, "30%", theme::kTextLabel, theme::kTextPrimary, Alignment::MiddleCenter, true);
  auto& barHolder = s.node("Horizontal", progress.gameObject());
  s.size(barHolder, theme::dp(220), theme::dp(8));
  auto& barTrack = s.node("ImageBackground", barHolder.gameObject());
  barTrack.stretchToParent();
  s.shape(barTrack, "circle", theme::kSurfaceMuted);
  auto& barFill = s.node("ImageForegraund", barHolder.gameObject());
  // The bar shows its value through its anchors, not a fill amount: from 0 to 0.5 of the track's
  // width, which is 110 of 220 dp. The zero size delta makes the rect end exactly at the anchors.
  barFill.setAnchors({0, 0}, {0.5f, 1});
  barFill.setSizeDelta({0, 0});
  s.shape(barFill, "circle", theme::kAccent);
}

}  // namespace

// Exits with 0 once the picture is written, 1 when there is no window or the file could not be
// written, and 2 for a malformed size.
int main(int argc, char** argv) {
  const std::string out = argc > 1 ? argv[1] : "ui_look.png";
  int width = 720, height = 1280;
  // Both numbers must be read: "720" alone yields one and is refused. Without a second argument
  // the defaults stay.
  if (argc > 2 && std::sscanf(argv[2], "%dx%d", &width, &height) != 2) {
    std::fprintf(stderr, "ui_look: size is WxH, e.g. 720x1280\n");
    return 2;
  }
  auto window = engine::Window::open(
      {.title = "ui_look", .width = width, .height = height, .headless = true});
  if (!window) return 1;
  // Declared outside the block so that the result outlives the engine.
  bool written = false;
  {
    // The inner block destroys the engine before the window whose graphics it draws with.
    engine::Engine engine;
    auto platform = std::make_unique<engine::HeadlessPlatform>();
    // The metrics repeat the window's size so that the UI is laid out for the surface it is drawn
    // on. They are set before the platform is moved into the engine, after which this pointer is
    // empty.
    platform->metrics.width = width;
    platform->metrics.height = height;
    engine.setPlatform(std::move(platform));
    Canvas& canvas = createCanvas(engine, "Canvas");
    auto& scaler = canvas.gameObject().addComponent<CanvasScaler>();
    scaler.mode = ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {900, 1600};
    scaler.followOrientation = true;
    // Landscape sizes scale by height and the others by width. At the default 720x1280 both ratios
    // are 0.8 (720 / 900 and 1280 / 1600), so the choice matters only for other proportions.
    scaler.matchWidthOrHeight = width > height ? 1.0f : 0.0f;
    build(engine, canvas);
    // Several frames let layouts and glyphs settle; only the last one is read back.
    for (int frame = 0; frame < 3; ++frame) {
      engine.step(1.0 / 60.0);
      UiSystem::of(engine).render(window->graphics());
    }
    // No render target was set, so null asks for the window's own image. It is read while the
    // engine is still alive, after the last render.
    written = engine::writePngFile(window->graphics().readBack(nullptr)->pixels(), out);
  }
  if (written) std::printf("ui_look: %s\n", out.c_str());
  return written ? 0 : 1;
}
