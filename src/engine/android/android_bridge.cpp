/*
 * Keeps the bridge in a per-engine service slot that owns it: install replaces what was there, and
 * of lends a raw pointer valid until then.
 */
#include "engine/android/android_bridge.hpp"

#include "engine/runtime/engine.hpp"

namespace engine::android {

namespace {

struct InstalledBridge {
  std::unique_ptr<AndroidBridge> bridge;
};

}  // namespace

AndroidBridge* AndroidBridge::of(Engine& engine) {
  return engine.services().get<InstalledBridge>().bridge.get();
}

void AndroidBridge::install(Engine& engine, std::unique_ptr<AndroidBridge> bridge) {
  engine.services().get<InstalledBridge>().bridge = std::move(bridge);
}

}  // namespace engine::android
