/*
 * Finds which registered colliders touch in a step and reports the pairs that are new. The step
 * method sorts those taking part into layers, and findPairs places them in the world and asks a
 * layer's grid for candidates. Candidates pass through consider, which tests the exact shapes and
 * collects hits in touching_; report then compares these with touchedBefore_, sends the contacts
 * and stores the keys for the next step. Step and version counters let unchanged parents,
 * colliders and grids be reused. Colliders are held by plain pointer, so each must be removed
 * before its memory goes.
 */
#include "engine/physics2d/physics_2d.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/platform_log.hpp"
#include "engine/runtime/engine.hpp"

namespace engine {
namespace {

bool validLayer(int layer) { return layer >= 0 && layer < Physics2D::kLayers; }

// Whether the first collider (its depth and registration order) lies on top of the second.
bool above(float xDepth, uint64_t xOrder, float yDepth, uint64_t yOrder) {
  // Depth 1 lies above depth 2; at equal depth, order 7 lies above order 4. Registration orders
  // are unique, so two different colliders never tie, which the sort in report relies on.
  return xDepth < yDepth || (xDepth == yDepth && xOrder > yOrder);
}

}  // namespace

Physics2D::Physics2D(Engine& engine) : engine_(engine) {
  // All bits set: every layer starts out touching every layer, itself included.
  touchMask_.fill(~0u);
  engine_.setTriggerStep([this] { step(); });
}

Physics2D::~Physics2D() {
  // The installed step captures this object, so it must be taken out before the object goes.
  engine_.setTriggerStep({});
  // A collider destroyed after the world then finds null and does not call back into it.
  for (Collider2D* c : colliders_) c->world_ = nullptr;
}

Physics2D& Physics2D::of(Engine& engine) { return engine.services().get<Physics2D>(); }

void Physics2D::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!validLayer(layerA) || !validLayer(layerB)) {
    PlatformLog::write(LogSeverity::Error, "Physics2D: layers are 0 to 31; ignoreLayerCollision(" +
                                               std::to_string(layerA) + ", " +
                                               std::to_string(layerB) + ") changes nothing");
    return;
  }
  // Both masks change together: ignoring 3 and 5 clears bit 5 in mask 3 and bit 3 in mask 5. The
  // step relies on this symmetry, as it asks about each pair of layers one way round only.
  const uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
  touchMask_[size_t(layerA)] =
      ignore ? touchMask_[size_t(layerA)] & ~bitB : touchMask_[size_t(layerA)] | bitB;
  touchMask_[size_t(layerB)] =
      ignore ? touchMask_[size_t(layerB)] & ~bitA : touchMask_[size_t(layerB)] | bitA;
}

bool Physics2D::layersTouch(int layerA, int layerB) const {
  // The range checks come first because they guard both the array index and the shift.
  return validLayer(layerA) && validLayer(layerB) &&
         (touchMask_[size_t(layerA)] >> layerB & 1u) != 0;
}

void Physics2D::add(Collider2D& collider) {
  collider.world_ = this;
  collider.slot_ = colliders_.size();
  collider.order_ = nextOrder_++;
  // Forces the first placement, whatever the cached values hold.
  collider.placed_ = false;
  colliders_.push_back(&collider);
}

void Physics2D::remove(Collider2D& collider) {
  const size_t slot = collider.slot_;
  // Does nothing for a collider that is not in this list at its slot.
  if (slot >= colliders_.size() || colliders_[slot] != &collider) return;
  // The last collider fills the gap, so removal takes constant time: of slots 0 to 2, removing 0
  // moves 2 there. List order is therefore not registration order, which is why order_ is kept
  // apart.
  colliders_[slot] = colliders_.back();
  colliders_[slot]->slot_ = slot;
  colliders_.pop_back();
  collider.world_ = nullptr;
}

bool Physics2D::takesPart(const Collider2D& collider) {
  const GameObject& object = collider.gameObject();
  return collider.enabled && validLayer(collider.layer) && !collider.isDestroying() &&
         !object.isDestroying() && object.activeInHierarchy();
}

// A null parent stands for the identity matrix. The reference points into a vector that a later
// call may grow, so use it before asking for another parent.
const Physics2D::ParentWorld& Physics2D::worldOf(const GameObject* parent) {
  auto it = std::find_if(parentWorlds_.begin(), parentWorlds_.end(),
                         [parent](const ParentWorld& p) { return p.parent == parent; });
  if (it == parentWorlds_.end()) {
    parentWorlds_.push_back({parent, Matrix4x4::identity(), nextParentVersion_++, steps_});
    it = parentWorlds_.end() - 1;
    if (parent) it->matrix = parent->transform().localToWorldMatrix();
  } else if (it->step != steps_) {
    it->step = steps_;
    const Matrix4x4 now = parent ? parent->transform().localToWorldMatrix() : Matrix4x4::identity();
    // The version rises only when the matrix really differs, so colliders under a parent that
    // stayed still keep their placement.
    if (!(now == it->matrix)) {
      it->matrix = now;
      it->version = nextParentVersion_++;
    }
  }
  return *it;
}

void Physics2D::place(Collider2D& c, Layer& layer) {
  const GameObject& object = c.gameObject();
  const Transform& t = object.transform();
  const ParentWorld& parent = worldOf(object.parent());
  Collider2D::World& at = c.placedAt_;
  // Everything the placement is computed from is compared here; a new input to the code below must
  // join this test, or its changes would go unnoticed.
  if (c.placed_ && at.shapeVersion == c.shapeVersion_ && at.parent == parent.parent &&
      at.parentVersion == parent.version && at.localPosition == t.localPosition() &&
      at.localRotation == t.localRotation() && at.localScale == t.localScale())
    return;
  c.placed_ = true;
  layer.moved = true;
  at.parent = parent.parent;
  at.parentVersion = parent.version;
  at.localPosition = t.localPosition();
  at.localRotation = t.localRotation();
  at.localScale = t.localScale();
  at.shapeVersion = c.shapeVersion_;
  // The local matrix applies first, then the parent's.
  const Matrix4x4 world = parent.matrix * t.localMatrix();
  at.toWorld = Affine2D::of(world);
  // A depth that is not a number sorts below everything, so the order stays total.
  at.depth = std::isnan(world.at(2, 3)) ? std::numeric_limits<float>::infinity() : world.at(2, 3);
  if (c.kind() == Collider2D::Kind::Circle) {
    const auto& circle = static_cast<const CircleCollider2D&>(c);
    at.centre = at.toWorld.apply(circle.offset());
    at.radius = circle.radius() * at.toWorld.largestScale();
    // Centre (3, 4) with world radius 1 gives the box from (2, 3) to (4, 5).
    at.bounds = {at.centre.x - at.radius, at.centre.y - at.radius, at.centre.x + at.radius,
                 at.centre.y + at.radius};
  } else {
    const auto& polygon = static_cast<const PolygonCollider2D&>(c);
    at.bounds =
        polygon.points().empty() ? Rect2D::around({}) : at.toWorld.boxAround(polygon.localBounds());
  }
}

void Physics2D::placeLayer(Layer& layer) {
  // A layer may meet several others in one step but is placed once.
  if (layer.placed) return;
  layer.placed = true;
  for (Collider2D* c : layer.members) place(*c, layer);
}

BroadPhaseGrid& Physics2D::gridOf(Layer& layer) {
  placeLayer(layer);
  // The grid answers with indices into members, so the sequence must match as well as the set.
  // Orders are compared rather than addresses, since a new collider may get the address of a freed
  // one.
  const bool sameMembers =
      layer.gridOrders.size() == layer.members.size() &&
      std::equal(layer.members.begin(), layer.members.end(), layer.gridOrders.begin(),
                 [](const Collider2D* c, uint64_t order) { return c->order_ == order; });
  if (layer.gridCurrent && !layer.moved && sameMembers) return layer.grid;
  std::vector<Rect2D> boxes;
  boxes.reserve(layer.members.size());
  layer.gridOrders.clear();
  for (const Collider2D* c : layer.members) {
    boxes.push_back(c->placedAt_.bounds);
    layer.gridOrders.push_back(c->order_);
  }
  layer.grid.build(boxes);
  layer.gridCurrent = true;
  // Cleared only on a rebuild, so a move seen while the layer was merely the smaller side still
  // counts when its grid is next wanted.
  layer.moved = false;
  return layer.grid;
}

void Physics2D::findPairs(Layer& a, Layer& b) {
  if (&a == &b) {
    BroadPhaseGrid& grid = gridOf(a);
    for (uint32_t i = 0; i < a.members.size(); ++i)
      grid.query(a.members[i]->placedAt_.bounds, [&](uint32_t j) {
        // The grid returns each pair from both sides, and every collider for itself. With members
        // 2 and 5, only the query for 2 keeps the pair.
        if (j > i) consider(*a.members[i], *a.members[j]);
      });
    return;
  }
  // The few colliders of the smaller layer (the brush) look up the grid of the larger one.
  Layer& small = a.members.size() <= b.members.size() ? a : b;
  Layer& large = &small == &a ? b : a;
  BroadPhaseGrid& grid = gridOf(large);
  // The queries below read these bounds, and gridOf has placed only the larger layer.
  placeLayer(small);
  for (Collider2D* s : small.members)
    grid.query(s->placedAt_.bounds, [&](uint32_t j) { consider(*s, *large.members[j]); });
}

void Physics2D::consider(Collider2D& x, Collider2D& y) {
  if (&x.gameObject() == &y.gameObject() || !touch(x, y)) return;
  const bool xUpper = above(x.placedAt_.depth, x.order_, y.placedAt_.depth, y.order_);
  Collider2D& upper = xUpper ? x : y;
  Collider2D& lower = xUpper ? y : x;
  // The key ignores which collider is on top: orders 7 and 4 give (4, 7) either way, so a pair
  // that swaps depth while touching is not a new contact.
  touching_.push_back(
      {&upper, &lower, {std::min(x.order_, y.order_), std::max(x.order_, y.order_)}});
}

bool Physics2D::touch(Collider2D& x, Collider2D& y) {
  using Kind = Collider2D::Kind;
  // The result views the buffer passed in, so two polygons need separate buffers.
  const auto toWorld = [](const PolygonCollider2D& p,
                          std::vector<Vector2>& out) -> std::span<const Vector2> {
    out.clear();
    for (const Vector2& v : p.points()) out.push_back(p.placedAt_.toWorld.apply(v));
    return out;
  };
  if (x.kind() == Kind::Circle && y.kind() == Kind::Circle)
    return circlesTouch(x.placedAt_.centre, x.placedAt_.radius, y.placedAt_.centre,
                        y.placedAt_.radius);
  if (x.kind() == Kind::Polygon && y.kind() == Kind::Polygon)
    return polygonsTouch(toWorld(static_cast<PolygonCollider2D&>(x), scratchA_),
                         toWorld(static_cast<PolygonCollider2D&>(y), scratchB_));
  const auto& circle = static_cast<const Collider2D&>(x.kind() == Kind::Circle ? x : y);
  const auto& polygon = static_cast<const PolygonCollider2D&>(x.kind() == Kind::Circle ? y : x);
  // When the scale is 2, a world radius of 1 becomes 0.5 in the polygon's units. The determinant
  // check keeps a flattened polygon away from the inverse.
  const Affine2D& place = polygon.placedAt_.toWorld;
  // A region's object keeps circles round: the brush is tested in the region's own units, with
  // no copy of its outline.
  if (place.keepsCircles() && place.determinant() != 0.0f)
    return circleTouchesPolygon(place.inverse().apply(circle.placedAt_.centre),
                                circle.placedAt_.radius / place.largestScale(), polygon.points());
  // An uneven scale would turn the circle into an ellipse in local units, so the outline is taken
  // to the world instead.
  return circleTouchesPolygon(circle.placedAt_.centre, circle.placedAt_.radius,
                              toWorld(polygon, scratchA_));
}

void Physics2D::step() {
  // Raised first, since worldOf compares against it. In step 10, parents last used in step 9 stay
  // and those from step 8 go.
  ++steps_;
  // Parents no collider asked for in the step before go; the others are worked out again.
  std::erase_if(parentWorlds_, [this](const ParentWorld& p) { return p.step + 1 < steps_; });
  for (Layer& layer : layers_) {
    layer.members.clear();
    layer.placed = false;
  }
  // takesPart has checked the layer's range, so it can serve as an index.
  for (Collider2D* c : colliders_)
    if (takesPart(*c)) layers_[size_t(c->layer)].members.push_back(c);

  touching_.clear();
  for (int a = 0; a < kLayers; ++a) {
    if (layers_[size_t(a)].members.empty()) continue;
    // Starting at a visits each pair of layers once, and includes a layer against itself.
    for (int b = a; b < kLayers; ++b)
      if (!layers_[size_t(b)].members.empty() && layersTouch(a, b))
        findPairs(layers_[size_t(a)], layers_[size_t(b)]);
  }

  report();
}

void Physics2D::report() {
  std::vector<Pair> begun;
  for (const Pair& p : touching_)
    if (!std::binary_search(touchedBefore_.begin(), touchedBefore_.end(), p.key))
      begun.push_back(p);
  const auto onTop = [](const Collider2D* x, const Collider2D* y) {
    return above(x->placedAt_.depth, x->order_, y->placedAt_.depth, y->order_);
  };
  // With a brush at depth 0 over regions at 1 and 2, the brush is the upper one in both pairs, so
  // the lower ones decide and the region at 1 comes first.
  std::sort(begun.begin(), begun.end(), [&](const Pair& p, const Pair& q) {
    return p.upper != q.upper ? onTop(p.upper, q.upper) : onTop(p.lower, q.lower);
  });
  // Reports may switch colliders off or destroy them: such a pair has not begun.
  std::vector<PairKey> skipped;
  for (const Pair& p : begun) {
    if (!takesPart(*p.upper) || !takesPart(*p.lower)) {
      skipped.push_back(p.key);
      continue;
    }
    p.upper->gameObject().sendTriggerContact({p.upper, p.lower});
    // The first call may have switched either collider off, so both are checked again. The pair
    // still counts as begun, because one side was told.
    if (takesPart(*p.upper) && takesPart(*p.lower))
      p.lower->gameObject().sendTriggerContact({p.lower, p.upper});
  }
  std::sort(skipped.begin(), skipped.end());
  touchedBefore_.clear();
  // Leaving out the skipped pairs lets them count as new if they touch in the next step.
  for (const Pair& p : touching_)
    if (!std::binary_search(skipped.begin(), skipped.end(), p.key)) touchedBefore_.push_back(p.key);
  // The binary search at the next report needs sorted keys.
  std::sort(touchedBefore_.begin(), touchedBefore_.end());
}

}  // namespace engine
