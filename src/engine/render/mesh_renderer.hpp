#pragma once
// The components that put a mesh into the scene: MeshFilter holds the mesh, MeshRenderer the
// material it is drawn with; the object's transform places it. The material is shared with other
// renderers until `material()` is asked for: from then on this renderer has a copy of its own.
#include <memory>

#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/runtime/component.hpp"

namespace engine {

class MeshFilter : public Cloneable<MeshFilter> {
 public:
  // A clone shares the mesh; give it a new one to change its shape alone.
  std::shared_ptr<Mesh> mesh;
};

class MeshRenderer : public Cloneable<MeshRenderer> {
 public:
  MeshRenderer() = default;
  // For clones: the same material, shared (see `material()`).
  MeshRenderer(const MeshRenderer& other)
      : Cloneable<MeshRenderer>(other), enabled(other.enabled), material_(other.material_) {}

  // A switched-off renderer is not drawn.
  bool enabled = true;

  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  void setSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = false;
  }
  // This renderer's own material: copied from the shared one on first use (a default material
  // when there is none), so changing it touches no other renderer. A clone of the object shares
  // the copy until it asks for its own.
  Material& material() {
    if (!ownsMaterial_) {
      material_ = material_ ? material_->clone() : std::make_shared<Material>();
      ownsMaterial_ = true;
    }
    return *material_;
  }

 private:
  std::shared_ptr<Material> material_;
  bool ownsMaterial_ = false;
};

}  // namespace engine
