#pragma once
// An Android bridge that records what is asked of it, one line a call, and answers with new
// objects ("#3 android.content.Intent"), the values a test chose for a method, or a text naming
// a static field ("android.content.Intent.ACTION_SEND"). The current activity is object #1.
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/android/android_bridge.hpp"

namespace quorvel::testing {

class RecordingBridge : public engine::android::AndroidBridge {
 public:
  using JavaValue = engine::android::JavaValue;

  class Object : public engine::android::JavaObject {
   public:
    Object(int id, std::string cls) : id(id), cls(std::move(cls)) {}
    std::string className() const override { return cls; }
    int id;
    std::string cls;
  };

  JavaValue newObject(const std::string& className, std::vector<JavaValue> args) override {
    JavaValue made = make(className);
    calls.push_back("new " + className + "(" + describe(args) + ") -> " + describe(made));
    return made;
  }
  JavaValue call(const JavaValue& object, const std::string& method, std::vector<JavaValue> args) override {
    return answer(describe(object) + "." + method, args);
  }
  JavaValue callStatic(const std::string& className, const std::string& method,
                       std::vector<JavaValue> args) override {
    return answer(className + "." + method, args);
  }
  JavaValue getStatic(const std::string& className, const std::string& field) override {
    if (className == kPlayerClass && field == "currentActivity") return activity;
    return className + "." + field;
  }

  // What a call answers instead of a new object, by "#1.getPackageName" or "Class.method".
  std::map<std::string, JavaValue> answers;
  // Calls that fail as a platform error would.
  std::vector<std::string> failing;
  std::vector<std::string> calls;
  JavaValue activity = JavaValue(std::make_shared<Object>(1, "android.app.Activity"));

  static std::string describe(const JavaValue& value) {
    if (const auto* object = std::get_if<engine::android::JavaRef>(&value))
      return *object ? "#" + std::to_string(static_cast<const Object&>(**object).id) : "null";
    if (const auto* text = std::get_if<std::string>(&value)) return "\"" + *text + "\"";
    if (const auto* number = std::get_if<int32_t>(&value)) return std::to_string(*number);
    if (const auto* bytes = std::get_if<std::vector<uint8_t>>(&value))
      return "bytes[" + std::to_string(bytes->size()) + "]";
    return "null";
  }
  static std::string describe(const std::vector<JavaValue>& args) {
    std::string text;
    for (const JavaValue& arg : args) text += (text.empty() ? "" : ", ") + describe(arg);
    return text;
  }

 private:
  JavaValue make(const std::string& cls) { return std::make_shared<Object>(++lastId_, cls); }
  JavaValue answer(const std::string& what, const std::vector<JavaValue>& args) {
    for (const std::string& f : failing)
      if (f == what) throw std::runtime_error("java.lang.RuntimeException in " + what);
    const auto it = answers.find(what);
    JavaValue result = it != answers.end() ? it->second : make(what);
    calls.push_back(what + "(" + describe(args) + ") -> " + describe(result));
    return result;
  }
  int lastId_ = 1;
};

}  // namespace quorvel::testing
