#pragma once
// The consent service's access point and the state it decides. Until a consent SDK is installed
// the default asks nothing: consent is never required and no answer comes.
#include <functional>
#include <memory>

namespace engine {
class Component;
}

namespace tavo::service::consent {

enum class ConsentState { No = 0, AdsContextual = 1, AdsPersonalized = 2 };

using OnConsentUpdate = std::function<void(ConsentState)>;

class IServiceConsent {
 public:
  virtual ~IServiceConsent() = default;
  // `activity`: the calling screen.
  virtual bool IsConsentRequired(engine::Component& activity) = 0;
  virtual void ConsentAsk(engine::Component& activity, OnConsentUpdate listener) = 0;
  virtual void ConsentEdit(engine::Component& activity, OnConsentUpdate listener) = 0;
};

// The access point and its default. The state belongs to the running engine.
class ServiceConsent : public IServiceConsent {
 public:
  static IServiceConsent& Get();
  // None puts the default back.
  static void Set(std::shared_ptr<IServiceConsent> serviceConsent);

  bool IsConsentRequired(engine::Component&) override { return false; }
  void ConsentAsk(engine::Component&, OnConsentUpdate) override {}
  void ConsentEdit(engine::Component&, OnConsentUpdate) override {}
};

}  // namespace tavo::service::consent
