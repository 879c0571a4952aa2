/*
 * Registers a collider with its engine's trigger world on creation and unregisters it on
 * destruction, unless that world went first.
 */
#include "engine/physics2d/collider_2d.hpp"

#include "engine/physics2d/physics_2d.hpp"
#include "engine/runtime/engine.hpp"

namespace engine {

void Collider2D::onCreated() { Physics2D::of(engine()).add(*this); }

void Collider2D::onDestroyed() {
  if (world_) world_->remove(*this);
}

}  // namespace engine
