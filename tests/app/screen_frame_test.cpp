// The screens' frame on a headless engine: each lifecycle call once per transition, opening a
// screen and going back with its saved state restored before its first call, a key put twice
// refused, the back key's order (dialog, screen, quit) and a quit that pauses the screen first.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "app/frame/dialog.hpp"
#include "app/frame/screen_params.hpp"
#include "app/open_dialogs.hpp"
#include "app/quit.hpp"
#include "common/engine_fixture.hpp"
#include "trace_screens.hpp"

namespace {

namespace fs = std::filesystem;
using quorvel::testing::ScreenAlpha;
using quorvel::testing::ScreenBeta;
using tavo::base::app::Bundle;
using tavo::base::app::Dialog;
using tavo::base::app::Intent;
using tavo::base::app::ScreenBase;
using tavo::base::app::ScreenClass;
using Trace = std::vector<std::string>;

class ScreenFrameTest : public quorvel::testing::EngineTest {
 protected:
  void SetUp() override {
    quorvel::testing::registerTraceScenes(engine(), trace);
    engine().loadScene("SceneAlpha");
    driver.step(2);
  }
  // The calls traced since the last take.
  Trace take() { return std::exchange(trace, {}); }
  ScreenBase* current() { return ScreenBase::current(engine()); }
  // Opens Beta from Alpha and lets its first frame pass.
  ScreenBeta& openBeta(std::shared_ptr<Intent> intent = nullptr) {
    if (!intent) intent = std::make_shared<Intent>(ScreenClass::of<ScreenBeta>());
    current()->StartScreen(std::move(intent));
    driver.step(2);
    return dynamic_cast<ScreenBeta&>(*current());
  }
};

TEST_F(ScreenFrameTest, EachLifecycleCallComesOncePerTransition) {
  EXPECT_EQ(take(), (Trace{"Alpha onCreate", "Alpha onStart", "Alpha onResume"}));

  struct Step {
    const char* what;
    std::function<void(quorvel::testing::EngineDriver&)> act;
    Trace calls;
  };
  const std::vector<Step> steps = {
      {"focus lost", [](auto& d) { d.engine().setFocus(false); }, {"Alpha onPause"}},
      {"focus gained", [](auto& d) { d.engine().setFocus(true); }, {"Alpha onResume"}},
      {"app paused",
       [](auto& d) { d.engine().setPaused(true); },
       {"Alpha onPause", "Alpha onStop"}},
      // While paused the focus comes back: the screen stays stopped.
      {"focus while paused",
       [](auto& d) {
         d.engine().setFocus(false);
         d.step();
         d.engine().setFocus(true);
       },
       {}},
      {"app unpaused",
       [](auto& d) { d.engine().setPaused(false); },
       {"Alpha onStart", "Alpha onResume"}},
  };
  for (const Step& step : steps) {
    step.act(driver);
    driver.step(2);
    EXPECT_EQ(take(), step.calls) << step.what;
  }
  // A paused step asked for twice (the quit after a focus loss) calls nothing twice.
  current()->PauseForQuit();
  current()->PauseForQuit();
  EXPECT_EQ(take(), (Trace{"Alpha onPause", "Alpha onStop"}));
}

TEST_F(ScreenFrameTest, OpeningAScreenSavesTheOldOneAndHandsTheIntentOverBeforeItsFirstCall) {
  take();
  auto& alpha = dynamic_cast<ScreenAlpha&>(*current());
  alpha.page = 7;
  auto intent = std::make_shared<Intent>(ScreenClass::of<ScreenBeta>());
  intent->PutExtra("EXTRA_URL_IMAGE", "https://photos.test/1.jpg");
  ScreenBeta& beta = openBeta(intent);

  EXPECT_EQ(take(), (Trace{"Alpha OnSaveInstanceState", "Alpha onPause", "Alpha onStop",
                           "Alpha onDestroy", "Beta OnRestoreInstanceState", "Beta onCreate",
                           "Beta onStart", "Beta onResume"}));
  EXPECT_EQ(beta.imageSeenInCreate, "https://photos.test/1.jpg");
  EXPECT_EQ(beta.GetIntent(), intent);
  ASSERT_TRUE(beta.CanGoBack());
  EXPECT_EQ(*beta.GetIntent()->GetIntentBack()->GetTypeClass(), ScreenClass::of<ScreenAlpha>());
  EXPECT_EQ(engine().activeScene().name(), "SceneBeta");
}

TEST_F(ScreenFrameTest, BackReopensTheScreenWithItsSavedStateBeforeItsFirstCall) {
  dynamic_cast<ScreenAlpha&>(*current()).page = 3;
  openBeta().Back();
  driver.step(2);
  take();  // up to Beta's first frame

  auto& alpha = dynamic_cast<ScreenAlpha&>(*current());
  EXPECT_EQ(alpha.restoredPage, 3);
  EXPECT_FALSE(alpha.CanGoBack());
  EXPECT_EQ(engine().activeScene().name(), "SceneAlpha");

  // From the start: Beta back to Alpha, each call once.
  openBeta();
  take();
  current()->Back();
  driver.step(2);
  EXPECT_EQ(take(),
            (Trace{"Beta onPause", "Beta onStop", "Beta onDestroy", "Alpha OnRestoreInstanceState",
                   "Alpha onCreate", "Alpha onStart", "Alpha onResume"}));

  // The first screen has nowhere to go: nothing happens.
  current()->Back();
  driver.step(2);
  EXPECT_EQ(take(), Trace{});
  EXPECT_EQ(engine().activeScene().name(), "SceneAlpha");
}

TEST_F(ScreenFrameTest, AnIntentWithoutAScreenOrWithAnUnknownSceneOpensNothing) {
  take();
  current()->StartScreen(std::make_shared<Intent>());
  EXPECT_FALSE(
      tavo::base::app::openScreen(engine(), std::make_shared<Intent>(ScreenClass::of<Dialog>())));
  driver.step(2);
  EXPECT_EQ(take(), Trace{});
  EXPECT_EQ(engine().activeScene().name(), "SceneAlpha");
}

TEST(BundleTest, AKeyIsPutOnceAndAValueOfAnotherKindGivesTheDefault) {
  Bundle bundle;
  EXPECT_TRUE(bundle.PutExtra("page", 4));
  EXPECT_FALSE(bundle.PutExtra("page", 9));
  EXPECT_FALSE(bundle.PutExtra("page", "nine"));
  EXPECT_EQ(bundle.GetIntExtra("page", -1), 4);
  EXPECT_EQ(bundle.GetStringExtra("page"), "");
  EXPECT_EQ(bundle.GetFloatExtra("page", 0.5f), 0.5f);
  EXPECT_EQ(bundle.GetIntExtra("missing", -1), -1);
  bundle.Clear();
  EXPECT_TRUE(bundle.PutExtra("page", 9));
  EXPECT_EQ(bundle.GetIntExtra("page", -1), 9);
}

// The application object on a headless engine, with a fresh app folder: the back key, the
// window's size.
class AppTest : public ScreenFrameTest {
 protected:
  void SetUp() override {
    home = fs::temp_directory_path() / ("quorvel_frame_" + std::to_string(getpid()));
    fs::create_directories(home);
    setenv("QUORVEL_HOME", home.c_str(), 1);
    tavo::game::coloring::quorvel::App::get();
    ScreenFrameTest::SetUp();
  }
  void TearDown() override {
    unsetenv("QUORVEL_HOME");
    fs::remove_all(home);
  }
  void pressBack() {
    driver.input().injectBackReleased();
    driver.step(2);
  }
  Dialog& addDialog(const std::string& name) {
    auto& object = engine().activeScene().createObject(name);
    object.setActive(false);
    return object.addComponent<Dialog>();
  }
  fs::path home;
};

TEST_F(AppTest, TheBackKeyClosesTheTopDialogThenGoesBackThenQuits) {
  openBeta();
  Dialog& rate = addDialog("DialogRate");
  Dialog& save = addDialog("DialogSave");
  save.Show();
  rate.Show();
  EXPECT_EQ(quorvel::app::openDialogNames(engine()), (Trace{"DialogSave", "DialogRate"}));

  pressBack();
  EXPECT_EQ(quorvel::app::openDialogNames(engine()), Trace{"DialogSave"});
  pressBack();
  EXPECT_TRUE(quorvel::app::openDialogNames(engine()).empty());
  EXPECT_EQ(engine().activeScene().name(), "SceneBeta");

  pressBack();
  EXPECT_EQ(engine().activeScene().name(), "SceneAlpha");
  EXPECT_FALSE(engine().quitRequested());

  pressBack();
  EXPECT_TRUE(engine().quitRequested());
}

// A progress the player waits on: the back key passes it by.
class DialogWaiting : public engine::Cloneable<DialogWaiting, Dialog> {
 public:
  bool ClosesOnBack() const override { return false; }
};

TEST_F(AppTest, TheBackKeyGoesBackPastADialogThatStaysForIt) {
  openBeta();
  auto& object = engine().activeScene().createObject("DialogPleaseWait");
  object.setActive(false);
  object.addComponent<DialogWaiting>().Show();
  pressBack();
  EXPECT_EQ(engine().activeScene().name(), "SceneAlpha");
  EXPECT_FALSE(engine().quitRequested());
}

TEST_F(AppTest, TheScreenParametersFollowTheWindowsSizeAndDensity) {
  using tavo::base::app::Orientation;
  using tavo::base::app::ScreenParams;
  struct Window {
    int width, height;
    float dpi;
    Orientation orientation;
    int wt, ht;
  };
  // A phone-like portrait window, a landscape one, a HiDPI one (its drawable's pixels).
  for (const Window& w : {Window{360, 640, 160, Orientation::V, 360, 640},
                          Window{1280, 720, 96, Orientation::H, 1280, 720},
                          Window{1440, 2560, 320, Orientation::V, 1440, 2560}}) {
    driver.platform().metrics = {w.width, w.height, {0, 0, float(w.width), float(w.height)}, w.dpi};
    driver.step();
    EXPECT_EQ(ScreenParams::orientation(), w.orientation) << w.width << "x" << w.height;
    EXPECT_EQ(ScreenParams::P::WT(), w.wt) << w.width << "x" << w.height;
    EXPECT_EQ(ScreenParams::P::HT(), w.ht) << w.width << "x" << w.height;
    EXPECT_EQ(ScreenParams::P::DEN(), int(w.dpi)) << w.width << "x" << w.height;
  }
}

// A screen whose save on pause takes a few frames.
class SavingScreen : public ScreenAlpha {
 public:
  int framesToSave = 0;
  int savedAtFrame = -1;
  bool IsSaving() const override { return framesToSave > 0; }

 protected:
  void onPause() override {
    ScreenAlpha::onPause();
    framesToSave = 3;
  }
  void onFrame() override {
    if (framesToSave > 0 && --framesToSave == 0) savedAtFrame = int(engine().time().frameCount());
  }
};

TEST_F(ScreenFrameTest, AQuitPausesTheScreenAndStepsFramesUntilItsSaveIsDone) {
  engine().registerScene("SceneSaving", [this](engine::Scene& scene) {
    scene.createObject("Saving").addComponent<SavingScreen>().trace = &trace;
  });
  engine().loadSceneAsync("SceneSaving");
  driver.step(2);
  take();
  auto& screen = dynamic_cast<SavingScreen&>(*current());

  const int stepped = quorvel::app::finishScreensForQuit(engine(), [&] { driver.step(); });
  EXPECT_EQ(take(), (Trace{"Alpha onPause", "Alpha onStop"}));
  EXPECT_EQ(stepped, 3);
  EXPECT_FALSE(screen.IsSaving());
  EXPECT_GT(screen.savedAtFrame, 0);

  // A save that never ends is given up after the bound.
  screen.framesToSave = 1000000;
  EXPECT_EQ(quorvel::app::finishScreensForQuit(
                engine(), [&] { driver.step(); }, 5),
            5);
}

}  // namespace
