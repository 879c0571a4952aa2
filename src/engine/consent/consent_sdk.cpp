#include "engine/consent/consent_sdk.hpp"

#include "engine/consent/stand_in_consent_sdk.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/storage/platform_preferences.hpp"

namespace engine::consent {

namespace {

struct Installed {
  std::shared_ptr<ConsentSdk> sdk;
};

}  // namespace

std::shared_ptr<ConsentSdk> ConsentSdk::of(Engine& engine) {
  Installed& installed = engine.services().get<Installed>();
  if (!installed.sdk) installed.sdk = StandInConsentSdk::create(engine, defaultPreferencesPath());
  return installed.sdk;
}

void ConsentSdk::install(Engine& engine, std::shared_ptr<ConsentSdk> sdk) {
  engine.services().get<Installed>().sdk = std::move(sdk);
}

}  // namespace engine::consent
