/*
 * Drives screens through their lifecycle and moves between them. Engine events end in four private
 * transitions (focus gained or lost, application paused or unpaused), which test the bits of
 * `state` so that a repeated event does nothing. StartScreen and Back prepare an intent and pass
 * it to openScreen, which loads the target's scene by name. A one-shot listener then gives the new
 * screen its intent and saved state.
 */
#include "app/frame/screen_base.hpp"

#include "engine/runtime/engine.hpp"
#include "parallel/main_thread_runner.hpp"
#include "support/loger.hpp"

namespace tavo::base::app {

using log::Loger;

namespace {

// Waits for the scene of one intent to load, then hands the intent to its screen.
class CallerSceneLoad : public std::enable_shared_from_this<CallerSceneLoad> {
 public:
  CallerSceneLoad(std::shared_ptr<Intent> intent, std::string nameScene)
      : intent(std::move(intent)), nameScene(std::move(nameScene)) {}

  void listen(engine::Engine& engine) {
    // The engine keeps the listener, the listener keeps the caller.
    id_ = engine.addSceneLoadedListener(
        [self = shared_from_this()](engine::Scene& scene) { self->onSceneLoaded(scene); });
  }
  void stop(engine::Engine& engine) const { engine.removeSceneLoadedListener(id_); }

  std::shared_ptr<Intent> intent;
  std::string nameScene;

 private:
  void onSceneLoaded(engine::Scene& scene) {
    if (scene.name() != nameScene) return;
    for (engine::GameObject* root : scene.rootObjects())
      for (size_t i = 0; i < root->componentCount(); ++i) {
        auto* screen = dynamic_cast<ScreenBase*>(&root->componentAt(i));
        // The cast accepts any screen; the name comparison picks the class asked for. typeClass is
        // dereferenced unchecked because openScreen has already rejected an intent without one.
        if (!screen || screen->isDestroying() || ScreenClass::ofObject(*screen) != *intent->typeClass) continue;
        // The intent is set first, so an OnRestoreInstanceState override can already read
        // GetIntent().
        screen->setIntent(intent);
        screen->OnRestoreInstanceState(intent->GetSaveState());
        stop(scene.engine());  // a scene without the screen leaves it listening
        return;
      }
  }

  engine::Engine::HookId id_ = 0;
};

}  // namespace

bool openScreen(engine::Engine& engine, std::shared_ptr<Intent> intent) {
  if (!intent || !intent->typeClass) {
    Loger::get().e(ScreenBase::TAG, "StartScreen: the intent names no screen class");
    return false;
  }
  // The name is taken before the intent is moved into the caller.
  const std::string scene = intent->typeClass->sceneName();
  auto caller = std::make_shared<CallerSceneLoad>(std::move(intent), scene);
  // Listening starts before the load is requested, so the loaded event can't be missed; a refused
  // load takes the listener away again.
  caller->listen(engine);
  if (engine.loadSceneAsync(scene)) return true;
  caller->stop(engine);
  return false;
}

ScreenBase* ScreenBase::current(engine::Engine& engine) {
  for (ScreenBase* screen : engine.activeScene().findComponents<ScreenBase>(true))
    if (!screen->isDestroying()) return screen;
  return nullptr;
}

void ScreenBase::onCreated() {
  mUiThread = std::this_thread::get_id();
  mHandler.emplace();
}

// Each flag is set before its operation runs, so the operation sees the state being entered.
// Afterwards `state` is 1 + 2 + 4 = 7.
void ScreenBase::onFirstFrame() {
  set(CREATED, true);
  onCreate();
  set(STARTED, true);
  onStart();
  set(RESUMED, true);
  onResume();
}

void ScreenBase::onFocusChanged(bool hasFocus) {
  if (hasFocus)
    focusGained();
  else
    focusLost();
}

void ScreenBase::onPauseChanged(bool paused) {
  if (paused)
    applicationPaused();
  else
    applicationUnpaused();
}

// Runs the pause and stop steps first if they are still due. A screen destroyed before its first
// frame lacks CREATED, so it gets onDestroy alone.
void ScreenBase::onDestroyed() {
  applicationPaused();
  set(DESTROYED, true);
  onDestroy();
}

void ScreenBase::focusGained() {
  // While the application is paused STARTED is clear, so focus arriving early is ignored;
  // applicationUnpaused calls this again after onStart.
  if (!has(CREATED | STARTED) || has(RESUMED)) return;
  set(PAUSED, false);
  set(RESUMED, true);
  onResume();
}

void ScreenBase::focusLost() {
  if (!has(CREATED | RESUMED) || has(PAUSED)) return;
  set(RESUMED, false);
  set(PAUSED, true);
  onPause();
}

// onPause comes before onStop even when no focus event arrived. From 7, focusLost leaves 3 + 8 =
// 11, and stopping leaves 1 + 8 + 16 = 25; a second call changes nothing.
void ScreenBase::applicationPaused() {
  focusLost();
  if (!has(CREATED) || has(STOPED)) return;
  set(STARTED, false);
  set(STOPED, true);
  onStop();
}

void ScreenBase::applicationUnpaused() {
  if (has(CREATED) && !has(STARTED)) {
    set(STOPED, false);
    set(STARTED, true);
    onStart();
  }
  focusGained();
}

// Builds the back chain: the target points to this screen's own intent, which in turn points to
// the one before. A first screen has no intent, so one is made from its class, without a way back;
// after returning to it CanGoBack is still false.
void ScreenBase::StartScreen(std::shared_ptr<Intent> target) {
  if (!target || !target->typeClass) {
    Loger::get().e(TAG, "StartScreen: the intent names no screen class");
    return;
  }
  const ScreenClass own = ScreenClass::ofObject(*this);
  if (*target->typeClass == own) {
    // The screen opens itself again: the way back stays, no state is saved.
    target->SetIntentBack(intent ? intent->GetIntentBack() : nullptr);
  } else {
    std::shared_ptr<Intent> back = intent ? intent : std::make_shared<Intent>(own);
    // The same intent serves each time this screen is left, so entries from an earlier departure
    // are cleared before saving.
    back->GetSaveState().Clear();
    OnSaveInstanceState(back->GetSaveState());
    target->SetIntentBack(std::move(back));
  }
  openScreen(engine(), std::move(target));
}

void ScreenBase::Back() {
  if (!CanGoBack()) {
    Loger::get().e(TAG, gameObject().name() + " Back: the first screen has no way back");
    return;
  }
  // Sets STOPED, so the pause step in onDestroyed won't repeat onPause and onStop. No state is
  // saved on this path.
  applicationPaused();
  openScreen(engine(), intent->GetIntentBack());
}

void ScreenBase::runOnUiThread(parallel::Action action) {
  // mUiThread is set in onCreated; before that it matches no running thread, so the action would
  // be queued.
  if (std::this_thread::get_id() == mUiThread)
    action();
  else
    ::MainThreadRunner::add(std::move(action));
}

void ScreenBase::runOnUiThread(std::shared_ptr<parallel::IRunnable> runnable) {
  runOnUiThread(parallel::runActionOf(std::move(runnable)));
}

void ScreenBase::SetOffset(Position position, float size) {
  for (engine::GameObject* root : gameObject().scene().rootObjects())
    for (component::LayoutMain* layout : root->getComponentsInChildren<component::LayoutMain>(true))
      layout->SetOffset(position, size);
}

void ScreenBase::logLifecycle(const char* operation) const {
  Loger::get().d(TAG, gameObject().name() + " " + operation);
}

void ScreenBase::onCreate() { logLifecycle("onCreate"); }
void ScreenBase::onStart() { logLifecycle("onStart"); }
void ScreenBase::onResume() { logLifecycle("onResume"); }
void ScreenBase::onPause() { logLifecycle("onPause"); }
void ScreenBase::onStop() { logLifecycle("onStop"); }
void ScreenBase::onDestroy() { logLifecycle("onDestroy"); }
void ScreenBase::OnSaveInstanceState(Bundle&) { logLifecycle("OnSaveInstanceState"); }
void ScreenBase::OnRestoreInstanceState(Bundle&) { logLifecycle("OnRestoreInstanceState"); }

}  // namespace tavo::base::app
