#pragma once
// The 2D trigger colliders: a circle and a polygon in the plane of their object (x and y of its
// local space; z only says which collider lies on top). Every collider is a trigger: touching
// ones are told through onTriggerContact in the trigger step of the frame, see physics_2d.hpp.
#include <cstdint>
#include <vector>

#include "engine/physics2d/shapes_2d.hpp"
#include "engine/runtime/component.hpp"
#include "engine/runtime/math.hpp"
#include "engine/vector2.hpp"

namespace engine {

class GameObject;
class Physics2D;

class Collider2D : public Component {
 public:
  enum class Kind { Circle, Polygon };

  // A switched-off collider touches nothing; switching it on where it overlaps another counts as
  // a new contact.
  bool enabled = true;
  // 0..31 (a collider on any other layer touches nothing); which layers touch is the world's
  // matrix (Physics2D::ignoreLayerCollision).
  int layer = 0;

  Kind kind() const { return kind_; }

 protected:
  explicit Collider2D(Kind kind) : kind_(kind) {}
  // A copy for a cloned object: the same settings, registered on its own once created.
  Collider2D(const Collider2D& other)
      : Component(other), enabled(other.enabled), layer(other.layer), kind_(other.kind_) {}

  void onCreated() override;
  void onDestroyed() override;
  // The shape changed: the next trigger step works out its place in the world again.
  void shapeChanged() { shapeVersion_++; }

 private:
  friend class Physics2D;

  // Where the shape lies in the world, as the trigger step last worked it out.
  struct World {
    const GameObject* parent = nullptr;
    uint64_t parentVersion = 0;  // of the parent's world matrix, as the world numbers them
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale;
    uint64_t shapeVersion = 0;
    Affine2D toWorld;
    float depth = 0.0f;  // world z: smaller is nearer the camera, so drawn on top
    Rect2D bounds;
    Vector2 centre;  // circles
    float radius = 0.0f;
  };

  Kind kind_;
  Physics2D* world_ = nullptr;
  size_t slot_ = 0;     // place in the world's list
  uint64_t order_ = 0;  // registration order: of two at one depth the later lies on top
  uint64_t shapeVersion_ = 1;
  bool placed_ = false;
  World placedAt_;
};

class CircleCollider2D : public Cloneable<CircleCollider2D, Collider2D> {
 public:
  CircleCollider2D() : Cloneable(Kind::Circle) {}
  CircleCollider2D(const CircleCollider2D&) = default;

  // In local units; the world radius grows with the object's larger axis scale.
  float radius() const { return radius_; }
  void setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
  }
  Vector2 offset() const { return offset_; }
  void setOffset(Vector2 offset) {
    offset_ = offset;
    shapeChanged();
  }

 private:
  float radius_ = 0.5f;
  Vector2 offset_;
};

class PolygonCollider2D : public Cloneable<PolygonCollider2D, Collider2D> {
 public:
  PolygonCollider2D() : Cloneable(Kind::Polygon) {}
  PolygonCollider2D(const PolygonCollider2D&) = default;

  // One closed outline in local units; the last point joins the first.
  const std::vector<Vector2>& points() const { return points_; }
  void setPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    localBounds_ = Rect2D::around(points_);
    shapeChanged();
  }
  // The box around the points in local units (empty, min above max, without points).
  const Rect2D& localBounds() const { return localBounds_; }

 private:
  std::vector<Vector2> points_;
  Rect2D localBounds_ = Rect2D::around({});
};

}  // namespace engine
