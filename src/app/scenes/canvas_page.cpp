/*
 * Converts a photo into a colouring page over several frames and lets the probe see it. onCreated
 * registers the probe's callbacks and onDestroyed takes them back by their ids. The routine
 * started on the first frame converts the picture, builds the canvas and then the palette,
 * connects them and sets ready_. Until then GetColoring() gives null.
 */
#include "app/scenes/canvas_page.hpp"

#include <fmt/format.h>

#include "app/photo_preview.hpp"
#include "app/probe/state_writer.hpp"
#include "coloring/conversion_settings.hpp"
#include "engine/render/texture_2d.hpp"
#include "engine/runtime/engine.hpp"
#include "support/loger.hpp"

namespace quorvel::app {

namespace {

using tavo::base::log::Loger;
constexpr const char* TAG = "CanvasPage";

}  // namespace

void CanvasPage::onCreated() {
  engine::WeakRef<CanvasPage> self = this;
  // The callback is kept by an engine service, so it holds the page weakly. With the page gone it
  // writes null, which still is a complete value.
  section_ = probe::StateWriter::of(engine()).addSection("page", [self](engine::json::Writer& w) {
    if (const CanvasPage* page = self.get())
      page->writePage(w);
    else
      w.Null();
  });
  locator_ = probe::TapTargets::of(engine()).setRegionLocator([self](int index) {
    const CanvasPage* page = self.get();
    return page ? page->regionTarget(index) : probe::TapTargets::Target{{}, "no page"};
  });
}

void CanvasPage::onDestroyed() {
  probe::StateWriter::of(engine()).removeSection(section_);
  // Clears the locator only if it is still this page's. When a newer page has set its own, the id
  // no longer matches and that one stays.
  probe::TapTargets::of(engine()).clearRegionLocator(locator_);
}

// `photo` and `progressLoad` must be set by now, since the routine uses them before its first
// wait.
void CanvasPage::onFirstFrame() { startRoutine(convertAndShow()); }

engine::Routine CanvasPage::convertAndShow() {
  engine::Image picture = loadPhoto(photo);
  auto texture = std::make_shared<engine::Texture2D>(picture);
  // Filled regions sample the photo with repeating coordinates (one repeat is the page).
  texture->setWrapMode(engine::WrapMode::Repeat);
  texture->setFilterMode(engine::FilterMode::Trilinear);
  // A weak copy for the routine and its progress callback. The ring may be destroyed during the
  // conversion, so each use checks it again.
  engine::WeakRef<tavo::base::component::Progress> ring = progressLoad;
  if (auto* shown = ring.get()) shown->SetVisible(true);
  const tavo::game::coloring::quorvel::ConversionSettings settings;
  co_await coloring_->CreateColoring(tavo::base::Bitmap(picture), settings.minColor,
                                     settings.maxColor, settings.distance, [ring](float progress) {
                                       if (auto* shown = ring.get()) shown->SetValue(progress);
                                     });
  // Fetched after the conversion, because a pointer taken before the wait could be stale by now.
  // If either widget is gone, the routine ends and ready_ stays false.
  ViewColoring* canvas = view.get();
  ViewColors* palette = bar.get();
  if (!canvas || !palette) co_return;
  // As the colouring screen builds its views.
  canvas->SetTextureSource(texture);
  canvas->CreatePoligons(*coloring_);
  Loger::get().d(TAG, "CreatePoligons");
  co_await engine::WaitForSeconds{0.1f};
  // The wait may have outlived the palette, so it is looked up again. `canvas` is not used after
  // this point, and wire() fetches its own pointers.
  if (!(palette = bar.get())) co_return;
  palette->CreateColors(*coloring_);
  // Connected after both views are built, so events sent while building do not reach these
  // listeners.
  wire();
  Loger::get().d(TAG, "CreateColors");
  co_await engine::WaitForSeconds{0.1f};
  ready_ = true;
  if (auto* shown = ring.get()) shown->SetVisible(false);
}

void CanvasPage::wire() {
  ViewColoring* canvas = view.get();
  ViewColors* palette = bar.get();
  if (!canvas || !palette) return;
  engine::WeakRef<ViewColoring> weakView = canvas;
  engine::WeakRef<ViewColors> weakBar = palette;
  engine::WeakRef<engine::ui::Text> label = textProgress;
  // A chosen colour goes from the palette to the canvas, and the painted counts come back from the
  // canvas to the palette. A null item leaves the current colour as it is.
  palette->eventSelectColor.addListener([weakView](engine::GameObject*, ItemColor* item) {
    if (ViewColoring* v = weakView.get(); v && item) v->SetColorCurrent(item->color);
  });
  canvas->eventPantingChange.addListener(
      [weakBar](tavo::base::Color color, int32_t painted, int32_t notPainted) {
        if (ViewColors* b = weakBar.get()) b->SetProgress(color, painted, notPainted);
      });
  canvas->eventProgressChange.addListener([label](int32_t progress) {
    // A progress of 42 shows as "42%".
    if (engine::ui::Text* text = label.get()) text->setText(fmt::format("{0}%", progress));
  });
  palette->eventColoringComplete.addListener([] { Loger::get().i(TAG, "Coloring complete"); });
}

}  // namespace quorvel::app
