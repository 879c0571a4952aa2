#pragma once
// A short message at the bottom of the screen, over everything and taking no taps: a calm dark
// pill with a line or two of white text that fades in, stays `seconds` and fades out. A new
// toast replaces the one showing. The object is "Toast" with its text at "Toast/Pill/TextToast".
//
//   Toast::Show(engine, "Saved to ~/Pictures/coloring_2026-01-01_10-00-00.jpg");
#include <string>

#include "engine/routine.hpp"
#include "engine/runtime/game_object.hpp"
#include "engine/runtime/routine_handle.hpp"
#include "engine/ui/graphics/image.hpp"
#include "engine/ui/graphics/text.hpp"
#include "engine/ui/rect_transform.hpp"

namespace tavo::base::component {

class Toast : public engine::Component {
 public:
  static constexpr float kShortSeconds = 2.5f;  // long enough to read a saved picture's path
  static constexpr float kFadeSeconds = 0.2f;

  // Shows the text, making the toast's canvas when the screen has none.
  static Toast& Show(engine::Engine& engine, const std::string& text, float seconds = kShortSeconds);

  const std::string& text() const { return text_; }
  // Whether it is on the screen (fading included).
  bool showing() const { return gameObject().activeSelf(); }

  engine::WeakRef<engine::ui::RectTransform> pill;
  engine::WeakRef<engine::ui::Image> background;
  engine::WeakRef<engine::ui::Text> label;

 private:
  void show(const std::string& text, float seconds);
  engine::Routine run(float seconds);
  void setOpacity(float opacity);
  void fitWidth();

  std::string text_;
  engine::RoutineHandle running_;
};

}  // namespace tavo::base::component
