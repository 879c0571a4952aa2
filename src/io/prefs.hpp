#pragma once
// A replaceable key-value service with a score counter. Getters answer through a callback, so
// another implementation may answer later; this one answers before returning.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tavo::base::io {

class IPrefs {
 public:
  virtual ~IPrefs() = default;
  virtual void setScore(int32_t score) = 0;
  virtual void addScore(int32_t score, std::function<void(int32_t)> action) = 0;
  virtual void getScore(int32_t scoreDef, std::function<void(int32_t)> action) = 0;
  virtual void setValue(const std::string& key, const std::string& value) = 0;
  virtual void getValue(const std::string& key, const std::string& valueDef,
                        std::function<void(const std::string&)> action) = 0;
  virtual void setValue(const std::string& key, int32_t value) = 0;
  virtual void getValue(const std::string& key, int32_t valueDef,
                        std::function<void(int32_t)> action) = 0;
  virtual void checkKey(const std::string& key, std::function<void(bool)> action) = 0;
};

// Over the engine's stored-settings store; every write is flushed to the disk at once.
class Prefs : public IPrefs {
 public:
  static constexpr const char* TAG = "Prefs";
  static constexpr const char* scoreKey = "score";

  // The process-wide service (not an engine service): a Prefs made on first use, or whatever
  // set() installed, kept until the process ends. Main thread only.
  static IPrefs& Get();
  // Installs another service; none restores a Prefs.
  static void set(std::unique_ptr<IPrefs> storage);

  void setScore(int32_t score) override;
  void addScore(int32_t score, std::function<void(int32_t)> action) override;
  void getScore(int32_t scoreDef, std::function<void(int32_t)> action) override;
  void setValue(const std::string& key, const std::string& value) override;
  void getValue(const std::string& key, const std::string& valueDef,
                std::function<void(const std::string&)> action) override;
  void setValue(const std::string& key, int32_t value) override;
  void getValue(const std::string& key, int32_t valueDef,
                std::function<void(int32_t)> action) override;
  void checkKey(const std::string& key, std::function<void(bool)> action) override;
};

}  // namespace tavo::base::io
