#pragma once
// Base of everything the UI draws: a colour, whether it takes pointer hits, and the triangles
// it draws in its rectangle, made again only when something they depend on changed (a setter
// calls `setVerticesDirty`; the rectangle's size and the canvas's scale are watched).
//
// Drawn in hierarchy order (a child over its parent, a later sibling over an earlier one) and
// batched by the canvas: consecutive graphics with the same texture and clip are one draw.
#include <cstdint>

#include "engine/render/color.hpp"
#include "engine/ui/graphics/vertex_data.hpp"
#include "engine/ui/layout/layout_input.hpp"
#include "engine/ui/ui_behaviour.hpp"

namespace engine::ui {

// What a graphic's triangles may depend on besides its own settings.
struct GraphicContext {
  float pixelsPerUnit = 1.0f;  // screen pixels per canvas unit (the canvas's scale)
  float density = 1.0f;        // the screen's dpi / 160
  friend bool operator==(const GraphicContext&, const GraphicContext&) = default;
};

class Graphic : public UiBehaviour, public LayoutInput {
 public:
  Color color() const { return color_; }
  void setColor(Color color);
  // Multiplied into the colour by whoever animates the graphic (a button's pressed tint), so
  // the colour set by the game stays what it is.
  Color tint() const { return tint_; }
  void setTint(Color tint);
  // Whether pointer events can hit it. Off: the pointer passes through to what lies below.
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool on) { raycastTarget_ = on; }

  // Something the triangles depend on changed: made again before the next draw.
  void setVerticesDirty() { dirty_ = true; }
  // Something the parent layout reads changed (a text, a sprite's size).
  void setLayoutDirty();

  // Engine-internal: the triangles for `rect` (its rectangle) in `context`, made again when
  // needed; `version` changes every time they are made.
  const VertexData& vertexData(const Rect& rect, const GraphicContext& context);
  uint64_t version() const { return version_; }
  // The triangles as last made, without checking whether they are still current.
  const VertexData& lastVertexData() const { return data_; }
  // Whether its upper-left corner is moved onto a whole screen pixel when drawn (text, whose
  // glyphs are drawn pixel for pixel and would blur in between).
  virtual bool snapsToPixels() const { return false; }
  // Whether a point in the graphic's own space hits it (the rectangle by default).
  virtual bool hits(Vector2 local, const Rect& rect) const { return rect.contains(local); }

 protected:
  Graphic() = default;
  Graphic(const Graphic& other);
  void onEnabledChanged(bool) override;

  virtual void populate(VertexData& out, const Rect& rect, const GraphicContext& context) = 0;
  // The colour vertices get: colour x tint.
  Color drawColor() const;
  // The context the triangles were last made in (the canvas's scale, for texts).
  const GraphicContext& context() const { return builtContext_; }

 private:
  Color color_ = Color::white();
  Color tint_ = Color::white();
  bool raycastTarget_ = true;
  bool dirty_ = true;
  VertexData data_;
  Rect builtRect_;
  GraphicContext builtContext_;
  uint64_t version_ = 0;
};

}  // namespace engine::ui
