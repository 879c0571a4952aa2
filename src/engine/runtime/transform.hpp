#pragma once
// Where an object sits relative to its parent. The world matrix is worked out on demand from the
// parent chain, so moving a parent moves its whole subtree without any bookkeeping.
#include "engine/runtime/math.hpp"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vector3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vector3 p) { localPosition_ = p; }
  Quaternion localRotation() const { return localRotation_; }
  void setLocalRotation(Quaternion r) { localRotation_ = r; }
  Vector3 localScale() const { return localScale_; }
  void setLocalScale(Vector3 s) { localScale_ = s; }

  Matrix4x4 localMatrix() const;
  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vector3 position() const;  // world position
  void setPosition(Vector3 world);
  Vector3 transformPoint(Vector3 local) const { return localToWorldMatrix().multiplyPoint(local); }
  Vector3 inverseTransformPoint(Vector3 world) const {
    return worldToLocalMatrix().multiplyPoint(world);
  }

  GameObject& gameObject() const { return *owner_; }
  // The parent's transform, or null for a root object.
  Transform* parent() const;

  // Local values only; used when an object is cloned.
  void copyLocalFrom(const Transform& other);

 private:
  GameObject* owner_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_{1.0f, 1.0f, 1.0f};
};

}  // namespace engine
