#pragma once
// The rectangle of a UI object, placed in its parent's rectangle by anchors, a pivot, an
// anchored position and a size delta, with one formula for every edge:
//
//   edge = parent's lower edge + anchor × parent's size + offset
//
// where the offsets are offsetMin = anchoredPosition - sizeDelta × pivot and
// offsetMax = anchoredPosition + sizeDelta × (1 - pivot). Anchors at one point give a fixed size
// (sizeDelta is the size); anchors apart stretch with the parent (sizeDelta is what the size
// exceeds the anchored area by). The rectangle drives the x and y of the object's local
// position (the pivot's place in the parent's space); z, rotation and scale stay the
// transform's own. Moving the transform directly moves the anchored position with it.
//
// Rectangles are worked out when asked for, from the parent chain, so they are right from the
// moment the values are set, before any frame has run. Layout groups and fitters set these
// values; an element inside a group is placed by the group.
#include <array>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "engine/runtime/component.hpp"
#include "engine/ui/geometry.hpp"

namespace engine::ui {

struct RectValues {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0.0f, 0.0f};
  Vector2 sizeDelta{100.0f, 100.0f};
  friend bool operator==(const RectValues&, const RectValues&) = default;
};

// Where the values put a rectangle inside `parent` (in the parent's space).
struct PlacedRect {
  Rect rect;              // its edges in the parent's space
  Vector2 pivotPosition;  // the local position of the object
};
PlacedRect placeInParent(const RectValues& values, const Rect& parent);

enum class RectEdge { Left, Right, Bottom, Top };

class Canvas;
class Graphic;
class RectMask;
class LayoutElement;
class LayoutInput;
class LayoutController;
class UiBehaviour;

// Engine-internal: the UI components of a rectangle's object, as the canvas and the layout look
// for them every frame. Found once and kept until the object's components change, so that the
// frame's walks need no type lookups.
struct UiParts {
  template <class T>
  struct Part {
    Component* component;
    const UiBehaviour* behaviour;  // null for a component that is not a UI behaviour
    T* part;
    bool live() const;  // as `isLive`
  };
  Graphic* graphic = nullptr;  // the first one
  RectMask* mask = nullptr;
  LayoutElement* element = nullptr;
  Canvas* canvas = nullptr;
  std::vector<Part<LayoutInput>> inputs;
  std::vector<Part<LayoutController>> controllers;
};

class RectTransform : public Cloneable<RectTransform> {
 public:
  RectTransform() = default;
  // A clone finds its own parts.
  RectTransform(const RectTransform& other)
      : Cloneable(other),
        values_(other.values_),
        written_(other.written_),
        hasWritten_(other.hasWritten_) {}

  RectValues values() const;
  // All five at once: the cheapest way to move an element (layout groups place children so).
  void setValues(const RectValues& values);

  Vector2 anchorMin() const { return values_.anchorMin; }
  Vector2 anchorMax() const { return values_.anchorMax; }
  Vector2 pivot() const { return values_.pivot; }
  Vector2 anchoredPosition() const;
  Vector2 sizeDelta() const { return values_.sizeDelta; }
  void setAnchorMin(Vector2 anchor);
  void setAnchorMax(Vector2 anchor);
  void setAnchors(Vector2 min, Vector2 max);
  void setPivot(Vector2 pivot);
  void setAnchoredPosition(Vector2 position);
  void setSizeDelta(Vector2 sizeDelta);
  // The lower-left and upper-right offsets from the anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void setOffsetMin(Vector2 offset);
  void setOffsetMax(Vector2 offset);
  // Anchors 0..1 and no offsets: the parent's whole rectangle.
  void stretchToParent();
  // Keeps the anchors and makes the size along `axis` exactly `size`.
  void setSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to one edge of the parent, `inset` from it, `size` along that axis.
  void setInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

  // In its own space: the pivot at the origin, (-pivot × size, size).
  Rect rect() const;
  // The same, for a parent rectangle already known (walks down a tree need not climb it again).
  Rect rectIn(const Rect& parentRect) const;
  Vector2 size() const { return rect().size(); }
  // The parent's rectangle in the parent's space (empty at the origin without one).
  Rect parentRect() const;
  RectTransform* parent() const;

  // Corners in world space: lower-left, upper-left, upper-right, lower-right.
  std::array<Vector3, 4> worldCorners() const;
  // A world point in this rectangle's space through the 2D affine inverse of its transform;
  // none when the transform squashes the plane (a scale of 0 in x or y).
  std::optional<Vector2> worldToLocal(Vector2 world) const;
  bool containsWorldPoint(Vector2 world) const;

  // Engine-internal: takes in a direct move of the transform and writes the pivot's place into
  // it. The canvas does this top-down every frame, which also catches objects moved to another
  // parent; setters do it at once for this rectangle and the ones below it.
  void syncTransform();
  void syncTransform(const Rect& parentRect);
  const UiParts& parts() const;

 protected:
  void onCreated() override { syncSubtree(); }

 private:
  // Changes the values (the anchored position with any direct move taken in) in one step.
  template <class Edit>
  void edit(Edit change) {
    RectValues v = values();
    change(v);
    setValues(v);
  }
  void adoptDirectMove();
  void syncSubtree();
  void syncChainFromTop() const;

  RectValues values_;
  Vector2 written_;  // the x and y last written into the transform
  bool hasWritten_ = false;
  mutable UiParts parts_;
  mutable std::vector<WeakRef<Component>> partsSeen_;  // one freed since makes them stale
  mutable size_t partsComponentCount_ = SIZE_MAX;
};

}  // namespace engine::ui
