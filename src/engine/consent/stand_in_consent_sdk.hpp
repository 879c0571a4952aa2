#pragma once
// The consent SDK where none exists (the desktop, tests). `consent_status` chooses what a fresh
// install reports once its consent information is updated: "not_required" (the default: the
// player is outside the GDPR's area), "required" or "obtained"; a required one reports
// obtained once an answer is stored. `consent_update_error` ("true") makes every update fail
// as it does without a network. The form is a real dialog (consent_form_view.hpp) that writes
// the TCF keys into the app's default platform preferences.
//
// Its work happens on the main thread, a frame after it was asked for, and every callback comes
// on the SDK's own thread, so a caller meets the threads the real SDK gives it.
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/consent/callback_thread.hpp"
#include "engine/consent/consent_sdk.hpp"
#include "engine/storage/app_settings.hpp"

namespace engine::consent {

class StandInConsentSdk : public ConsentSdk,
                          public std::enable_shared_from_this<StandInConsentSdk> {
 public:
  static constexpr Setting kStatus{"consent_status", "not_required"};
  static constexpr Setting kUpdateError{"consent_update_error", "false"};
  static constexpr int kNetworkError = 2;

  // `preferencesPath`: the file the answers go into. Main thread.
  static std::shared_ptr<StandInConsentSdk> create(Engine& engine, std::string preferencesPath);
  StandInConsentSdk(Engine& engine, std::string preferencesPath);  // create() starts it

  void requestConsentInfoUpdate(OnError onUpdated) override;
  int getConsentStatus() override { return status_.load(); }
  bool isConsentFormAvailable() override;
  void loadConsentForm(OnFormLoaded onLoaded) override;

  // Blocks until the callbacks handed to the SDK's thread so far have run (for tests).
  void waitForCallbacks() { callbacks_.waitIdle(); }
  // Drops the work and the callbacks not yet run (which may hold the SDK itself); none come from
  // then on. The engine's teardown does this.
  void stopCallbacks();
  const std::string& preferencesPath() const { return preferencesPath_; }

 private:
  class Form;
  // Runs `work` on the main thread in the next frame; any thread.
  void onMainThread(std::function<void()> work);
  void drainMainThread();
  int statusFromSettings() const;
  bool updateFails() const;

  Engine& engine_;
  std::string preferencesPath_;
  std::atomic<int> status_ = UNKNOWN;
  CallbackThread callbacks_;
  std::mutex mainLock_;
  std::vector<std::function<void()>> mainWork_;
  bool stopped_ = false;  // under mainLock_
};

}  // namespace engine::consent
