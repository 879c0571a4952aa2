#pragma once
// The canvas scene's page: converts the photo as the game converts a downloaded picture (its
// staged routine, a stage a frame), builds the colouring view and the palette bar and wires them
// as the colouring screen does, and tells the probe about the page: the state's "page" section
// and where `tap-region I` taps.
#include <memory>
#include <string>

#include "app/probe/tap_targets.hpp"
#include "canvas/view_coloring.hpp"
#include "canvas/view_colors.hpp"
#include "coloring/coloring.hpp"
#include "engine/json/writer.hpp"
#include "engine/runtime/component.hpp"
#include "engine/ui/graphics/text.hpp"
#include "ui/progress.hpp"

namespace quorvel::app {

class CanvasPage : public engine::Component {
 public:
  using Coloring = tavo::game::coloring::quorvel::Coloring;
  using ViewColoring = tavo::game::coloring::quorvel::ViewColoring;

  std::string photo;
  engine::WeakRef<ViewColoring> view;
  engine::WeakRef<ViewColors> bar;
  engine::WeakRef<tavo::base::component::Progress> progressLoad;
  engine::WeakRef<engine::ui::Text> textProgress;

  // The page once converted, else null.
  Coloring* GetColoring() const { return ready_ ? coloring_.get() : nullptr; }

 protected:
  void onCreated() override;
  void onFirstFrame() override;
  void onDestroyed() override;

 private:
  engine::Routine convertAndShow();
  void wire();
  void writePage(engine::json::Writer& w) const;
  probe::TapTargets::Target regionTarget(int index) const;

  std::unique_ptr<Coloring> coloring_ = std::make_unique<Coloring>();
  bool ready_ = false;
  int section_ = 0;
  int locator_ = 0;
};

}  // namespace quorvel::app
