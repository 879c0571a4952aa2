/*
 * Keeps a label's text in step with the selected locale. Bind and SetEntry store what to show and
 * refresh at once; between onCreated and onDestroyed a listener refreshes it again on each locale
 * change.
 */
#include "support/locale/localize_text.hpp"

#include "engine/locale/localization.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/runtime/game_object.hpp"
#include "support/locale/locale.hpp"

namespace tavo::base::locale {

using engine::locale::Localization;

LocalizeText& LocalizeText::Bind(engine::ui::Text& text, std::string table, std::string entry,
                                 Shape shape) {
  // Reuses the component already there, so binding a text again replaces its entry instead of
  // adding a rival.
  auto* bound = text.gameObject().getComponent<LocalizeText>();
  if (!bound) bound = &text.gameObject().addComponent<LocalizeText>();
  bound->SetEntry(std::move(table), std::move(entry), std::move(shape));
  return *bound;
}

void LocalizeText::SetEntry(std::string table, std::string entry, Shape shape) {
  table_ = std::move(table);
  entry_ = std::move(entry);
  shape_ = std::move(shape);
  refresh();
}

void LocalizeText::onCreated() {
  // Held weakly, so a call that arrives after the component is gone does nothing.
  engine::WeakRef<LocalizeText> self = this;
  listener_ = Localization::of(engine()).addSelectedLocaleListener([self] {
    if (LocalizeText* text = self.get()) text->refresh();
  });
  refresh();
}

void LocalizeText::onDestroyed() { Localization::of(engine()).removeSelectedLocaleListener(listener_); }

void LocalizeText::refresh() {
  // A component not yet bound has no names to look up; its label keeps its text.
  if (table_.empty() || entry_.empty()) return;
  auto* text = gameObject().getComponent<engine::ui::Text>();
  if (!text) return;
  const std::string looked = Locale::getString(table_, entry_);
  text->setText(shape_ ? shape_(looked) : looked);
}

}  // namespace tavo::base::locale
