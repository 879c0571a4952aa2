#pragma once
// The consent SDK as the game drives it: it keeps whether the player must be asked (the consent
// status), shows the consent form and stores the answer in the IAB TCF version 2 keys of the
// app's default platform preferences. Its callbacks may come on a thread of its own, as the real
// SDK's may; its operations may be called from any thread. On a phone the real SDK sits behind
// this interface; elsewhere the stand-in (stand_in_consent_sdk.hpp).
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace engine::consent {

struct FormError {
  int errorCode = 0;
  std::string message;
};

// The consent status as the SDK numbers it.
enum ConsentStatus : int { UNKNOWN = 0, NOT_REQUIRED = 1, REQUIRED = 2, OBTAINED = 3 };

using OnError = std::function<void(std::optional<FormError>)>;

class ConsentForm {
 public:
  virtual ~ConsentForm() = default;
  // `onDismissed` comes once the player has answered, with an error if the form could not show.
  virtual void show(OnError onDismissed) = 0;
};

using OnFormLoaded = std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)>;

class ConsentSdk {
 public:
  virtual ~ConsentSdk() = default;

  // The SDK installed on the engine; the stand-in unless one was installed. Main thread.
  static std::shared_ptr<ConsentSdk> of(Engine& engine);
  static void install(Engine& engine, std::shared_ptr<ConsentSdk> sdk);

  // With the default request parameters; the callback gets an error or none.
  virtual void requestConsentInfoUpdate(OnError onUpdated) = 0;
  virtual int getConsentStatus() = 0;
  virtual bool isConsentFormAvailable() = 0;
  virtual void loadConsentForm(OnFormLoaded onLoaded) = 0;
};

}  // namespace engine::consent
