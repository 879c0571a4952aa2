#pragma once
// The ads library's own simple consent dialog (yes, no, the privacy policy), reached only through
// the adapter's ConsentAsk() and ConsentEdit(), which no screen calls: the screens ask through
// the consent service. The answer is kept in the stored settings under "key_consent_result".
#include <functional>
#include <string>

#include "engine/runtime/weak_ref.hpp"
#include "engine/storage/app_settings.hpp"

namespace tavo::base::support {
class AlertDialog;
}

namespace tavo::advt {

class ConsentUser {
 public:
  static constexpr const char* KEY_CONSENT_STATUS = "key_consent_result";
  static constexpr engine::Setting kPrivacyPolicyUrl{"privacy_policy_url",
                                                     "https://tavo.org/quorvel/privacy"};

  ConsentUser& setOnConsentListener(std::function<void(bool)> listener);
  ConsentUser& setMessage(std::string text);
  ConsentUser& setUrlPolicy(std::string url);
  // Builds the dialog: "consent_title", the message, "consent_yes" (stores 1), "consent_no"
  // (stores 0), "consent_policy" (opens the policy in the browser).
  ConsentUser& create();
  // With a stored answer: the listener hears it and the dialog closes. Otherwise 0 is stored (so
  // leaving without an answer refuses, and nobody is asked twice) and the dialog shows.
  void ask();
  void edit();

  std::function<void(bool)> onConsentListener;
  std::string message;
  std::string urlPolicy;
  engine::WeakRef<base::support::AlertDialog> dialog;
};

}  // namespace tavo::advt
