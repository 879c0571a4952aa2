#pragma once
// The ad-aware screen base the game's screens derive from: banners follow the screen's
// lifecycle through the ads access point (shown while resumed, removed on pause, released when
// the screen goes).
#include "advt/advt.hpp"
#include "app/frame/screen_base.hpp"

namespace tavo::advt {

class ScreenAdvt : public base::app::ScreenBase {
 public:
  static IAdvt& getAdvt() { return Advt::Get(); }

 protected:
  // The base's resume, then Advt::OnResume().
  void onResume() override;
  // Advt::OnPause(), then the base's pause.
  void onPause() override;
  // Advt::OnDestroy(), then the base's destroy.
  void onDestroy() override;
};

}  // namespace tavo::advt
