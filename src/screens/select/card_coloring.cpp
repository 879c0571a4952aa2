/*
 * Fills a card's optional parts, each held by a weak reference, so a setter whose part is missing
 * does nothing. The label, progress and recycle setters also switch their part on. The click
 * setters clear the button's listeners first, so setting a card up again leaves one action for
 * each button.
 */
#include "screens/select/card_coloring.hpp"

#include "support/locale/localize_text.hpp"
#include "ui/text_case.hpp"

namespace tavo::game::coloring::quorvel::screen {

namespace {

constexpr const char* kTable = "TableStringsColoringQuorvel";

// Changes only A to Z, so the key does not depend on the locale: "Street Art" becomes "street
// art", and the bytes of accented letters stay as they are.
std::string lowerCase(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return text;
}

}  // namespace

engine::ui::Text* CardColoring::showLabel(const engine::WeakRef<engine::GameObject>& label) {
  engine::GameObject* object = label.get();
  if (!object) return nullptr;
  object->setActive(true);
  auto* text = object->getComponent<engine::ui::Text>();
  // The label's own text is preferred; otherwise one among its children is used. The object is
  // already active by now, even if neither exists.
  return text ? text : object->getComponentInChildren<engine::ui::Text>(true);
}

void CardColoring::SetImageClickListener(std::function<void()> action) {
  engine::ui::Button* button = buttonImage.get();
  if (!button) return;
  button->onClick.removeAllListeners();
  engine::WeakRef<CardColoring> self = this;
  button->onClick.addListener([self, action = std::move(action)] {
    CardColoring* card = self.get();
    if (!card) return;
    // The sound comes first and plays even when the action is empty.
    base::audio::SoundEffects::Get(card->engine()).PlayOneShot(card->audioClipSelect);
    if (action) action();
  });
}

void CardColoring::SetHostLabel(const std::string& host) {
  if (engine::ui::Text* text = showLabel(goHostLabel)) text->setText(host);
}

void CardColoring::SetAuthorLabel(const std::string& author) {
  if (engine::ui::Text* text = showLabel(goAuthorLabel)) text->setText(author);
}

void CardColoring::SetCollectionLabel(const std::string& collection) {
  engine::ui::Text* text = showLabel(goCollectionLabel);
  if (!text) return;
  text->setText(collection);
  base::locale::LocalizeText::Bind(
      *text, kTable, lowerCase(collection),
      [](const std::string& localised) { return base::component::toUpperCase(localised); });
}

void CardColoring::SetFilled(float fraction) {
  base::component::Progress* ring = progressFilled.get();
  if (!ring) return;
  // The badge is the ring's parent, so that is what has to be switched on.
  if (engine::GameObject* badge = ring->gameObject().parent()) badge->setActive(true);
  ring->SetValue(fraction);
}

void CardColoring::SetButtonRecycleListener(std::function<void()> action) {
  engine::GameObject* object = goButtonRecycle.get();
  if (!object) return;
  object->setActive(true);
  auto* button = object->getComponent<engine::ui::Button>();
  if (!button) return;
  button->onClick.removeAllListeners();
  button->onClick.addListener([action = std::move(action)] {
    if (action) action();
  });
}

}  // namespace tavo::game::coloring::quorvel::screen
