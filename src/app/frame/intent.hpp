#pragma once
// What opens a screen: the screen's class, its extras (the Bundle it is), the intent of the
// screen it was opened from (the way back) and the saved state of the screen it opens. Intents
// are shared: the back chain is a linked list of them.
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "app/frame/bundle.hpp"

namespace engine {
class Component;
}

namespace tavo::base::app {

// A screen class as intents name it: its type and its plain name ("ScreenGame").
class ScreenClass {
 public:
  template <class T>
  static ScreenClass of() {
    return ScreenClass(typeid(T));
  }
  // The class of the screen (or any component) itself.
  static ScreenClass ofObject(const engine::Component& screen);

  std::type_index type() const { return type_; }
  // The class name without its namespaces.
  std::string name() const;
  // The screen's scene: the class name with "Screen" replaced by "Scene" (ScreenSelect lives in
  // SceneSelect).
  std::string sceneName() const;
  friend bool operator==(const ScreenClass& a, const ScreenClass& b) { return a.type_ == b.type_; }

 private:
  explicit ScreenClass(std::type_index type) : type_(type) {}
  std::type_index type_;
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
