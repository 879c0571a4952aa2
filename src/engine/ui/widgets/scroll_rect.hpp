#pragma once
// A scroll area: its content (a child rectangle, usually sized by a fitter) moves inside its
// viewport (its own rectangle unless one is set) by drags, by the mouse wheel and by code.
//
// - A drag moves the content with the pointer; with Elastic movement it can be pulled past an
//   edge, against a growing resistance, and springs back (in `elasticity` seconds) when let go;
//   Clamped stops at the edges; Unrestricted goes anywhere.
// - Let go while moving, it glides on (`inertia`), its speed falling to `decelerationRate`
//   of itself each second, until it is slower than one unit a second.
// - The wheel moves it `scrollSensitivity` units a notch (never past the edges, but for
//   Unrestricted); a vertical wheel scrolls a list that only scrolls sideways.
// - Normalised positions are 0 at the left or bottom, 1 at the right or top.
// - Switched off (`setEnabled(false)`: the palette bar does this while two fingers are down)
//   it stops at once and ignores the pointer; switched on again while a finger still drags,
//   it follows that finger from where it is.
#include "engine/runtime/weak_ref.hpp"
#include "engine/ui/events/event_handlers.hpp"
#include "engine/ui/theme.hpp"
#include "engine/ui/ui_behaviour.hpp"
#include "engine/ui/widgets/ui_event.hpp"

namespace engine::ui {

class RectTransform;

class ScrollRect : public Cloneable<ScrollRect, UiBehaviour>,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
 public:
  enum class Movement { Unrestricted, Elastic, Clamped };

  WeakRef<RectTransform> content;
  WeakRef<RectTransform> viewport;  // none: the scroll area's own rectangle
  bool horizontal = true;
  bool vertical = true;
  Movement movementType = Movement::Elastic;
  float elasticity = 0.1f;  // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = theme::kScrollWheelStep;
  UiEvent<Vector2> onValueChanged;  // the normalised position, whenever the content moved

  Vector2 velocity() const { return velocity_; }
  void setVelocity(Vector2 velocity) { velocity_ = velocity; }
  bool isDragging() const { return dragging_; }

  Vector2 normalizedPosition();
  float normalizedPosition(Axis axis);
  void setNormalizedPosition(Axis axis, float value);

  void onInitializePotentialDrag(PointerEventData& data) override;
  void onBeginDrag(PointerEventData& data) override;
  void onDrag(PointerEventData& data) override;
  void onEndDrag(PointerEventData& data) override;
  void onScroll(PointerEventData& data) override;

 protected:
  void onFrame() override;
  void onEnabledChanged(bool enabled) override;

 private:
  RectTransform* viewRect() const;
  void updateBounds();
  // How far the content must move (after moving by `delta`) to be inside the view again.
  Vector2 offsetFor(Vector2 delta) const;
  void setContentPosition(Vector2 position);
  bool startDrag(const PointerEventData& data);

  Rect viewBounds_;
  Rect contentBounds_;
  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 pointerStart_;
  Vector2 contentStart_;
  Vector2 previousPosition_;
  Rect previousView_, previousContent_;
};

}  // namespace engine::ui
