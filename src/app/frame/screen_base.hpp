#pragma once
// The base of every screen: one screen object per scene, with Android's lifecycle on top of the
// engine's calls. Each operation is called once per transition, however many engine events come:
//
//   first frame        onCreate, onStart, onResume
//   focus lost/gained  onPause / onResume
//   app paused         (focus lost) then onStop; unpaused: onStart, then (focus gained)
//   scene unloaded     (app paused), then onDestroy
//
// A screen opens another with StartScreen(intent): its state goes into the way back, the
// target's scene replaces this one, and the new screen gets its intent and saved state before
// its first lifecycle call. Back() reopens the screen this one was opened from.
//
// Screens override the lowercase operations and call the base's; the engine's own calls
// (onCreated, onFirstFrame, onFocusChanged, onPauseChanged, onDestroyed) belong to this class.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/frame/intent.hpp"
#include "app/frame/layout_main.hpp"
#include "engine/runtime/component.hpp"
#include "parallel/handler.hpp"
#include "parallel/runnable.hpp"

namespace tavo::base::app {

class ScreenBase : public engine::Component {
 public:
  static constexpr const char* TAG = "ScreenBase";
  // The lifecycle flags of `state`.
  static constexpr uint32_t CREATED = 1;
  static constexpr uint32_t STARTED = 2;
  static constexpr uint32_t RESUMED = 4;
  static constexpr uint32_t PAUSED = 8;
  static constexpr uint32_t STOPED = 16;
  static constexpr uint32_t DESTROYED = 32;

  // The first screen of the active scene, or null.
  static ScreenBase* current(engine::Engine& engine);

  const std::shared_ptr<Intent>& GetIntent() const { return intent; }
  void setIntent(std::shared_ptr<Intent> newIntent) { intent = std::move(newIntent); }
  int getRequestCode() const { return requestCode; }
  void setRequestCode(int code) { requestCode = code; }
  int getResultCode() const { return resultCode; }
  void setResult(int code) { resultCode = code; }
  void setResult(int code, std::shared_ptr<Intent> intentResult) {
    resultCode = code;
    data = std::move(intentResult);
  }
  const std::shared_ptr<Intent>& getData() const { return data; }

  // Opens the screen of intent->typeClass; see the header comment. Main thread.
  void StartScreen(std::shared_ptr<Intent> target);
  // Pauses and stops this screen and reopens the one it was opened from. The first screen has
  // no way back: logged, nothing happens.
  void Back();
  // Whether Back() has somewhere to go.
  bool CanGoBack() const { return intent && intent->intentBack; }

  // On the screen's thread the action runs at once; from another it runs on the main thread
  // later.
  void runOnUiThread(parallel::Action action);
  void runOnUiThread(std::shared_ptr<parallel::IRunnable> runnable);

  // Passes the room a banner takes (dp; 0 gives it back) to every layout root of the screen's
  // scene, inactive ones included.
  void SetOffset(Position position, float size);

  // The application is about to end: the paused step now (onPause, onStop), so what a screen
  // saves on pause is written while the engine still runs.
  void PauseForQuit() { applicationPaused(); }
  // True while work started by onPause (a save) is still running; quitting waits for it.
  virtual bool IsSaving() const { return false; }

  // The screen's state goes into `bundle` when another screen opens.
  virtual void OnSaveInstanceState(Bundle& bundle);
  // The state saved when this screen was left, before its first lifecycle call.
  virtual void OnRestoreInstanceState(Bundle& bundle);

  uint32_t state = 0;
  std::optional<support::Handler> mHandler;
  std::thread::id mUiThread;
  std::shared_ptr<Intent> intent;  // none for the first screen
  int requestCode = 0;
  int resultCode = 0;
  std::shared_ptr<Intent> data;

 protected:
  // The defaults log "<object name> onCreate" and so on at debug level.
  virtual void onCreate();
  virtual void onStart();
  virtual void onResume();
  virtual void onPause();
  virtual void onStop();
  virtual void onDestroy();

  void onCreated() final;
  void onFirstFrame() final;
  void onFocusChanged(bool hasFocus) final;
  void onPauseChanged(bool paused) final;
  void onDestroyed() final;

 private:
  bool has(uint32_t flags) const { return (state & flags) == flags; }
  void set(uint32_t flag, bool on) { state = on ? state | flag : state & ~flag; }
  void logLifecycle(const char* operation) const;
  void focusGained();
  void focusLost();
  void applicationPaused();
  void applicationUnpaused();
};

// Loads the scene of intent->typeClass and hands the intent, with its saved state, to the screen
// of that class found among the scene's root objects once it has loaded. False (logged) when the
// intent names no screen or its scene is not registered.
bool openScreen(engine::Engine& engine, std::shared_ptr<Intent> intent);

}  // namespace tavo::base::app
