/*
 * Turns a C++ type into the short class name by which intents compare screens, and derives from
 * that name the scene to load.
 */
#include "app/frame/intent.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/runtime/component.hpp"

namespace tavo::base::app {

ScreenClass ScreenClass::ofObject(const engine::Component& screen) {
  // typeid on a polymorphic reference gives the object's dynamic type, so a base reference still
  // yields the derived screen's name.
  return ScreenClass(typeid(screen));
}

ScreenClass::ScreenClass(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string full = status == 0 && demangled ? demangled.get() : type.name();
  const size_t colons = full.rfind("::");
  name_ = colons == std::string::npos ? full : full.substr(colons + 2);
}

std::string ScreenClass::sceneName() const {
  std::string scene = name();
  // Resuming at + 5 skips the "Scene" just written: "ScreenSelect" becomes "SceneSelect".
  for (size_t at = scene.find("Screen"); at != std::string::npos; at = scene.find("Screen", at + 5))
    scene.replace(at, 6, "Scene");
  return scene;
}

}  // namespace tavo::base::app
