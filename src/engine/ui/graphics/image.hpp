#pragma once
// A sprite in a rectangle, tinted by its colour; without a sprite, a plain colour.
//
// - Simple: the sprite stretched over the rectangle (or fitted inside it, `preserveAspect`).
// - Sliced: nine-slice; the border keeps its size, the middle stretches (a rounded panel of any
//   size from one small drawing). Borders shrink together when the rectangle is too small.
// - Filled: only `fillAmount` of the sprite shows: from the left or right (Horizontal), the
//   bottom or top (Vertical), or as a pie growing from `fillOrigin` (Radial360; Top is the
//   12 o'clock start of a progress ring), clockwise unless told otherwise.
#include <memory>

#include "engine/ui/graphics/graphic.hpp"
#include "engine/ui/graphics/sprite.hpp"

namespace engine::ui {

class Image : public Cloneable<Image, Graphic> {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Horizontal: Left, Right. Vertical: Bottom, Top. Radial360: any of the four.
  enum class FillOrigin { Left, Right, Bottom, Top };

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void setSprite(std::shared_ptr<Sprite> sprite);
  Type type() const { return type_; }
  void setType(Type type) { setProperty(type_, type); }
  FillMethod fillMethod() const { return fillMethod_; }
  void setFillMethod(FillMethod method) { setProperty(fillMethod_, method); }
  FillOrigin fillOrigin() const { return fillOrigin_; }
  void setFillOrigin(FillOrigin origin) { setProperty(fillOrigin_, origin); }
  // Kept in [0, 1].
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount);
  bool fillClockwise() const { return fillClockwise_; }
  void setFillClockwise(bool clockwise) { setProperty(fillClockwise_, clockwise); }
  bool fillCenter() const { return fillCenter_; }
  void setFillCenter(bool fill) { setProperty(fillCenter_, fill); }
  bool preserveAspect() const { return preserveAspect_; }
  void setPreserveAspect(bool preserve) { setProperty(preserveAspect_, preserve); }

  // The rectangle takes the sprite's own size.
  void setNativeSize();

  // The sprite's size (a sliced one's borders) is what it asks its layout for.
  float preferredSize(Axis axis) const override;

 protected:
  void populate(VertexData& out, const Rect& rect, const GraphicContext& context) override;

 private:
  template <class T>
  void setProperty(T& slot, const T& value) {
    if (setIfChanged(slot, value)) setVerticesDirty();
  }
  void populateSimple(VertexData& out, Rect rect) const;
  void populateSliced(VertexData& out, const Rect& rect) const;
  void populateFilled(VertexData& out, const Rect& rect) const;

  std::shared_ptr<Sprite> sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  FillOrigin fillOrigin_ = FillOrigin::Top;
  float fillAmount_ = 1.0f;
  bool fillClockwise_ = true;
  bool fillCenter_ = true;
  bool preserveAspect_ = false;
};

}  // namespace engine::ui
