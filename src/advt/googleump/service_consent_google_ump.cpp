/*
 * Turns the consent SDK's status and the stored TCF strings into one consent state and hands it to
 * the listener. ConsentAsk() refreshes the SDK's information first, then shows the form or answers
 * directly; ConsentEdit() goes straight to the form. Both paths end in answerLater(), which works
 * the state out from the strings unless the status alone already grants personalised ads. When an
 * SDK step reports an error or no form is available, the listener is not called, so a caller can't
 * count on an answer.
 */
#include "advt/googleump/service_consent_google_ump.hpp"

#include <fmt/format.h>

#include "engine/consent/consent_sdk.hpp"
#include "engine/runtime/component.hpp"
#include "io/shared_preferences.hpp"
#include "parallel/task_thread_main.hpp"
#include "support/loger.hpp"

namespace tavo::service::consent::googleump {

using base::io::SharedPreferences;
using base::parallel::TaskThreadMain;
using engine::consent::ConsentSdk;
using engine::consent::FormError;

namespace {

void logD(const std::string& message) {
  base::log::Loger::get().d(ServiceConsentGoogleUMP::TAG, message);
}

// The listener, on the main thread at the end of the next frame, with the state worked out there.
void answerLater(OnConsentUpdate listener, bool personalizedAnyway) {
  // The strings are read inside the task, not when it is queued, so the listener gets the state as
  // stored at the moment of the call.
  TaskThreadMain::Run([listener, personalizedAnyway] {
    if (listener)
      listener(personalizedAnyway ? ConsentState::AdsPersonalized
                                  : ServiceConsentGoogleUMP::GetConsentState());
  });
}

// The strings hold one character per purpose or vendor, '1' meaning granted. A missing key reads
// as empty, which HasAttribute() takes as not granted.
struct TcfStrings {
  std::string purposeConsent, purposeLI, vendorConsent, vendorLI;
  static TcfStrings read() {
    const SharedPreferences prefs = SharedPreferences::GetDefaultSharedPreferences();
    return {prefs.GetString("IABTCF_PurposeConsents", ""),
            prefs.GetString("IABTCF_PurposeLegitimateInterests", ""),
            prefs.GetString("IABTCF_VendorConsents", ""),
            prefs.GetString("IABTCF_VendorLegitimateInterests", "")};
  }
};

}  // namespace

bool ServiceConsentGoogleUMP::allowedWith(std::initializer_list<int> consented) {
  const TcfStrings tcf = TcfStrings::read();
  const bool vendor = HasAttribute(tcf.vendorConsent, kVendorGoogle);
  const bool vendorLI = HasAttribute(tcf.vendorLI, kVendorGoogle);
  // Both halves must hold. The first accepts consent alone; the second also accepts legitimate
  // interest, and one of its four purposes is enough.
  return HasConsentFor(consented, tcf.purposeConsent, vendor) &&
         HasConsentOrLegitimateInterestFor({2, 7, 9, 10}, tcf.purposeConsent, tcf.purposeLI, vendor,
                                           vendorLI);
}

std::shared_ptr<ServiceConsentGoogleUMP> ServiceConsentGoogleUMP::Get() {
  static const auto instance = std::make_shared<ServiceConsentGoogleUMP>();
  return instance;
}

bool ServiceConsentGoogleUMP::IsConsentRequired(engine::Component& activity) {
  return ConsentSdk::of(activity.engine())->getConsentStatus() != engine::consent::NOT_REQUIRED;
}

void ServiceConsentGoogleUMP::ConsentAsk(engine::Component& activity, OnConsentUpdate listener) {
  std::shared_ptr<ConsentSdk> sdk = ConsentSdk::of(activity.engine());
  // The callback holds `sdk` itself, because it still needs the status and perhaps the form after
  // this method has returned.
  sdk->requestConsentInfoUpdate([sdk, listener](std::optional<FormError> error) {
    // "\xD1\x81" is the Cyrillic small letter es, as the log texts have it.
    logD("ConsentAsk \xD1\x81onsent information update callback.");
    if (error) {
      logD(fmt::format("consentAsk requestConsentInfoUpdate error: {0} {1}", error->errorCode,
                       error->message));
      return;
    }
    // REQUIRED leads to the form. OBTAINED means an earlier answer exists, so the stored strings
    // decide. With any other status, NOT_REQUIRED among them, the listener hears AdsPersonalized
    // and the strings are not read.
    const int status = sdk->getConsentStatus();
    if (status == engine::consent::REQUIRED)
      showForm(sdk, listener);
    else
      answerLater(listener, status != engine::consent::OBTAINED);
  });
}

void ServiceConsentGoogleUMP::ConsentEdit(engine::Component& activity, OnConsentUpdate listener) {
  showForm(ConsentSdk::of(activity.engine()), std::move(listener));
}

void ServiceConsentGoogleUMP::showForm(std::shared_ptr<ConsentSdk> sdk, OnConsentUpdate listener) {
  if (!sdk->isConsentFormAvailable()) return;
  sdk->loadConsentForm([listener](std::shared_ptr<engine::consent::ConsentForm> form,
                                  std::optional<FormError> error) {
    logD("LoadConsentForm \xD1\x81onsent form load callback.");
    if (error || !form) {
      const FormError e = error.value_or(FormError{0, "no form"});
      logD(fmt::format("loadConsentForm loadConsentForm error: {0} {1}", e.errorCode, e.message));
      return;
    }
    form->show([listener](std::optional<FormError> shown) {
      if (shown) {
        logD(fmt::format("loadConsentForm consent form show error: {0} {1}", shown->errorCode,
                         shown->message));
        return;
      }
      logD("loadConsentForm Consent gathered");
      // False, because the player has just answered and the state must come from the strings, not
      // from the status.
      answerLater(listener, false);
    });
  });
}

bool ServiceConsentGoogleUMP::IsGDPR() {
  // A missing key reads as 0, so the answer is false until the value 1 has been stored.
  return SharedPreferences::GetDefaultSharedPreferences().GetInt("IABTCF_gdprApplies", 0) == 1;
}

bool ServiceConsentGoogleUMP::HasAttribute(const std::string& input, int index) {
  // With "101", index 1 and 3 are granted and 2 is not; index 4 lies past the end and is refused,
  // not read. The test for index >= 1 comes first, so the size_t casts never see a negative
  // number.
  return index >= 1 && input.size() >= size_t(index) && input[size_t(index - 1)] == '1';
}

bool ServiceConsentGoogleUMP::HasConsentFor(std::initializer_list<int> purposes,
                                            const std::string& purposeConsent,
                                            bool hasVendorConsent) {
  // One purpose without consent refuses the whole list; the vendor's consent is needed as well.
  for (int p : purposes)
    if (!HasAttribute(purposeConsent, p)) return false;
  return hasVendorConsent;
}

bool ServiceConsentGoogleUMP::HasConsentOrLegitimateInterestFor(std::initializer_list<int> purposes,
                                                                const std::string& purposeConsent,
                                                                const std::string& purposeLI,
                                                                bool hasVendorConsent,
                                                                bool hasVendorLI) {
  // Each basis counts only with the vendor's flag of the same kind. With purposeLI "01" and
  // hasVendorLI true, purpose 2 passes even if purposeConsent lacks it; with hasVendorLI false
  // that same string counts for nothing.
  for (int p : purposes)
    if ((hasVendorLI && HasAttribute(purposeLI, p)) ||
        (hasVendorConsent && HasAttribute(purposeConsent, p)))
      return true;
  return false;
}

bool ServiceConsentGoogleUMP::CanShowAds() { return allowedWith({1}); }

// Purposes 1, 3 and 4 must all be consented to: "1011" meets this part, "1010" does not, though it
// is enough for CanShowAds()'s part.
bool ServiceConsentGoogleUMP::CanShowAdsPersonalized() { return allowedWith({1, 3, 4}); }

ConsentState ServiceConsentGoogleUMP::GetConsentState() {
  // The stricter test goes first: whatever passes it passes CanShowAds() too, so in the other
  // order AdsPersonalized would never be returned.
  if (CanShowAdsPersonalized()) return ConsentState::AdsPersonalized;
  if (CanShowAds()) return ConsentState::AdsContextual;
  return ConsentState::No;
}

}  // namespace tavo::service::consent::googleump
