#include "app/frame/intent.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/runtime/component.hpp"

namespace tavo::base::app {

ScreenClass ScreenClass::ofObject(const engine::Component& screen) { return ScreenClass(typeid(screen)); }

std::string ScreenClass::name() const {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type_.name(), nullptr, nullptr, &status), std::free);
  std::string full = status == 0 && demangled ? demangled.get() : type_.name();
  const size_t colons = full.rfind("::");
  return colons == std::string::npos ? full : full.substr(colons + 2);
}

std::string ScreenClass::sceneName() const {
  std::string scene = name();
  for (size_t at = scene.find("Screen"); at != std::string::npos; at = scene.find("Screen", at + 5))
    scene.replace(at, 6, "Scene");
  return scene;
}

}  // namespace tavo::base::app
