#pragma once
// What opens a screen: the screen's class, its extras (the Bundle it is), the intent of the
// screen it was opened from (the way back) and the saved state of the screen it opens. Intents
// are shared: the back chain is a linked list of them.
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

#include "app/frame/bundle.hpp"

namespace engine {
class Component;
}

namespace tavo::base::app {

// A screen class as intents name it: its plain name ("ScreenGame"). Two classes are the same
// screen when their names are, so a screen can be opened by its name alone from code that does
// not see its type (the gallery opens the colouring screen so).
class ScreenClass {
 public:
  template <class T>
  static ScreenClass of() {
    return ScreenClass(typeid(T));
  }
  // The class of the screen (or any component) itself.
  static ScreenClass ofObject(const engine::Component& screen);
  // The screen class of that name, without namespaces.
  static ScreenClass named(std::string name) { return ScreenClass(std::move(name)); }

  // The class name without its namespaces.
  const std::string& name() const { return name_; }
  // The screen's scene: the class name with "Screen" replaced by "Scene" (ScreenSelect lives in
  // SceneSelect).
  std::string sceneName() const;
  friend bool operator==(const ScreenClass& a, const ScreenClass& b) { return a.name_ == b.name_; }

 private:
  explicit ScreenClass(const std::type_info& type);
  explicit ScreenClass(std::string name) : name_(std::move(name)) {}
  std::string name_;
};

class Intent : public Bundle {
 public:
  Intent() = default;
  explicit Intent(ScreenClass typeCls) : typeClass(typeCls) {}

  const std::optional<ScreenClass>& GetTypeClass() const { return typeClass; }
  const std::shared_ptr<Intent>& GetIntentBack() const { return intentBack; }
  void SetIntentBack(std::shared_ptr<Intent> intent) { intentBack = std::move(intent); }
  Bundle& GetSaveState() { return saveState; }
  const Bundle& GetSaveState() const { return saveState; }

  std::optional<ScreenClass> typeClass;
  std::shared_ptr<Intent> intentBack;  // none for the first screen
  Bundle saveState;
};

}  // namespace tavo::base::app
