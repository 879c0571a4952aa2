/*
 * Turns a sprite, or a plain colour without one, into triangles. populate sets the texture and
 * hands over to one of three builders by type: a single rectangle, a grid of nine, or the part
 * that the fill amount leaves. The builders only read the settings; a new sprite marks the layout
 * as well as the triangles, since preferredSize depends on it.
 */
#include "engine/ui/graphics/image.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

namespace {

// A point of the unit square [-1, 1]² and its place in `rect` and in `uv`.
UiVertex squarePoint(Vector2 p, const Rect& rect, const Rect& uv, Color color) {
  // The same share t is taken of both rectangles, so the picture stays in place however much of
  // the pie shows: (-1, -1) is the lower-left corner, (0, 0) the centre.
  const Vector2 t{(p.x + 1.0f) * 0.5f, (p.y + 1.0f) * 0.5f};
  return {rect.min() + scale(t, rect.size()), uv.min() + scale(t, uv.size()), color};
}

// Where a ray from the square's centre at `degrees` leaves the square.
Vector2 onSquare(float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  const Vector2 d{std::cos(radians), std::sin(radians)};
  // Dividing by the larger component puts that one at ±1: 30° gives (0.87, 0.5), then (1, 0.58). A
  // unit vector's larger component is at least 0.7, so the divisor is not zero.
  return d / std::max(std::abs(d.x), std::abs(d.y));
}

}  // namespace

void Image::setSprite(std::shared_ptr<Sprite> sprite) {
  if (sprite_ == sprite) return;
  sprite_ = std::move(sprite);
  setVerticesDirty();
  setLayoutDirty();
}

void Image::setFillAmount(float amount) {
  // clamp would let a NaN through; it and both infinities become 0.
  setProperty(fillAmount_, std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f);
}

void Image::setNativeSize() {
  if (!sprite_) return;
  if (RectTransform* rect = rectTransform()) {
    rect->setSizeWithCurrentAnchors(Axis::Horizontal, sprite_->size().x);
    rect->setSizeWithCurrentAnchors(Axis::Vertical, sprite_->size().y);
  }
}

float Image::preferredSize(Axis axis) const {
  if (!sprite_) return 0.0f;
  if (type_ != Type::Sliced) return along(sprite_->size(), axis);
  const SpriteBorder& b = sprite_->border;
  // The middle can shrink to nothing, so only the borders count: 12 + 12 pixels at 2 pixels per
  // unit ask for 12 units.
  return (axis == Axis::Horizontal ? b.left + b.right : b.bottom + b.top) / sprite_->pixelsPerUnit;
}

void Image::populate(VertexData& out, const Rect& rect, const GraphicContext&) {
  out.useTexture(sprite_ ? sprite_->texture : nullptr);
  // populateSliced dereferences the sprite, so a sliced image without one is drawn as a simple
  // rectangle.
  if (type_ == Type::Sliced && sprite_)
    populateSliced(out, rect);
  else if (type_ == Type::Filled)
    populateFilled(out, rect);
  else
    populateSimple(out, rect);
}

void Image::populateSimple(VertexData& out, Rect rect) const {
  if (preserveAspect_ && sprite_ && sprite_->rect.width > 0 && sprite_->rect.height > 0) {
    // The largest rectangle of the sprite's shape inside `rect`, centred.
    const float aspect = sprite_->rect.width / sprite_->rect.height;
    const Vector2 c = rect.center();
    // For a 200 x 100 rectangle and a square sprite, 2 > 1, so the width drops to 100 and x moves
    // in by 50. The 1e-6 keeps a height of 0 from dividing by zero.
    if (rect.width / std::max(rect.height, 1e-6f) > aspect)
      rect.width = rect.height * aspect;
    else
      rect.height = rect.width / aspect;
    rect.x = c.x - rect.width * 0.5f;
    rect.y = c.y - rect.height * 0.5f;
  }
  out.addRect(rect, sprite_ ? sprite_->uv() : Rect{0, 0, 1, 1}, drawColor());
}

void Image::populateSliced(VertexData& out, const Rect& rect) const {
  const Sprite& s = *sprite_;
  const Rect uv = s.uv();
  const SpriteBorder& b = s.border;
  // Border widths in canvas units. Where the rectangle is smaller than two borders, all of
  // them shrink by the same factor, so that round corners stay round (a thin pill keeps
  // semicircular ends).
  Vector2 lower{b.left / s.pixelsPerUnit, b.bottom / s.pixelsPerUnit};
  Vector2 upper{b.right / s.pixelsPerUnit, b.top / s.pixelsPerUnit};
  float shrink = 1.0f;
  for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
    const float total = along(lower, axis) + along(upper, axis);
    // Borders of 20 + 20 in a width of 30 give 0.75, so each becomes 15; the tighter axis decides
    // for both.
    if (total > 0.0f) shrink = std::min(shrink, along(rect.size(), axis) / total);
  }
  lower = lower * std::max(0.0f, shrink);
  upper = upper * std::max(0.0f, shrink);
  const float xs[4] = {rect.x, rect.x + lower.x, rect.x + rect.width - upper.x,
                       rect.x + rect.width};
  const float ys[4] = {rect.y, rect.y + lower.y, rect.y + rect.height - upper.y,
                       rect.y + rect.height};
  // Texture cuts use the full borders in texture pixels, not the shrunk ones, so a squeezed corner
  // still shows its whole drawing.
  const float us[4] = {uv.x, uv.x + b.left / float(s.texture ? s.texture->width() : 1),
                       uv.x + uv.width - b.right / float(s.texture ? s.texture->width() : 1),
                       uv.x + uv.width};
  const float vs[4] = {uv.y, uv.y + b.bottom / float(s.texture ? s.texture->height() : 1),
                       uv.y + uv.height - b.top / float(s.texture ? s.texture->height() : 1),
                       uv.y + uv.height};
  const Color color = drawColor();
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !fillCenter_) continue;
      out.addRect(Rect::fromMinMax({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}),
                  Rect::fromMinMax({us[col], vs[row]}, {us[col + 1], vs[row + 1]}), color);
    }
}

void Image::populateFilled(VertexData& out, const Rect& rect) const {
  if (fillAmount_ <= 0.0f) return;
  const Rect uv = sprite_ ? sprite_->uv() : Rect{0, 0, 1, 1};
  const Color color = drawColor();
  if (fillMethod_ != FillMethod::Radial360) {
    const Axis axis = fillMethod_ == FillMethod::Horizontal ? Axis::Horizontal : Axis::Vertical;
    const bool fromFar = fillOrigin_ == FillOrigin::Right || fillOrigin_ == FillOrigin::Top;
    Rect shown = rect, shownUv = uv;
    if (axis == Axis::Horizontal) {
      // Rectangle and texture part are cut by the same share, so the picture is uncovered, not
      // squeezed: 0.25 of a width of 200 shows 50, starting at x + 150 when filled from the right.
      shown.width *= fillAmount_;
      shownUv.width *= fillAmount_;
      if (fromFar) {
        shown.x = rect.x + rect.width - shown.width;
        shownUv.x = uv.x + uv.width - shownUv.width;
      }
    } else {
      shown.height *= fillAmount_;
      shownUv.height *= fillAmount_;
      if (fromFar) {
        shown.y = rect.y + rect.height - shown.height;
        shownUv.y = uv.y + uv.height - shownUv.height;
      }
    }
    out.addRect(shown, shownUv, color);
    return;
  }
  if (fillAmount_ >= 1.0f) {
    out.addRect(rect, uv, color);
    return;
  }
  // A pie over the unit square: from the origin's direction, `fillAmount` of a full turn,
  // passing the square's corners (at 45° + k × 90°) on the way.
  float start = 90.0f;
  // Angles run counter-clockwise from the right, y up; hence the clockwise direction of -1 below.
  switch (fillOrigin_) {
    case FillOrigin::Right:
      start = 0.0f;
      break;
    case FillOrigin::Top:
      start = 90.0f;
      break;
    case FillOrigin::Left:
      start = 180.0f;
      break;
    case FillOrigin::Bottom:
      start = 270.0f;
      break;
  }
  const float direction = fillClockwise_ ? -1.0f : 1.0f;
  const float sweep = fillAmount_ * 360.0f;
  std::vector<Vector2> edge{onSquare(start)};
  // The first corner reached from the start, then one every 90°.
  const float toCorner =
      std::fmod(std::fmod(fillClockwise_ ? start - 45.0f : 45.0f - start, 90.0f) + 90.0f, 90.0f);
  // The starts are multiples of 90°, so the first corner is 45° away. A fill of 0.75 sweeps 270°
  // and passes corners after 45°, 135° and 225°, which makes four triangles. A corner exactly at
  // the sweep's end is left to the end point added after the loop.
  for (float travelled = toCorner == 0.0f ? 90.0f : toCorner; travelled < sweep;
       travelled += 90.0f) {
    const float a = (start + direction * travelled) * std::numbers::pi_v<float> / 180.0f;
    edge.push_back({std::cos(a) < 0 ? -1.0f : 1.0f, std::sin(a) < 0 ? -1.0f : 1.0f});
  }
  edge.push_back(onSquare(start + direction * sweep));
  const uint32_t centre = out.addVertex(squarePoint({0, 0}, rect, uv, color));
  uint32_t previous = out.addVertex(squarePoint(edge[0], rect, uv, color));
  for (size_t i = 1; i < edge.size(); ++i) {
    const uint32_t next = out.addVertex(squarePoint(edge[i], rect, uv, color));
    out.addTriangle(centre, previous, next);
    previous = next;
  }
}

}  // namespace engine::ui
