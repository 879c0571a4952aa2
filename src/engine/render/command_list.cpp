/*
 * Turns a scene object into a recorded draw, or into nothing when it would not show.
 */
#include "engine/render/command_list.hpp"

#include "engine/runtime/game_object.hpp"

namespace engine {

void CommandList::drawRenderer(const MeshRenderer& renderer, const RenderState& state) {
  const GameObject& object = renderer.gameObject();
  const MeshFilter* filter = object.getComponent<MeshFilter>();
  if (!renderer.enabled || !object.activeInHierarchy() || !filter || !filter->mesh) return;
  // The matrix is a copy, so moving the object later leaves this draw where it was.
  commands_.push_back(Draw{filter->mesh, renderer.sharedMaterial(), object.transform().localToWorldMatrix(), state});
}

}  // namespace engine
