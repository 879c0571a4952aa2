#pragma once
// Where the probe's `tap-region I` taps: a screen that shows a colouring page tells the probe,
// while it lives, a window point inside region I's visible area. The probe then taps there
// through the real input, so the tap goes through the gestures, the brush and the triggers.
#include <functional>
#include <optional>
#include <string>

#include "engine/runtime/engine.hpp"
#include "engine/vector2.hpp"

namespace quorvel::app::probe {

class TapTargets {
 public:
  // A window point (pixels, origin top left), or why there is none.
  struct Target {
    std::optional<engine::Vector2> point;
    std::string why;
  };
  using RegionLocator = std::function<Target(int index)>;

  static TapTargets& of(engine::Engine& engine) { return engine.services().get<TapTargets>(); }

  // The page's locator; a later one replaces it. Returns an id for `clearRegionLocator`.
  int setRegionLocator(RegionLocator locator) {
    locator_ = std::move(locator);
    return ++lastId_;
  }
  void clearRegionLocator(int id) {
    if (id == lastId_) locator_ = nullptr;
  }
  Target region(int index) const {
    return locator_ ? locator_(index) : Target{std::nullopt, "no colouring page on the screen"};
  }

 private:
  RegionLocator locator_;
  int lastId_ = 0;
};

}  // namespace quorvel::app::probe
