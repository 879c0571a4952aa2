/*
 * Keeps one consent service per running engine, which Get() reads and Set() replaces; with no
 * engine running, both throw std::logic_error.
 */
#include "advt/service_consent.hpp"

#include <stdexcept>

#include "engine/runtime/engine.hpp"

namespace tavo::service::consent {

namespace {

struct Installed {
  std::shared_ptr<IServiceConsent> service = std::make_shared<ServiceConsent>();
};

Installed& installed() {
  engine::Engine* engine = engine::Engine::current();
  if (!engine) throw std::logic_error("ServiceConsent: no engine runs");
  return engine->services().get<Installed>();
}

}  // namespace

// The reference points into the slot, so it must not be kept across a Set(), which may free the
// object.
IServiceConsent& ServiceConsent::Get() { return *installed().service; }

void ServiceConsent::Set(std::shared_ptr<IServiceConsent> serviceConsent) {
  installed().service = serviceConsent ? std::move(serviceConsent) : std::make_shared<ServiceConsent>();
}

}  // namespace tavo::service::consent
