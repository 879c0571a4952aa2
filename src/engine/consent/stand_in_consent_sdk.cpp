/*
 * Acts as the consent SDK by passing work between two queues. Requests go into mainWork_, which a
 * frame service drains on the main thread, and their results go to callbacks_, whose thread calls
 * the caller's function. An update sets status_ from the settings, and a shown form stores the
 * player's answer and sets it to OBTAINED. Queued work holds the SDK weakly and does nothing once
 * it is gone, so the caller's function is not called then. mainLock_ guards mainWork_ and
 * stopped_.
 */
#include "engine/consent/stand_in_consent_sdk.hpp"

#include "engine/ads/stand_in_look.hpp"
#include "engine/consent/consent_form_view.hpp"
#include "engine/consent/tcf_answer.hpp"
#include "engine/platform_log.hpp"
#include "engine/runtime/engine.hpp"

namespace engine::consent {

// Holds the SDK weakly, so a caller that keeps a loaded form does not keep the SDK alive; show()
// then returns without calling back.
class StandInConsentSdk::Form : public ConsentForm {
 public:
  explicit Form(std::weak_ptr<StandInConsentSdk> sdk) : sdk_(std::move(sdk)) {}

  void show(OnError onDismissed) override {
    auto sdk = sdk_.lock();
    if (!sdk) return;
    sdk->onMainThread([weak = sdk_, onDismissed = std::move(onDismissed)] {
      auto sdk = weak.lock();
      if (!sdk) return;
      showConsentForm(sdk->engine_, [weak, onDismissed](const ConsentAnswer& answer) {
        // The answer may come many frames after the form opened, so the SDK is looked up again.
        auto sdk = weak.lock();
        if (!sdk) return;
        std::optional<FormError> error;
        // The status changes only once the keys are in the file. If writing fails it stays as it
        // was and the caller gets error 1, though the dialog is gone.
        if (writeTcfKeys(sdk->preferencesPath_, tcfKeysOf(answer)))
          sdk->status_ = OBTAINED;
        else
          error = FormError{1, "The consent could not be stored"};
        sdk->callbacks_.post([onDismissed, error] { onDismissed(error); });
      });
    });
  }

 private:
  std::weak_ptr<StandInConsentSdk> sdk_;
};

StandInConsentSdk::StandInConsentSdk(Engine& engine, std::string preferencesPath)
    : engine_(engine), preferencesPath_(std::move(preferencesPath)) {}

namespace {

// Ends the SDK's thread when the engine's objects go, before its services do: a callback that
// is under way may still queue its work on the engine then.
struct CallbackThreadStopper : Component {
  std::weak_ptr<StandInConsentSdk> sdk;
  void onDestroyed() override {
    if (auto s = sdk.lock()) s->stopCallbacks();
  }
};

}  // namespace

std::shared_ptr<StandInConsentSdk> StandInConsentSdk::create(Engine& engine,
                                                             std::string preferencesPath) {
  // Requests use weak_from_this(), which needs a shared_ptr as owner, and their work waits for the
  // frame service added below; the constructor alone provides neither.
  auto sdk = std::make_shared<StandInConsentSdk>(engine, std::move(preferencesPath));
  // The main thread's share of the work runs right after each frame's input.
  engine.addFrameService([weak = std::weak_ptr<StandInConsentSdk>(sdk)] {
    if (auto s = weak.lock()) s->drainMainThread();
  });
  stand_in::StandInHost::of(engine, kFormHostName, kFormSortingOrder)
      .gameObject()
      .addComponent<CallbackThreadStopper>()
      .sdk = sdk;
  return sdk;
}

void StandInConsentSdk::onMainThread(std::function<void()> work) {
  std::lock_guard lock(mainLock_);
  if (!stopped_) mainWork_.push_back(std::move(work));
}

void StandInConsentSdk::stopCallbacks() {
  // Declared outside the block so that the dropped work is destroyed with mainLock_ free, as what
  // it holds may run code of its own when it goes.
  std::vector<std::function<void()>> dropped;
  {
    std::lock_guard lock(mainLock_);
    // Set before the thread is stopped, so a callback still under way cannot queue more work.
    stopped_ = true;
    dropped.swap(mainWork_);
  }
  // Called without mainLock_: this may wait for a running callback, which would never return if it
  // were itself waiting for that lock in onMainThread().
  callbacks_.stop();
}

void StandInConsentSdk::drainMainThread() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard lock(mainLock_);
    // The work runs from a local list with the lock free, so it may queue more, which then waits
    // for the next frame.
    work.swap(mainWork_);
  }
  for (auto& w : work) w();
}

int StandInConsentSdk::statusFromSettings() const {
  const std::string status = AppSettings::get(kStatus);
  if (status == "required") return hasStoredAnswer(preferencesPath_) ? OBTAINED : REQUIRED;
  // Unlike "required", this does not look for a stored answer.
  if (status == "obtained") return OBTAINED;
  if (status != "not_required")
    PlatformLog::write(LogSeverity::Error, "Consent stand-in: consent_status \"" + status +
                                               "\" is not not_required, required or obtained; "
                                               "not_required is used");
  return NOT_REQUIRED;
}

bool StandInConsentSdk::updateFails() const {
  const std::string fails = AppSettings::get(kUpdateError);
  if (fails == "true" || fails == "1") return true;
  // An empty value counts as false without being logged.
  if (fails != "false" && fails != "0" && !fails.empty())
    PlatformLog::write(LogSeverity::Error, "Consent stand-in: consent_update_error \"" + fails +
                                               "\" is not true or false; false is used");
  return false;
}

void StandInConsentSdk::requestConsentInfoUpdate(OnError onUpdated) {
  onMainThread([weak = weak_from_this(), onUpdated = std::move(onUpdated)] {
    auto sdk = weak.lock();
    if (!sdk) return;
    std::optional<FormError> error;
    // A failed update leaves status_ alone: UNKNOWN on a first try, otherwise what an earlier
    // update or answer set.
    if (sdk->updateFails())
      error = FormError{kNetworkError, "Error making request: the network is unreachable"};
    else
      sdk->status_ = sdk->statusFromSettings();
    sdk->callbacks_.post([onUpdated, error] { onUpdated(error); });
  });
}

bool StandInConsentSdk::isConsentFormAvailable() {
  // Read once, so both comparisons see the same value even if the main thread changes it in
  // between.
  const int status = status_.load();
  return status == REQUIRED || status == OBTAINED;
}

void StandInConsentSdk::loadConsentForm(OnFormLoaded onLoaded) {
  onMainThread([weak = weak_from_this(), onLoaded = std::move(onLoaded)] {
    auto sdk = weak.lock();
    if (!sdk) return;
    // The dialog is built only in show(), so loading reports no error whatever the status is.
    auto form = std::make_shared<Form>(weak);
    sdk->callbacks_.post([onLoaded, form] { onLoaded(form, std::nullopt); });
  });
}

}  // namespace engine::consent
