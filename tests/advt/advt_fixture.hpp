#pragma once
// A fresh engine with a fresh app folder, the screen measured, and a scene holding one ad-aware
// screen with a layout root over an Overlay canvas (so offsets are in pixels). Settings are set
// through the environment for one test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "advt/screen_advt.hpp"
#include "app/frame/gravity.hpp"
#include "app/frame/layout_main.hpp"
#include "app/frame/screen_params.hpp"
#include "common/engine_fixture.hpp"
#include "common/log_recorder.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_objects.hpp"
#include "io/fresh_app_folder.hpp"
#include "io/storage.hpp"

namespace quorvel::testing {

// With `showRules` it shows its banner on every resume and an interstitial after it, as the
// gallery does.
class AdsScreen : public tavo::advt::ScreenAdvt {
 public:
  bool showRules = false;
  static constexpr const char* kPortraitSize = "100%_120px";

 protected:
  void onResume() override {
    using tavo::base::support::Gravity;
    if (showRules)
      ShowBannerFor("banner", kPortraitSize,
                    Gravity::TOP | Gravity::CENTER_HORIZONTAL | Gravity::STIKY);
    ScreenAdvt::onResume();
    if (showRules) ShowInterstitialLater("interstitial");
  }
};

// QUORVEL_<NAME> for the test's length.
class ScopedSetting {
 public:
  ScopedSetting(std::string name, const std::string& value) : name_("QUORVEL_" + std::move(name)) {
    setenv(name_.c_str(), value.c_str(), 1);
  }
  ~ScopedSetting() { unsetenv(name_.c_str()); }
  ScopedSetting(const ScopedSetting&) = delete;
  ScopedSetting& operator=(const ScopedSetting&) = delete;

 private:
  std::string name_;
};

class AdvtTest : public EngineTest {
 protected:
  AdvtTest() {
    tavo::base::io::Storage::resetInstance();
    tavo::base::app::ScreenParams::init(tavo::base::app::Orientation::V);
  }

  // Builds the scene; the screen has had its first lifecycle calls afterwards.
  AdsScreen& openScreen(bool showRules = false) {
    driver.loadScene("SceneAds", [this, showRules](engine::Scene& scene) {
      auto& canvas = scene.createObject("Canvas");
      canvas.addComponent<engine::ui::RectTransform>();
      canvas.addComponent<engine::ui::Canvas>();
      auto& root = engine::ui::createUiObject(engine(), "LayoutMain", &canvas);
      root.stretchToParent();
      layout = &root.gameObject().addComponent<tavo::base::component::LayoutMain>();
      screen = &scene.createObject("ScreenAds").addComponent<AdsScreen>();
      screen->showRules = showRules;
    });
    driver.step();
    return *screen.get();
  }

  FreshAppFolder folder;
  LogRecorder log;
  engine::WeakRef<AdsScreen> screen;
  engine::WeakRef<tavo::base::component::LayoutMain> layout;
};

}  // namespace quorvel::testing
