#pragma once
// Base of the UI's components: an enabled switch on top of the object's active flag (a scroll
// area switched off keeps its object, its children and its place, and ignores input).
#include "engine/runtime/component.hpp"

namespace engine::ui {

class RectTransform;

class UiBehaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not being destroyed.
  bool isActiveAndEnabled() const;
  // The object's rectangle, or null when it has none.
  RectTransform* rectTransform() const;

 protected:
  UiBehaviour() = default;
  UiBehaviour(const UiBehaviour& other) : Component(other), enabled_(other.enabled_) {}
  virtual void onEnabledChanged(bool /*enabled*/) {}

 private:
  bool enabled_ = true;
};

// Stores `value` in `slot`; whether that changed anything (setters mark for rebuilding then).
template <class T>
bool setIfChanged(T& slot, const T& value) {
  if (slot == value) return false;
  slot = value;
  return true;
}

// Whether a component takes part now: not being destroyed, on an object active in the
// hierarchy, and enabled when it is a UI behaviour.
bool isLive(const Component& component);

}  // namespace engine::ui
