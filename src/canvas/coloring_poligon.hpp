#pragma once
// One region of a colouring page on the canvas: a scene object that turns the region's smoothed
// outline into a filled mesh, a dark band along its border and a polygon trigger through which
// the canvas's brush fills it. It looks white until filled, shows a tiled pattern while its
// colour is the current palette colour (highlighted: only then can the brush hit it), and shows
// the photo once filled.
//
// The object (see poligon_template.hpp) carries on its root this component, a PolygonCollider2D,
// a MeshFilter and MeshRenderer for the interior and a LineRenderer for the outline; its first
// child carries the border band's MeshFilter and MeshRenderer. After SetPointsCurve the object
// sits at the centre of the outline's box and its collider points are relative to that centre.
#include <array>
#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "canvas/poligon_geometry.hpp"
#include "coloring/coloring_group.hpp"
#include "engine/physics2d/collider_2d.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/runtime/component.hpp"
#include "support/color.hpp"
#include "support/point_2d.hpp"
#include "ui/sound_effects.hpp"

namespace tavo::game::coloring::quorvel {

// What a region asks of the canvas that owns it: its brush.
class IColoringBrush {
 public:
  virtual bool IsBrushEnable() const = 0;
  virtual void DisableBrush() = 0;

 protected:
  ~IColoringBrush() = default;
};

class ColoringPoligon final : public engine::Component {
 public:
  static constexpr const char* TAG = "ColoringPoligon";
  // The colour of an unfilled region.
  static constexpr tavo::base::Color colorInit{1, 1, 1, 1};

  enum class Interior : int32_t { None = 0, Filled = 1 };
  enum class Outline : int32_t { None = 0, Open = 1, Closed = 2 };
  using ListPoint = quorvel::ListPoint;
  using MaterialsByColor = std::map<std::array<float, 4>, std::shared_ptr<engine::Material>>;

  ColoringPoligon() = default;
  // A clone takes the settings and assets; it finds its own parts (collider, renderers, border
  // child) on its own object.
  ColoringPoligon(const ColoringPoligon& other);
  std::unique_ptr<engine::Component> clone() const override {
    return std::make_unique<ColoringPoligon>(*this);
  }

  // The plain materials by exact colour, shared by every polygon of the engine and kept while it
  // runs (one per distinct colour seen).
  static MaterialsByColor& materialsColors(engine::Engine& engine);

  // Samples the region's poly-Bezier (2 points a segment from the canvas; one at picture edges),
  // moves the object to the centre of the outline's box and installs the outline.
  void SetPointsCurve(const std::vector<Vector2>& points, const std::vector<bool>& pointsBound,
                      int countCurveSegm);
  // The collider's points, then Init.
  void SetPoints(std::vector<Vector2> points);
  // CreateMesh, CreateLine, UpdateMaterial.
  void Init();
  void CreateMesh();
  void CreateLine();
  // 0 switches the outline line off; otherwise the line gets the width (and is switched off) and
  // a band ten times as wide is built instead (the canvas passes 0.02).
  void SetBorder(float width);
  void CreateMeshBorder(float width);
  void UpdateMaterial();
  // Highlight on or off; the collider is on exactly while highlighted. A filled polygon stays
  // as it is.
  void SetSelect(bool select);
  bool IsSelect() const { return isSelect; }
  bool IsFill() const { return isFill; }
  // Shows the region filled: the fill material, no outline line, a translucent band whose
  // opacity grows with the region's share of the picture. Once only.
  void Fill();
  // A brush contact: fills the region for the player (at most one per brush stroke).
  void OnFill();

  tavo::base::Color GetColor() const { return color; }
  void SetColor(const tavo::base::Color& c) { color = c; }
  void SetMaterialFill(std::shared_ptr<engine::Material> m) { materialFill = std::move(m); }
  // Also sets areaColoring.
  void SetSizeColoring(Vector2 size) {
    sizeColoring = size;
    areaColoring = size.x * size.y;
  }
  // The page owns its regions and outlives its canvas.
  void SetGroup(ColoringGroup* g) { group = g; }
  ColoringGroup* GetGroup() const { return group; }
  // The canvas component that owns the polygon.
  template <class View>
  requires std::derived_from<View, engine::Component> && std::derived_from<View, IColoringBrush>
  void SetViewColoring(View* view) {
    viewColoring = view;
    brush = view;
  }
  bool ColaiderEnable() const;
  void ColaiderEnable(bool enable);

  // Set with the template (assets) or left to be found on the object (parts).
  tavo::base::Color color;
  std::shared_ptr<engine::Material> materialConture;  // border and outline; its colour is set here
  std::shared_ptr<engine::Material> materialNormal;   // unfilled; copied per colour
  std::shared_ptr<engine::Material> materialSelect;   // highlight: a tiled pattern
  std::shared_ptr<engine::Material> materialFill;     // the photo, shared by the whole page
  engine::WeakRef<engine::GameObject> goBorder;       // the first child when not set
  std::optional<tavo::base::audio::AudioClip> audioClipFill;
  Interior interior = Interior::Filled;
  Outline outline = Outline::Closed;
  engine::WeakRef<engine::PolygonCollider2D> polygonCollider2D;
  engine::WeakRef<engine::MeshFilter> meshFilter;
  engine::WeakRef<engine::MeshRenderer> meshRenderer;
  engine::WeakRef<engine::LineRenderer> lineRenderer;
  // Band texture coordinates are the raw positions instead of positions over the outline's size.
  bool isWorldSpaceUV = false;
  float areaColoring = 0.0f;  // picture width x height in pixels
  Vector2 sizeColoring;       // picture width and height in pixels

 protected:
  void onCreated() override;
  void onTriggerContact(const engine::TriggerContact& contact) override;

 private:
  engine::PolygonCollider2D* collider();
  // The border child's mesh filter and renderer, found once.
  bool findBorderParts();
  const std::shared_ptr<engine::Material>& plainMaterial(const tavo::base::Color& c);

  MaterialsByColor* materials = nullptr;  // the engine's, found on first use
  engine::WeakRef<engine::MeshFilter> borderFilter;
  engine::WeakRef<engine::MeshRenderer> borderRenderer;
  ColoringGroup* group = nullptr;
  engine::WeakRef<engine::Component> viewColoring;
  IColoringBrush* brush = nullptr;  // the same object as viewColoring, read only while it lives
  bool isSelect = false;
  bool isFill = false;
};

}  // namespace tavo::game::coloring::quorvel
