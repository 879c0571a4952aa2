#pragma once
// The engine's way into the Android runtime: make an object of a named Java class, call its
// methods and the class's static methods, read static fields. The Android build installs the
// one bridge (over JNI); the desktop has none, and code that needs Android runs only where
// `AndroidBridge::of` finds one. Values cross as `JavaValue`s; objects stay on the Java side and
// are held through `JavaObject` handles.
//
//   AndroidBridge& android = *AndroidBridge::of(engine);
//   JavaValue activity = android.getStatic(AndroidBridge::kPlayerClass, "currentActivity");
//   JavaValue intent = android.newObject("android.content.Intent", {});
//   android.call(intent, "setType", {std::string("image/*")});
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::android {

// A Java object held by the bridge; equal handles are the same object.
class JavaObject {
 public:
  virtual ~JavaObject() = default;
  // Its class, as "android.content.Intent".
  virtual std::string className() const = 0;
};
using JavaRef = std::shared_ptr<JavaObject>;

// None (void, null), a boolean, an int, a long, a float, a string, a byte array or an object.
using JavaValue = std::variant<std::monostate, bool, int32_t, int64_t, float, std::string,
                               std::vector<uint8_t>, JavaRef>;

class AndroidBridge {
 public:
  // The engine's Android player class; its static "currentActivity" is the running activity.
  static constexpr const char* kPlayerClass = "org.tavo.engine.QuorvelPlayer";

  virtual ~AndroidBridge() = default;

  // A new object of the class made with the constructor that takes `args`.
  virtual JavaValue newObject(const std::string& className, std::vector<JavaValue> args) = 0;
  // The method of the object (an object value) named `method`, with `args`.
  virtual JavaValue call(const JavaValue& object, const std::string& method,
                         std::vector<JavaValue> args) = 0;
  virtual JavaValue callStatic(const std::string& className, const std::string& method,
                               std::vector<JavaValue> args) = 0;
  virtual JavaValue getStatic(const std::string& className, const std::string& field) = 0;

  // The engine's bridge, or null where there is no Android runtime.
  static AndroidBridge* of(Engine& engine);
  // Installs the bridge (the Android build at start, tests with a recording one); none removes it.
  static void install(Engine& engine, std::unique_ptr<AndroidBridge> bridge);
};

}  // namespace engine::android
