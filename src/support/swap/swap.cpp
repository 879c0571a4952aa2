/*
 * Keeps the current implementation of each picture exit and supplies the defaults. Get() and Set()
 * work on a slot in the running engine's services; the default Write methods only log a warning.
 */
#include "support/swap/swap.hpp"

#include "engine/runtime/engine.hpp"
#include "support/loger.hpp"

namespace tavo::base::io::swap {

namespace {

// A separate type for each kind gives each its own slot in the services.
template <class Kind>
struct Installed {
  std::shared_ptr<ISwap> swap = std::make_shared<Kind>();
};

void warnDefault(const char* tag) { log::Loger::get().w(tag, "Not implemented default method."); }

}  // namespace

template <class Kind>
ISwap& SwapAccessPoint<Kind>::Get() {
  // The reference is into the slot's object, so don't keep it across a Set(), which may destroy
  // that object.
  if (engine::Engine* engine = engine::Engine::current())
    return *engine->services().get<Installed<Kind>>().swap;
  static Kind fallback;
  return fallback;
}

template <class Kind>
void SwapAccessPoint<Kind>::Set(std::shared_ptr<ISwap> swap) {
  engine::Engine* engine = engine::Engine::current();
  if (!engine) return;
  engine->services().get<Installed<Kind>>().swap = swap ? std::move(swap) : std::make_shared<Kind>();
}

// The member templates are defined in this source file, so other files link to these
// instantiations.
template class SwapAccessPoint<Share>;
template class SwapAccessPoint<Download>;
template class SwapAccessPoint<Clipboard>;

void Share::Write(const std::string&, const std::string&, const std::string&, const engine::Texture2D&) {
  warnDefault(TAG);
}

void Download::Write(const std::string&, const std::string&, const std::string&, const engine::Texture2D&) {
  warnDefault(TAG);
}

void Clipboard::Write(const std::string&, const std::string&, const std::string&, const engine::Texture2D&) {
  warnDefault(TAG);
}

}  // namespace tavo::base::io::swap
