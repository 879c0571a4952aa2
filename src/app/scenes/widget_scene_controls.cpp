// The widget scene's controls: progress in its three forms, a radio group of chips, buttons
// enabled and disabled (one opens the alert dialog), labels in English, Russian and Japanese.
#include "app/scenes/widget_scene_parts.hpp"
#include "engine/ui/layout/layout_element.hpp"
#include "engine/ui/theme.hpp"
#include "ui/alert_dialog.hpp"
#include "ui/widget_look.hpp"

namespace quorvel::app::widget_scene {

using tavo::base::component::Progress;

// Both the panels' padding and the grid's cell width are computed from this value, so changing it
// here keeps the two in step.
float gap() { return theme::dp(10); }

namespace {

// A white card with rounded corners whose children stand in a row or a column.
RectTransform& card(engine::GameObject& parent, std::string name, float height) {
  RectTransform& rect = look::node(parent, std::move(name));
  look::shape(rect, "panel", theme::kSurface);
  // A height of -1 leaves the height to the card's own layout, as for the labels; the width is
  // left to the parent in either case.
  look::fixSize(rect, -1, height);
  return rect;
}

void progressCard(engine::GameObject& parent) {
  // The ring's 56 dp plus the padding above and below it, so the ring just fits.
  RectTransform& holder = card(parent, "CardProgress", theme::dp(56) + 2 * theme::kSpace);
  look::row(holder, theme::kSpace3, Alignment::MiddleLeft)
      .setPadding({theme::kSpace2, theme::kSpace2, theme::kSpace, theme::kSpace});
  RectTransform& bars = look::node(holder.gameObject(), "Bars");
  look::column(bars, theme::kSpace, {0, 0, 0, 0}).setChildAlignment(Alignment::MiddleLeft);
  // The bars take whatever width the ring leaves, which places the ring at the right end of the
  // card.
  bars.gameObject().addComponent<engine::ui::LayoutElement>().setFlexibleSize(Axis::Horizontal, 1);
  look::progress(bars.gameObject(), "ProgressZero", Progress::Type::Horizontal).SetValue(0.0f);
  look::progress(bars.gameObject(), "ProgressHalf", Progress::Type::Horizontal).SetValue(0.5f);
  Progress& ring = look::progress(holder.gameObject(), "ProgressRadial", Progress::Type::Radial);
  // Keeps the ring square inside the row, whatever space the card has.
  look::fixSize(*ring.gameObject().getComponent<RectTransform>(), theme::dp(56), theme::dp(56));
  ring.SetValue(0.3f);
}

void chips(engine::GameObject& parent) {
  RectTransform& line = look::node(parent, "Chips");
  look::row(line, theme::kSpace, Alignment::MiddleLeft);
  look::fixSize(line, -1, theme::dp(40));
  // Made before the chips, because each chip is given the group's address as it is created.
  auto& group = line.gameObject().addComponent<tavo::base::ButtonToggleSwitch>();
  for (const char* name : {"All", "Saved", "Nature", "City"})
    look::chip(line.gameObject(), std::string("Toggle") + name, name).SetRadioSwitch(&group);
  // Comes after the loop, when all four chips have joined the group, so that the choice applies to
  // the complete set.
  group.OnSwitch(1);
}

void openDialog(engine::Engine& engine, engine::WeakRef<engine::ui::Text> status) {
  // Makes one handler for each answer. Keeping the bare pointer is enough because the answers are
  // string literals, which live as long as the program.
  const auto tell = [status](const char* answer) {
    return [status, answer] {
      // The answer comes later than this call, when the status text may already have been
      // destroyed.
      if (auto* text = status.get()) text->setText(answer);
    };
  };
  tavo::base::support::AlertDialog::Buider(engine)
      .setTitle("Delete this colouring?")
      .setMessage("The picture stays in the gallery; the colours you filled in are lost.")
      .setPositiveButton("Delete", tell("Deleted"))
      .setNegativeButton("Cancel", tell("Kept"))
      .create()
      ->show();
  // Marks the time between opening and answering; "Deleted" or "Kept" replaces it when a button is
  // pressed.
  if (auto* text = status.get()) text->setText("Dialog open");
}

void buttons(engine::GameObject& parent, engine::GameObject& status) {
  RectTransform& line = look::node(parent, "Buttons");
  look::row(line, theme::kSpace2, Alignment::MiddleLeft);
  look::fixSize(line, -1, theme::kButtonHeight);
  auto& dialog =
      look::button(line.gameObject(), "ButtonDialog", "Dialog", look::ButtonStyle::Filled);
  // Refers to the title bar's text, which lies outside this panel and is therefore held weakly.
  // The listener passes it on to the dialog's handlers.
  engine::WeakRef<engine::ui::Text> statusText = status.getComponent<engine::ui::Text>();
  // The button's object is kept to reach the engine at the time of the click, so no reference to
  // the engine has to be stored.
  engine::WeakRef<engine::GameObject> owner = &dialog.gameObject();
  dialog.GetButton()->onClick.addListener([owner, statusText] {
    if (engine::GameObject* button = owner.get()) openDialog(button->engine(), statusText);
  });
  look::button(line.gameObject(), "ButtonOutlined", "Cancel", look::ButtonStyle::Outlined);
  // Disabled right after it is made, to show the third state beside the filled and the outlined
  // button.
  look::button(line.gameObject(), "ButtonDisabled", "Share", look::ButtonStyle::Filled)
      .SetEnable(false);
}

void labels(engine::GameObject& parent) {
  RectTransform& holder = card(parent, "CardLabels", -1);
  // The card was made with a height of -1, so this column and its padding decide how tall it is.
  look::column(holder, theme::kSpaceHalf,
               {theme::kSpace2, theme::kSpace2, theme::kSpace2 - theme::kSpaceHalf,
                theme::kSpace2 - theme::kSpaceHalf});
  // Each pair is the object's name and its text. The scripts differ on purpose, so one style is
  // seen with Latin, Cyrillic and Japanese glyphs.
  const std::pair<const char*, const char*> lines[] = {
      {"TextEnglish", "Pick a colour, tap to fill."},
      {"TextRussian", "Выберите цвет и коснитесь."},
      {"TextJapanese", "色を選んでタップしてね。"},
  };
  for (const auto& [name, text] : lines)
    look::label(look::node(holder.gameObject(), name), text, theme::kTextBody, theme::kTextPrimary,
                Alignment::MiddleLeft);
}

}  // namespace

void buildControls(engine::GameObject& panel, engine::GameObject& status) {
  // The calls run from top to bottom of the panel, which lays its children out in a column.
  progressCard(panel);
  chips(panel);
  buttons(panel, status);
  labels(panel);
}

}  // namespace quorvel::app::widget_scene
