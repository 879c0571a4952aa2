/*
 * Makes a dialog from the shared template and runs its life. The builder ensures that the template
 * exists, clones it inactive, and writes texts and click listeners straight into the parts the
 * clone found by name in onCreated. The dialog and its parts are held by weak references that are
 * tested at each use, so a missing part or a destroyed dialog turns a setter into a no-op instead
 * of a crash.
 */
#include "ui/alert_dialog.hpp"

#include "engine/ui/templates.hpp"
#include "ui/screen_orientation.hpp"
#include "ui/text_case.hpp"

namespace tavo::base::support {

using engine::GameObject;

namespace {

template <class T>
T* partNamed(const GameObject& root, std::string_view name) {
  // The true includes inactive objects, without which the buttons, inactive in the template, would
  // not be found. The first match wins.
  for (T* candidate : root.getComponentsInChildren<T>(true))
    if (candidate->gameObject().name() == name) return candidate;
  return nullptr;
}

}  // namespace

// The scaler sits on the root itself, the other parts anywhere below it. The names must match the
// template's: a renamed part stays null and its setter then does nothing.
void AlertDialog::onCreated() {
  const GameObject& root = gameObject();
  scaler = root.getComponent<engine::ui::CanvasScaler>();
  imageBack = partNamed<engine::ui::RectTransform>(root, "ImageBack");
  textTitle = partNamed<engine::ui::Text>(root, "TextTitle");
  textMessage = partNamed<engine::ui::Text>(root, "TextMessage");
  buttonPositive = partNamed<ButtonBase>(root, "ButtonPositive");
  buttonNegative = partNamed<ButtonBase>(root, "ButtonNegative");
  buttonNeutral = partNamed<ButtonBase>(root, "ButtonNeutral");
}

void AlertDialog::show() {
  // The orientation is read at each show and applied before activation. Landscape gives a match of
  // 1 and a card of 1000 by 700, portrait a match of 0 and 700 by 1000.
  const bool isLand = component::GetOrientation(engine()) == component::kOrientationLandscape;
  if (auto* s = scaler.get()) s->matchWidthOrHeight = isLand ? 1.0f : 0.0f;
  if (auto* back = imageBack.get()) back->setSizeDelta(isLand ? kSizeLand : kSizePort);
  gameObject().setActive(true);
}

void AlertDialog::close() { gameObject().destroy(); }

AlertDialog::Buider::Buider(engine::Engine& engine) {
  auto& templates = engine::ui::Templates::of(engine);
  if (!templates.has(kTemplate)) defineTemplate(engine);
  GameObject* original = templates.get(kTemplate);
  // Both references stay empty here, so the setters still chain and create() returns null.
  if (!original) return;
  // With the original inactive the clone starts inactive too, and a half-filled dialog is not
  // seen.
  original->setActive(false);
  goAlertDialog = templates.instantiate(kTemplate, nullptr);
  if (GameObject* dialog = goAlertDialog.get()) alertDialog = dialog->getComponent<AlertDialog>();
}

AlertDialog::Buider& AlertDialog::Buider::setTitle(const std::string& text) {
  if (AlertDialog* dialog = alertDialog.get())
    if (auto* title = dialog->textTitle.get()) title->setText(text);
  return *this;
}

AlertDialog::Buider& AlertDialog::Buider::setMessage(const std::string& text) {
  if (AlertDialog* dialog = alertDialog.get())
    if (auto* message = dialog->textMessage.get()) message->setText(text);
  return *this;
}

AlertDialog::Buider& AlertDialog::Buider::setPositiveButton(const std::string& text,
                                                            std::function<void()> action) {
  return setButton(&AlertDialog::buttonPositive, text, std::move(action), true);
}

AlertDialog::Buider& AlertDialog::Buider::setNegativeButton(const std::string& text,
                                                            std::function<void()> action) {
  return setButton(&AlertDialog::buttonNegative, text, std::move(action), true);
}

AlertDialog::Buider& AlertDialog::Buider::setNeutralButton(const std::string& text,
                                                           std::function<void()> action) {
  return setButton(&AlertDialog::buttonNeutral, text, std::move(action), false);
}

// The member pointer lets one body serve all three buttons: dialog->*part picks the weak reference
// to work on.
AlertDialog::Buider& AlertDialog::Buider::setButton(engine::WeakRef<ButtonBase> AlertDialog::*part,
                                                    const std::string& text,
                                                    std::function<void()> action, bool closes) {
  AlertDialog* dialog = alertDialog.get();
  ButtonBase* button = dialog ? (dialog->*part).get() : nullptr;
  if (!button) return *this;
  button->SetText(component::toUpperCase(text));
  button->gameObject().setActive(true);
  if (auto* ui = button->GetButton()) {
    // The listener holds the dialog weakly and looks it up only after the action has run, as the
    // action may itself have destroyed it.
    engine::WeakRef<AlertDialog> owner = dialog;
    ui->onClick.addListener([owner, action = std::move(action), closes] {
      if (action) action();
      if (AlertDialog* shown = owner.get(); shown && closes) shown->close();
    });
  }
  return *this;
}

}  // namespace tavo::base::support
