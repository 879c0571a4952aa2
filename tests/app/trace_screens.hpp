#pragma once
// Screens that write every lifecycle call into a trace ("Alpha onCreate"), two of them so that
// one can open the other, each in its scene (SceneAlpha, SceneBeta).
#include <string>
#include <vector>

#include "app/frame/screen_base.hpp"
#include "common/engine_fixture.hpp"

namespace quorvel::testing {

template <const char* Name>
class TraceScreen : public tavo::base::app::ScreenBase {
 public:
  std::vector<std::string>* trace = nullptr;
  // What OnSaveInstanceState puts into the bundle, and what OnRestoreInstanceState found there.
  int page = 0;
  int restoredPage = -1;
  // The intent's extra "EXTRA_URL_IMAGE" as onCreate saw it.
  std::string imageSeenInCreate;

  void OnSaveInstanceState(tavo::base::app::Bundle& bundle) override {
    ScreenBase::OnSaveInstanceState(bundle);
    bundle.PutExtra("page", page);
    note("OnSaveInstanceState");
  }
  void OnRestoreInstanceState(tavo::base::app::Bundle& bundle) override {
    ScreenBase::OnRestoreInstanceState(bundle);
    restoredPage = bundle.GetIntExtra("page", -1);
    note("OnRestoreInstanceState");
  }

 protected:
  void onCreate() override {
    ScreenBase::onCreate();
    if (intent) imageSeenInCreate = intent->GetStringExtra("EXTRA_URL_IMAGE");
    note("onCreate");
  }
  void onStart() override {
    ScreenBase::onStart();
    note("onStart");
  }
  void onResume() override {
    ScreenBase::onResume();
    note("onResume");
  }
  void onPause() override {
    ScreenBase::onPause();
    note("onPause");
  }
  void onStop() override {
    ScreenBase::onStop();
    note("onStop");
  }
  void onDestroy() override {
    ScreenBase::onDestroy();
    note("onDestroy");
  }

 private:
  void note(const char* call) {
    if (trace) trace->push_back(std::string(Name) + " " + call);
  }
};

inline constexpr char kAlpha[] = "Alpha";
inline constexpr char kBeta[] = "Beta";
// Classes of their own: a screen's class name gives its scene's name.
class ScreenAlpha : public TraceScreen<kAlpha> {};
class ScreenBeta : public TraceScreen<kBeta> {};

// Registers SceneAlpha and SceneBeta, each with its screen tracing into `trace`.
inline void registerTraceScenes(engine::Engine& engine, std::vector<std::string>& trace) {
  engine.registerScene("SceneAlpha", [&trace](engine::Scene& scene) {
    scene.createObject("Alpha").addComponent<ScreenAlpha>().trace = &trace;
  });
  engine.registerScene("SceneBeta", [&trace](engine::Scene& scene) {
    scene.createObject("Beta").addComponent<ScreenBeta>().trace = &trace;
  });
}

}  // namespace quorvel::testing
