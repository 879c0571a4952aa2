#pragma once
// What the stand-in SDKs share: a persistent host with its own Overlay canvas over every screen
// (one canvas unit is one density-independent pixel, as the SDKs measure), delayed work on game
// time, the project's drawings, and their texts in the table "TableStringsSdkStandIn" of the
// selected language. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/color.hpp"
#include "engine/runtime/component.hpp"
#include "engine/runtime/weak_ref.hpp"
#include "engine/ui/alignment.hpp"
#include "engine/ui/graphics/image.hpp"
#include "engine/ui/graphics/text.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/widgets/button.hpp"

namespace engine::stand_in {

inline constexpr std::string_view kStringTable = "TableStringsSdkStandIn";

// The host of one stand-in: the root of its canvas, and the component its delays run on.
class StandInHost : public Component {
 public:
  // The host named `name`, made (persistent, with its canvas at `sortingOrder`) when missing.
  static StandInHost& of(Engine& engine, const std::string& name, int sortingOrder);

  // `work` once, `seconds` of game time from now (a later frame even for 0). It does not run
  // when the host goes first.
  void after(float seconds, std::function<void()> work);
  ui::RectTransform& canvasRect();
};

// The drawing `name` at the canvas's density, or null (logged).
std::shared_ptr<ui::Sprite> drawing(Engine& engine, std::string_view name);
// The stand-ins' text for `entry` in the selected language.
std::string text(Engine& engine, std::string_view entry);

ui::RectTransform& node(GameObject& parent, std::string name);
// A plain colour, or a drawing (sliced where it has borders) tinted with `color`.
ui::Image& paint(ui::RectTransform& rect, const char* drawingName, Color color);
ui::Text& label(ui::RectTransform& rect, const std::string& value, float size, Color color,
                ui::Alignment alignment, bool bold = false);
// A button on the rectangle that runs `click`.
ui::Button& pressable(ui::RectTransform& rect, std::function<void()> click);
// The "Advertisement" badge: a dark pill with the word. Inside a layout group the group places
// it; otherwise (`sizesItself`) it takes the size of its word.
ui::RectTransform& adBadge(GameObject& parent, bool sizesItself);
// The size a layout group gives the object (minimum and preferred); negative leaves that axis.
void fixSize(ui::RectTransform& rect, float width, float height);

}  // namespace engine::stand_in
