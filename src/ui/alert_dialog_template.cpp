// The game's "AlertDialog" template: a white card with 20-dp corners centred on the scrim, the
// title and message at the top, the buttons at the bottom right (positive filled with the
// accent, negative as accent text, neutral at the far left).
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/layout/layout_element.hpp"
#include "engine/ui/templates.hpp"
#include "engine/ui/theme.hpp"
#include "ui/alert_dialog.hpp"
#include "ui/widget_look.hpp"

namespace tavo::base::support {

namespace theme = engine::ui::theme;
using engine::ui::Alignment;
using engine::ui::Axis;

namespace {

// Above every screen canvas: the dialog is modal.
constexpr int kDialogSortingOrder = 100;

void buildAlertDialog(engine::GameObject& root) {
  root.addComponent<engine::ui::RectTransform>();
  auto& canvas = root.addComponent<engine::ui::Canvas>();
  canvas.sortingOrder = kDialogSortingOrder;
  look::screenScaler(root);

  auto& scrim = look::node(root, "Scrim");
  scrim.stretchToParent();
  look::shape(scrim, nullptr, theme::kScrim);  // takes the taps meant for the screen below

  auto& back = look::node(root, "ImageBack");
  back.setSizeDelta(AlertDialog::kSizePort);
  look::shape(back, "dialog", theme::kSurface);
  look::column(back, theme::kSpace2,
               {theme::kSpace3, theme::kSpace3, theme::kSpace3, theme::kSpace3});

  auto& title = look::node(back.gameObject(), "TextTitle");
  look::label(title, "", theme::kTextTitle, theme::kTextPrimary, Alignment::UpperLeft, true);
  auto& message = look::node(back.gameObject(), "TextMessage");
  look::label(message, "", theme::kTextBody, theme::kTextSecondary, Alignment::UpperLeft);
  message.gameObject().addComponent<engine::ui::LayoutElement>().setFlexibleSize(Axis::Vertical, 1);

  auto& buttons = look::node(back.gameObject(), "Buttons");
  look::row(buttons, theme::kSpace, Alignment::MiddleRight);
  look::fixSize(buttons, -1, theme::kButtonHeight);
  const auto add = [&](const char* name, look::ButtonStyle style) {
    look::button(buttons.gameObject(), name, "", style).gameObject().setActive(false);
  };
  add("ButtonNeutral", look::ButtonStyle::Text);
  auto& spacer = look::node(buttons.gameObject(), "Spacer");
  spacer.gameObject().addComponent<engine::ui::LayoutElement>().setFlexibleSize(Axis::Horizontal,
                                                                                1);
  add("ButtonNegative", look::ButtonStyle::Text);
  add("ButtonPositive", look::ButtonStyle::Filled);

  root.addComponent<AlertDialog>();
}

}  // namespace

void AlertDialog::defineTemplate(engine::Engine& engine) {
  engine::ui::Templates::of(engine).define(kTemplate, buildAlertDialog);
}

}  // namespace tavo::base::support
