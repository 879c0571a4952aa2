#pragma once
// The two roles in a layout.
//
// A LayoutInput tells its parent's layout how big it would like to be along each axis:
// minimum, preferred and flexible size (-1: no opinion). Texts, images, layout groups and the
// LayoutElement component answer; when several components of one object answer, the highest
// `layoutPriority` wins and, at equal priority, the largest value.
//
// A LayoutController sets rectangles: a layout group its children's, a fitter its own. Every
// rebuild asks the inputs and then the controllers, horizontally first and then vertically (a
// height may depend on the width just set, as wrapped text does).
#include "engine/ui/geometry.hpp"

namespace engine::ui {

class LayoutInput {
 public:
  virtual ~LayoutInput() = default;
  // Called children first, before the sizes along `axis` are read.
  virtual void calculateLayoutInput(Axis /*axis*/) {}
  virtual float minSize(Axis /*axis*/) const { return -1.0f; }
  virtual float preferredSize(Axis /*axis*/) const { return -1.0f; }
  virtual float flexibleSize(Axis /*axis*/) const { return -1.0f; }
  virtual int layoutPriority() const { return 0; }
};

class LayoutController {
 public:
  virtual ~LayoutController() = default;
  // Called parents first, after the inputs along `axis` were calculated.
  virtual void setLayout(Axis axis) = 0;
  // A group places its children; a fitter (a self-controller) only its own rectangle, and goes
  // before the groups of its object.
  virtual bool placesChildren() const = 0;
  // Checked before every draw: something the last layout depended on changed behind its back
  // (its rectangle's size, its children, their sizes). `rememberLayout` is called after each
  // rebuild it took part in.
  virtual bool layoutChanged() const = 0;
  virtual void rememberLayout() = 0;
};

}  // namespace engine::ui
