#pragma once
// The palette bar: one ItemColor per palette colour of the page, in a scrolling row (a column in
// landscape). Tapping an entry makes it current: it grows to 1.25 times its size, the others
// shrink back, and eventSelectColor tells the screen, which highlights that colour's regions.
// When an entry's progress animation ends at 0 (every region of its colour painted) it shrinks
// away and is destroyed and its neighbour becomes current; when none is left the bar raises
// eventColoringComplete.
#include <cstdint>
#include <map>
#include <vector>

#include "canvas/item_color.hpp"
#include "coloring/coloring.hpp"
#include "engine/runtime/component.hpp"
#include "engine/ui/animation_curve.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/widgets/ui_event.hpp"

namespace tavo::base {
class ScrollHelper;
}

// Listeners take the entry's object and its ItemColor, both valid during the call.
using EventSelectColor = engine::ui::UiEvent<engine::GameObject*, ItemColor*>;

class ViewColors : public engine::Cloneable<ViewColors> {
 public:
  // Needs at least one colour.
  void CreateColors(tavo::game::coloring::quorvel::Coloring& coloring);
  // The first entry of that colour shows countNotPanted / (countPainted + countNotPanted).
  void SetProgress(const tavo::base::Color& color, int32_t countPainted, int32_t countNotPanted);
  // Makes `item` current; none raises eventColoringComplete.
  void SetCurrentItem(engine::GameObject* item);
  // The size animations: to the current size, to the normal size, and away.
  engine::Routine CurrentItem(engine::WeakRef<engine::GameObject> item);
  engine::Routine NormalItem(engine::WeakRef<engine::GameObject> item);
  engine::Routine RemoveItem(engine::WeakRef<engine::GameObject> item);
  // Entries stacked in a column when `isLand`, in a row otherwise.
  void UpdateOrientation(bool isLand);

  // The entry made current last, while it is in the bar.
  engine::GameObject* GetCurrentItem() const;
  bool Contains(const engine::GameObject* item) const;

  engine::WeakRef<engine::GameObject> templateItemColor;
  engine::ui::AnimationCurve animationCurve = engine::ui::AnimationCurve::easeInOut(0, 0, 1, 1);
  float time = 1.0f;
  EventSelectColor eventSelectColor;
  engine::ui::UiEvent<> eventColoringComplete;
  std::vector<engine::WeakRef<engine::GameObject>> listItems;  // in palette order
  engine::Vector2 sizeNormal;
  engine::Vector2 sizeCurr;
  std::map<const engine::GameObject*, engine::RoutineHandle> animationImems;

 private:
  engine::Routine resize(engine::WeakRef<engine::GameObject> item, engine::Vector2 to);
  // The bar's scroll helper, if it has one.
  tavo::base::ScrollHelper* scrollHelper() const;
  void stopSizeAnimation(const engine::GameObject* item);
  ptrdiff_t indexOf(const engine::GameObject* item) const;

  engine::WeakRef<engine::GameObject> current_;
  int removing_ = 0;  // entries shrinking away now
};
