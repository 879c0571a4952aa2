/*
 * Derives world-space values from the local ones by climbing the owners' parent chain on each
 * call, with nothing cached.
 */
#include "engine/runtime/transform.hpp"

#include "engine/runtime/game_object.hpp"

namespace engine {

Matrix4x4 Transform::localMatrix() const {
  return Matrix4x4::trs(localPosition_, localRotation_, localScale_);
}

Matrix4x4 Transform::localToWorldMatrix() const {
  const Transform* up = parent();
  return up ? up->localToWorldMatrix() * localMatrix() : localMatrix();
}

Vector3 Transform::position() const { return localToWorldMatrix().multiplyPoint({}); }

void Transform::setPosition(Vector3 world) {
  const Transform* up = parent();
  // Converts through the parent's space, not this object's own, whose matrix already contains the
  // local position being replaced. A root's local position is its world position.
  localPosition_ = up ? up->worldToLocalMatrix().multiplyPoint(world) : world;
}

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

void Transform::copyLocalFrom(const Transform& other) {
  localPosition_ = other.localPosition_;
  localRotation_ = other.localRotation_;
  localScale_ = other.localScale_;
}

}  // namespace engine
