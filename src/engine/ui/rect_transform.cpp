/*
 * Turns anchors, pivot, position and size delta into a rectangle and keeps the object's transform
 * in step with it. Rectangles are computed from the stored values on request, each from its
 * parent's, while the transform receives the pivot's position. written_ holds the position last
 * put there, so a move made directly on the transform can be recognised and added to the anchored
 * position. Changes that affect size or pivot run through the subtree, and world queries first
 * sync the chain of ancestors. parts() also caches which components take part in UI work.
 */
#include "engine/ui/rect_transform.hpp"

#include <vector>

#include "engine/runtime/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphics/graphic.hpp"
#include "engine/ui/graphics/rect_mask.hpp"
#include "engine/ui/layout/layout_element.hpp"
#include "engine/ui/layout/layout_input.hpp"

namespace engine::ui {

// Along x, with a parent from 0 to 200, anchors 0 and 1, sizeDelta -20, position 0 and pivot 0.5,
// the offsets are 10 and -10. The rectangle runs from 10 to 190 and its pivot lies at 100. All of
// this is in the parent's local space.
PlacedRect placeInParent(const RectValues& v, const Rect& parent) {
  const Vector2 parentSize = parent.size();
  const Vector2 offsetMin = v.anchoredPosition - scale(v.sizeDelta, v.pivot);
  const Vector2 offsetMax = v.anchoredPosition + scale(v.sizeDelta, Vector2{1, 1} - v.pivot);
  const Vector2 lower = parent.min() + scale(v.anchorMin, parentSize) + offsetMin;
  const Vector2 upper = parent.min() + scale(v.anchorMax, parentSize) + offsetMax;
  const Rect rect = Rect::fromMinMax(lower, upper);
  return {rect, lower + scale(v.pivot, rect.size())};
}

Vector2 RectTransform::anchoredPosition() const {
  // A move of the transform that has not been taken in yet counts already.
  const Vector3 p = transform().localPosition();
  // Before the first write there is no position to measure a move from, so the stored value stands
  // alone.
  return hasWritten_ ? values_.anchoredPosition + (Vector2{p.x, p.y} - written_)
                     : values_.anchoredPosition;
}

RectValues RectTransform::values() const {
  RectValues v = values_;
  v.anchoredPosition = anchoredPosition();
  return v;
}

void RectTransform::setValues(const RectValues& values) {
  // A direct move must be absorbed before the values are replaced. Otherwise the sync below would
  // add it to the new position: after a move by 5, setting 30 would end at 35.
  adoptDirectMove();
  // Children are placed from this rectangle's size and pivot, so these changes reach the whole
  // subtree. A mere change of position carries the children along through the transform.
  const bool sizeChanges = values.anchorMin != values_.anchorMin ||
                           values.anchorMax != values_.anchorMax || values.pivot != values_.pivot ||
                           values.sizeDelta != values_.sizeDelta;
  values_ = values;
  if (sizeChanges)
    syncSubtree();
  else
    syncTransform();
}

void RectTransform::setAnchorMin(Vector2 anchor) {
  edit([&](RectValues& v) { v.anchorMin = anchor; });
}

void RectTransform::setAnchorMax(Vector2 anchor) {
  edit([&](RectValues& v) { v.anchorMax = anchor; });
}

void RectTransform::setAnchors(Vector2 min, Vector2 max) {
  edit([&](RectValues& v) {
    v.anchorMin = min;
    v.anchorMax = max;
  });
}

void RectTransform::setPivot(Vector2 pivot) {
  edit([&](RectValues& v) { v.pivot = pivot; });
}

void RectTransform::setAnchoredPosition(Vector2 position) {
  edit([&](RectValues& v) { v.anchoredPosition = position; });
}

void RectTransform::setSizeDelta(Vector2 sizeDelta) {
  edit([&](RectValues& v) { v.sizeDelta = sizeDelta; });
}

Vector2 RectTransform::offsetMin() const {
  return anchoredPosition() - scale(values_.sizeDelta, values_.pivot);
}

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + scale(values_.sizeDelta, Vector2{1, 1} - values_.pivot);
}

// With sizeDelta 100, position 0 and pivot 0.5 the offsets are -50 and 50. Setting the lower one
// to -30 is a change of 20: sizeDelta becomes 80, position 10, and the upper offset is still 10 +
// 40 = 50.
void RectTransform::setOffsetMin(Vector2 offset) {
  // Keeps the upper-right offset where it is.
  const Vector2 change = offset - offsetMin();
  edit([&](RectValues& v) {
    v.sizeDelta = v.sizeDelta - change;
    v.anchoredPosition = v.anchoredPosition + scale(change, Vector2{1, 1} - v.pivot);
  });
}

// The mirror case: the position moves by the pivot's share of the change, which leaves the
// lower-left offset in place.
void RectTransform::setOffsetMax(Vector2 offset) {
  const Vector2 change = offset - offsetMax();
  edit([&](RectValues& v) {
    v.sizeDelta = v.sizeDelta + change;
    v.anchoredPosition = v.anchoredPosition + scale(change, v.pivot);
  });
}

void RectTransform::stretchToParent() {
  edit([](RectValues& v) {
    v.anchorMin = {0, 0};
    v.anchorMax = {1, 1};
    v.anchoredPosition = {0, 0};
    v.sizeDelta = {0, 0};
  });
}

// Solves the placement for sizeDelta: the anchors already span part of the parent. In a parent of
// 200 with anchors 0.25 and 0.75 they give 100, so a size of 150 needs a sizeDelta of 50.
void RectTransform::setSizeWithCurrentAnchors(Axis axis, float size) {
  const float parentSize = along(parentRect().size(), axis);
  edit([&](RectValues& v) {
    setAlong(v.sizeDelta, axis,
             size - parentSize * (along(v.anchorMax, axis) - along(v.anchorMin, axis)));
  });
}

void RectTransform::setInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
  const Axis axis =
      edge == RectEdge::Left || edge == RectEdge::Right ? Axis::Horizontal : Axis::Vertical;
  const bool far = edge == RectEdge::Right || edge == RectEdge::Top;
  edit([&](RectValues& v) {
    setAlong(v.anchorMin, axis, far ? 1.0f : 0.0f);
    setAlong(v.anchorMax, axis, far ? 1.0f : 0.0f);
    setAlong(v.sizeDelta, axis, size);
    const float pivot = along(v.pivot, axis);
    // The pivot's place is counted from the chosen edge. For the right edge, inset 10, size 40 and
    // pivot 0.5 it is -30, so the rectangle lies between 50 and 10 left of that edge.
    setAlong(v.anchoredPosition, axis, far ? -inset - size * (1.0f - pivot) : inset + size * pivot);
  });
}

RectTransform* RectTransform::parent() const {
  GameObject* up = gameObject().parent();
  return up ? up->getComponent<RectTransform>() : nullptr;
}

// Nothing is cached here: rect() and parentRect() call each other up to the topmost rectangle.
// Callers that know the parent's rectangle avoid the climb with rectIn.
Rect RectTransform::parentRect() const {
  const RectTransform* up = parent();
  return up ? up->rect() : Rect{};
}

Rect RectTransform::rect() const { return rectIn(parentRect()); }

// The result has its origin at the pivot, so a width of 180 with pivot 0.5 starts at x = -90. Only
// the size is taken from the placement, which is why a direct move not yet taken in makes no
// difference.
Rect RectTransform::rectIn(const Rect& parent) const {
  const Rect placed = placeInParent(values_, parent).rect;
  return {-values_.pivot.x * placed.width, -values_.pivot.y * placed.height, placed.width,
          placed.height};
}

// Corners come in the order lower-left, upper-left, upper-right, lower-right. The chain is synced
// first because the world matrix is built from transforms that may lag behind the stored values.
std::array<Vector3, 4> RectTransform::worldCorners() const {
  syncChainFromTop();
  const Rect r = rect();
  const Matrix4x4 world = transform().localToWorldMatrix();
  return {world.multiplyPoint({r.x, r.y, 0}), world.multiplyPoint({r.x, r.y + r.height, 0}),
          world.multiplyPoint({r.x + r.width, r.y + r.height, 0}),
          world.multiplyPoint({r.x + r.width, r.y, 0})};
}

std::optional<Vector2> RectTransform::worldToLocal(Vector2 world) const {
  syncChainFromTop();
  const auto inverse = Affine2D::of(transform().localToWorldMatrix()).inverse();
  // A flattened transform, such as one scaled to zero along an axis, has no inverse;
  // containsWorldPoint then answers false.
  if (!inverse) return std::nullopt;
  return inverse->apply(world);
}

bool RectTransform::containsWorldPoint(Vector2 world) const {
  const auto local = worldToLocal(world);
  return local && rect().contains(*local);
}

// If (100, 50) was written and the transform now stands at (110, 50), the anchored position gains
// 10 in x. written_ moves along so that the same move is not counted twice.
void RectTransform::adoptDirectMove() {
  if (!hasWritten_) return;
  const Vector3 p = transform().localPosition();
  const Vector2 now{p.x, p.y};
  if (now == written_) return;
  values_.anchoredPosition = values_.anchoredPosition + (now - written_);
  written_ = now;
}

void RectTransform::syncTransform() { syncTransform(parentRect()); }

void RectTransform::syncTransform(const Rect& parent) {
  // Must come before the write below, which would otherwise erase a direct move.
  adoptDirectMove();
  const Vector2 at = placeInParent(values_, parent).pivotPosition;
  const Vector3 p = transform().localPosition();
  // The layout decides x and y only; the depth set on the transform is kept.
  transform().setLocalPosition({at.x, at.y, p.z});
  written_ = at;
  hasWritten_ = true;
}

void RectTransform::syncSubtree() {
  // The children's places hang on this rectangle's size; descends through UI objects only, as
  // an object without a rectangle is an empty rectangle to its children.
  std::vector<std::pair<RectTransform*, Rect>> pending{{this, parentRect()}};
  while (!pending.empty()) {
    // Each entry carries its parent's rectangle, so no object in the subtree has to climb for it.
    auto [at, parent] = pending.back();
    pending.pop_back();
    at->syncTransform(parent);
    const Rect own = at->rectIn(parent);
    const GameObject& object = at->gameObject();
    // Pushed last to first, so the stack hands the children back in their own order.
    for (size_t i = object.childCount(); i-- > 0;)
      if (auto* child = object.child(i)->getComponent<RectTransform>())
        pending.emplace_back(child, own);
  }
}

template <class T>
bool UiParts::Part<T>::live() const {
  // A UiBehaviour also has to be enabled; for another component it is enough that it is not being
  // destroyed and its object is active in the hierarchy.
  return behaviour ? behaviour->isActiveAndEnabled()
                   : !component->isDestroying() && component->gameObject().activeInHierarchy();
}
// The body of live() is in this source file, so these instantiations are what other source files
// link against.
template struct UiParts::Part<LayoutInput>;
template struct UiParts::Part<LayoutController>;

// The casts run again only when the component count differs or a watched component is gone.
// Enabled state is not part of the cache, so callers check live() on each use. A refresh
// overwrites the lists behind a reference returned earlier.
const UiParts& RectTransform::parts() const {
  const GameObject& object = gameObject();
  bool current = partsComponentCount_ == object.componentCount();
  for (size_t i = 0; current && i < partsSeen_.size(); ++i) current = bool(partsSeen_[i]);
  if (current) return parts_;
  parts_ = {};
  partsSeen_.clear();
  for (size_t i = 0; i < object.componentCount(); ++i) {
    Component& c = object.componentAt(i);
    // Every component is watched: one freed while another was added leaves the count alone.
    partsSeen_.push_back(&c);
    const auto* behaviour = dynamic_cast<const UiBehaviour*>(&c);
    // The first Graphic is kept, while for the mask, element and canvas below the last one found
    // wins. A LayoutElement is also entered among the inputs.
    if (auto* g = dynamic_cast<Graphic*>(&c); g && !parts_.graphic) parts_.graphic = g;
    if (auto* m = dynamic_cast<RectMask*>(&c)) parts_.mask = m;
    if (auto* e = dynamic_cast<LayoutElement*>(&c)) parts_.element = e;
    if (auto* canvas = dynamic_cast<Canvas*>(&c)) parts_.canvas = canvas;
    if (auto* in = dynamic_cast<LayoutInput*>(&c)) parts_.inputs.push_back({&c, behaviour, in});
    if (auto* lc = dynamic_cast<LayoutController*>(&c))
      parts_.controllers.push_back({&c, behaviour, lc});
  }
  partsComponentCount_ = object.componentCount();
  return parts_;
}

// The world matrix combines the transforms of all ancestors, so syncing this object alone would
// not do. The cast allows const queries to bring the transforms up to date.
void RectTransform::syncChainFromTop() const {
  std::vector<RectTransform*> chain;
  for (auto* at = const_cast<RectTransform*>(this); at; at = at->parent()) chain.push_back(at);
  for (size_t i = chain.size(); i-- > 0;) chain[i]->syncTransform();
}

}  // namespace engine::ui
