#pragma once
// `--scene ads`: a screen with advertising as the game's screens have it, to look at and to
// script. Its banner follows the orientation (on top in portrait, on the left in landscape, the
// page moved aside), an interstitial comes 3 s after a resume when three minutes have passed,
// and the consent service is asked when it opens ("consent_status": "required" shows the form).
// Buttons show an interstitial or a rewarded advertisement at once and re-open the consent form.
#include <string_view>

#include "advt/screen_advt.hpp"
#include "engine/runtime/scene.hpp"

namespace quorvel::app {

inline constexpr std::string_view kAdsScene = "ads";

class ScreenAdsDemo : public tavo::advt::ScreenAdvt {
 public:
  void ChangeOrientation(bool isLand);

 protected:
  void onCreate() override;
  void onResume() override;
};

void buildAdsScene(engine::Scene& scene);

}  // namespace quorvel::app
