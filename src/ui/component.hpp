#pragma once
// The base of the base library's widgets: a scene behaviour that can show and hide its object.
#include "engine/runtime/component.hpp"

namespace tavo::base::component {

class Component : public engine::Component {
 public:
  // Activates or deactivates the widget's scene object.
  virtual void SetVisible(bool visible);

 protected:
  Component() = default;
  Component(const Component& other) : engine::Component(other) {}
};

}  // namespace tavo::base::component
