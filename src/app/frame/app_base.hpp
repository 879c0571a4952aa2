#pragma once
// The one application object of the game, kept alive across scene loads. The first one made
// becomes the instance and runs onCreate(); a later one (say, in a scene loaded later) destroys
// its object and does nothing else. A failure in onCreate() is logged ("Application init fail!")
// and the application goes on with whatever was set up before it.
//
//   class App : public AppBase<App> { void onCreate() override; };
//   App::get();  // makes the object "App" with an App on it when there is none
#include <exception>
#include <string>

#include "app/frame/intent.hpp"
#include "engine/runtime/engine.hpp"
#include "support/exceptions.hpp"
#include "support/loger.hpp"

namespace tavo::base::app {

template <class T>
class AppBase : public engine::Component {
 public:
  // The instance on the running engine, or null.
  static T* instance() {
    engine::Engine* engine = engine::Engine::current();
    return engine ? engine->singleInstance<T>() : nullptr;
  }
  // The instance, made on a new object named after T when there is none.
  static T& get() {
    if (T* existing = instance()) return *existing;
    engine::Engine* engine = engine::Engine::current();
    if (!engine) throw std::logic_error("AppBase: no engine runs");
    T& made = engine->createObject(ScreenClass::of<T>().name()).template addComponent<T>();
    return made;
  }

 protected:
  virtual void onCreate() {}

  void onCreated() override {
    if (!engine().claimSingleInstance(static_cast<T&>(*this))) return;
    try {
      onCreate();
    } catch (...) {
      log::Loger::get().d("AppBase", "Application init fail!");
      JException::printStackTrace(std::current_exception());
    }
  }
};

}  // namespace tavo::base::app
