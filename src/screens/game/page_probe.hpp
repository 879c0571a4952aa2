#pragma once
// What the colouring screen tells the probe while it lives: the state's "page" section (the
// regions, their fills and the palette; null until the page is built) and, for `tap-region I`, a
// window point inside region I's visible area where a tap fills that region and no other.
#include "app/probe/tap_targets.hpp"
#include "engine/json/writer.hpp"
#include "engine/runtime/component.hpp"

namespace tavo::game::coloring::quorvel::screen {

class ScreenGame;

class PageProbe : public engine::Component {
 protected:
  void onCreated() override;
  void onDestroyed() override;

 private:
  void writePage(engine::json::Writer& w) const;
  ::quorvel::app::probe::TapTargets::Target regionTarget(int index) const;

  engine::WeakRef<ScreenGame> screen_;
  int section_ = 0;
  int locator_ = 0;
};

}  // namespace tavo::game::coloring::quorvel::screen
