#pragma once
// The page the player colours. One region polygon per region of the page, all painted off screen
// into one 2048 x 2048 render target that a raw image on the view's own object shows. A tap puts
// the two brush circles on the tapped point for 100 ms and the highlighted region they touch
// fills itself; two fingers or the mouse wheel zoom between 0.5x and 5x of the fitted size about
// the point under them. The view highlights the regions of the current palette colour, reports
// per-colour and overall progress, and paints previews of the page at any scale.
//
// Local units of the view are picture pixels, the origin at the picture's centre, y up; its
// local scale is scaleCurr x preScale. The page is painted again only on creation, a fill (only
// the filled region's box), a change of the current colour, a size change and
// SetRedrawing(true): zooming only scales the shown image.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "canvas/coloring_poligon.hpp"
#include "coloring/coloring.hpp"
#include "engine/render/command_list.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/texture_2d.hpp"
#include "engine/ui/events/event_handlers.hpp"
#include "engine/ui/graphics/raw_image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/widgets/ui_event.hpp"
#include "ui/gesture_detector.hpp"
#include "ui/view.hpp"

namespace tavo::game::coloring::quorvel {

class ViewColoring : public tavo::base::support::View,
                     public IColoringBrush,
                     public engine::ui::PointerEnterHandler,
                     public engine::ui::PointerExitHandler {
 public:
  using MotionEvent = tavo::base::support::MotionEvent;
  static constexpr const char* TAG = "ColoringView";
  // How long the page must stay still before the highlighted regions take the brush again.
  static inline float timeoutActivate = 0.25f;
  static constexpr int kRenderSize = 2048;
  static constexpr int64_t kBrushMillis = 100;

  // Milliseconds of building the page: cloning and setting up the region objects, their
  // outlines, meshes and bands, and the first painting of the target (finished on the GPU).
  struct BuildTimings {
    double polygons = 0;
    double meshes = 0;
    double render = 0;
  };

  ViewColoring() = default;

  void CreatePoligons(Coloring& coloring);
  // Keeps the wider picture: a source at least as wide as `texture2d` stays.
  void SetTextureSource(std::shared_ptr<engine::Texture2D> texture2d);
  // True paints the page at once.
  void SetRedrawing(bool updated);
  void SetColorCurrent(const tavo::base::Color& color);
  // The page painted over the picture at `scale` of the source's size, read back.
  std::shared_ptr<engine::Texture2D> GetPreview(float scale);
  void UpdateRenderRawImage();
  // Paints again only what `poligon` covers: its box is cleared and every region meeting it is
  // painted again in order, so the target ends as a whole painting would leave it.
  void UpdateRenderRawImage(const ColoringPoligon& poligon);
  // (The first letter is the Cyrillic Es, as the game has always spelled it.)
  void СreateRenderRawImage();
  bool OnTouchEvent(const MotionEvent& e) override;
  bool IsBrushEnable() const override;
  void EnableBrush(Vector2 point);
  void DisableBrush() override;
  void OnChangeSize(float widthNew, float heightNew);
  void OnChangeScaleCanvas(float scaleNew);
  void ChangeScaleAndPosition();
  void ChangeScaleAndPosition(float scale, Vector2 pointFocus);
  void onPointerEnter(engine::ui::PointerEventData& data) override;
  void onPointerExit(engine::ui::PointerEventData& data) override;

  const BuildTimings& GetBuildTimings() const { return buildTimings; }
  Coloring* GetColoring() const { return coloring; }

  float scaleMin = 0.5f;
  float scaleMax = 5.0f;
  engine::WeakRef<engine::GameObject> templateCP;
  std::shared_ptr<engine::Material> materialFill;
  engine::ui::UiEvent<tavo::base::Color, int32_t, int32_t> eventPantingChange;
  engine::ui::UiEvent<int32_t> eventProgressChange;
  engine::WeakRef<engine::ui::RectTransform> rectTransform;
  engine::Vector3 positionPrev;
  engine::Vector3 scalePrev;
  float time = timeoutActivate;
  // The view's own region objects' polygons, which live as long as it does.
  std::vector<ColoringPoligon*> poligonsCurr;
  std::vector<ColoringPoligon*> poligons;
  std::vector<ColoringPoligon*> poligonsFill;
  float widthInit = 0;
  float heightInit = 0;
  float preScale = 1;
  std::shared_ptr<engine::Texture2D> textureSource;
  std::shared_ptr<engine::RenderTarget> renderTexture;
  engine::WeakRef<engine::ui::RawImage> rawImage;
  std::unique_ptr<engine::CommandList> commandBuffer;
  engine::WeakRef<engine::GameObject> goBrushCircleSmall;
  engine::WeakRef<engine::GameObject> goBrushCircleBig;
  bool redrawing = true;
  std::unique_ptr<tavo::base::support::GestureDetector> gestureDetector;
  std::vector<engine::GameObject*> poligonObjects;
  float scaleCurr = 1;
  Vector2 pointFocusCurr{0, 0};
  float initialDistance = -1;
  float initialScale = 1;
  bool isMouseIn = false;
  bool isMouseDrag = false;  // the left button went down over the page and is held
  engine::Vector2 mousePrev;

 protected:
  void onCreated() override;
  void onFirstFrame() override;
  void onFrame() override;

 private:
  // Boxes are in the view's local units (picture pixels about the centre).
  using Box = engine::ui::Rect;
  void onFill(ColoringPoligon& poligon);
  bool onSingleTapUp(const MotionEvent& e);
  void updatePinch();
  void updateWheel();
  void updateMouseDrag();
  void updateBrushSuspension();
  void ChangeSizeAndScale();
  // Fits the page into the rectangle's size: preScale, the local scale and the size delta.
  void fitToRect(const char* logBefore, const char* logAfter);
  void setMatrices(engine::CommandList& list, const Box& view) const;
  Box rectBox() const;
  Box boxOf(const ColoringPoligon& poligon) const;
  // A new graphics device (the context was lost and made again) has an empty target: the page
  // is painted again, before it is shown or a preview is taken from it.
  void paintOnNewDevice();

  Coloring* coloring = nullptr;   // the page outlives its view
  std::vector<Box> poligonBoxes;  // each region's interior and band, by region
  uint64_t paintedOn = 0;         // the graphics device of the last whole painting
  BuildTimings buildTimings;
};

}  // namespace tavo::game::coloring::quorvel
