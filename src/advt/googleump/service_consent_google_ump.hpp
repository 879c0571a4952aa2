#pragma once
// The consent service installed at start-up. It has the consent SDK ask the player where the GDPR
// applies, and decides from the IAB TCF keys the SDK stores how far advertisements may go: not
// at all, contextual only, or personalised, by the purposes that Google (vendor 755) needs. The
// SDK's callbacks may come on its own thread; the listener is always called on the main thread,
// through TaskThreadMain.Run, in the end-of-frame phase of the next frame at the earliest.
#include <initializer_list>
#include <memory>
#include <string>

#include "advt/service_consent.hpp"

namespace engine::consent {
class ConsentSdk;
}

namespace tavo::service::consent::googleump {

class ServiceConsentGoogleUMP : public IServiceConsent {
 public:
  static constexpr const char* TAG = "ServiceConsentGoogleUMP";
  static constexpr int kVendorGoogle = 755;

  // The process's one instance; it keeps no state (the SDK and the stored keys do).
  static std::shared_ptr<ServiceConsentGoogleUMP> Get();

  // True unless the SDK says consent is not required (status 1). The settings dialog shows its
  // privacy entry only then.
  bool IsConsentRequired(engine::Component& activity) override;
  // Updates the consent information; the form where consent is required; the listener hears the
  // state where it is known. An SDK error ends the request with one log line and no call.
  void ConsentAsk(engine::Component& activity, OnConsentUpdate listener) override;
  // Loads and shows the form at once, so the player can change an earlier answer.
  void ConsentEdit(engine::Component& activity, OnConsentUpdate listener) override;

  static bool IsGDPR();
  static bool CanShowAds();
  static bool CanShowAdsPersonalized();
  static ConsentState GetConsentState();

  // Character `index` (from 1) of `input` is '1'.
  static bool HasAttribute(const std::string& input, int index);
  static bool HasConsentFor(std::initializer_list<int> purposes, const std::string& purposeConsent,
                            bool hasVendorConsent);
  static bool HasConsentOrLegitimateInterestFor(std::initializer_list<int> purposes,
                                                const std::string& purposeConsent,
                                                const std::string& purposeLI, bool hasVendorConsent,
                                                bool hasVendorLI);

 private:
  // Consent to `consented` and consent or legitimate interest for one of 2, 7, 9, 10.
  static bool allowedWith(std::initializer_list<int> consented);
  static void showForm(std::shared_ptr<engine::consent::ConsentSdk> sdk, OnConsentUpdate listener);
};

}  // namespace tavo::service::consent::googleump
