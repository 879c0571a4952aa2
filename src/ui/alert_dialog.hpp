#pragma once
// A modal message box made from the template "AlertDialog": a title, a message and up to three
// buttons on a card over a dimmed screen. The builder clones the template (inactive), fills it
// in and hands the dialog out; show() puts it on the screen, close() destroys it.
//
//   AlertDialog* dialog = AlertDialog::Buider(engine)
//                             .setTitle("Delete?").setMessage("The colouring goes for good.")
//                             .setPositiveButton("Delete", [] { ... })
//                             .setNegativeButton("Keep", {})
//                             .create();
//   dialog->show();
//
// Button labels are upper-cased; a positive or negative click runs its action and then closes
// the dialog, a neutral one only runs its action. A button that is not set stays hidden.
#include <functional>
#include <string>

#include "engine/runtime/engine.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/graphics/text.hpp"
#include "engine/ui/rect_transform.hpp"
#include "ui/button_base.hpp"

namespace tavo::base::support {

class AlertDialog : public engine::Cloneable<AlertDialog> {
 public:
  static constexpr const char* kTemplate = "AlertDialog";
  // The card's size in canvas units.
  static constexpr engine::Vector2 kSizeLand{1000.0f, 700.0f};
  static constexpr engine::Vector2 kSizePort{700.0f, 1000.0f};

  class Buider {
   public:
    // Defines the template first when no screen has.
    explicit Buider(engine::Engine& engine);
    Buider& setTitle(const std::string& text);
    Buider& setMessage(const std::string& text);
    Buider& setPositiveButton(const std::string& text, std::function<void()> action);
    Buider& setNegativeButton(const std::string& text, std::function<void()> action);
    Buider& setNeutralButton(const std::string& text, std::function<void()> action);
    // Null when the template could not be made.
    AlertDialog* create() { return alertDialog.get(); }

    engine::WeakRef<engine::GameObject> goAlertDialog;
    engine::WeakRef<AlertDialog> alertDialog;

   private:
    Buider& setButton(engine::WeakRef<ButtonBase> AlertDialog::*button, const std::string& text,
                      std::function<void()> action, bool closes);
  };

  // The parts, found by name when created.
  engine::WeakRef<engine::ui::CanvasScaler> scaler;
  engine::WeakRef<engine::ui::RectTransform> imageBack;
  engine::WeakRef<engine::ui::Text> textTitle;
  engine::WeakRef<engine::ui::Text> textMessage;
  engine::WeakRef<ButtonBase> buttonPositive;
  engine::WeakRef<ButtonBase> buttonNegative;
  engine::WeakRef<ButtonBase> buttonNeutral;

  // Activates the dialog, laid out for the screen's orientation.
  void show();
  // Destroys the dialog's object.
  void close();

  // Registers the game's "AlertDialog" template (the builder does this when it is missing).
  static void defineTemplate(engine::Engine& engine);

 protected:
  void onCreated() override;
};

}  // namespace tavo::base::support
