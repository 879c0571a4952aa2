/*
 * Keeps the installed ads implementation, the resume hook and the enable flag in the running
 * engine's service store, and passes the screens' lifecycle on to them. A resume runs the hook,
 * whose default sets the flag and appends the banners; a pause removes the banners but leaves the
 * flag as it was. Reaching this state without a running engine throws std::logic_error.
 */
#include "advt/advt.hpp"

#include <stdexcept>

#include "engine/runtime/engine.hpp"
#include "engine/wall_clock.hpp"

namespace tavo::advt {

namespace {

struct Installed {
  std::shared_ptr<IAdvt> advt = std::make_shared<Advt>();
  std::shared_ptr<Advt::AdvtCheckEnable> checkEnable = std::make_shared<Advt::AdvtCheckEnable>();
  bool enableAdvt = false;
};

Installed& installed() {
  engine::Engine* engine = engine::Engine::current();
  if (!engine) throw std::logic_error("Advt: no engine runs");
  return engine->services().get<Installed>();
}

}  // namespace

const AdvtListener::Event& AdvtListener::noOp() {
  static const Event shared = [] {};
  return shared;
}

void Advt::AdvtCheckEnable::Check(IAdvt&) { Advt::SetEnableAdvt(true); }

IAdvt& Advt::Get() { return *installed().advt; }

void Advt::Set(std::shared_ptr<IAdvt> advt) { installed().advt = advt ? std::move(advt) : std::make_shared<Advt>(); }

void Advt::setCheckEnable(std::shared_ptr<AdvtCheckEnable> advtCheckEnable) {
  // Null leaves the present hook in place, where Set() would go back to a default.
  if (advtCheckEnable) installed().checkEnable = std::move(advtCheckEnable);
}

bool Advt::IsEnableAdvt() { return installed().enableAdvt; }

void Advt::SetEnableAdvt(bool enableAdvt) {
  installed().enableAdvt = enableAdvt;
  if (enableAdvt)
    Get().AppendBanners();
  else
    Get().RemoveBanners();
}

bool Advt::IsInterstitialShowAfter(int min) {
  // With `min` 3 the gap must exceed 180000 ms: 180000 is too short, 180001 passes. Widening `min`
  // first keeps the product from overflowing int.
  return engine::WallClock::nowMillis() - Get().GetTimeShowInterstitial() > int64_t(min) * 60000;
}

void Advt::OnResume() {
  Installed& state = installed();
  const auto hook = state.checkEnable;  // the hook may replace itself
  hook->Check(*state.advt);
}

void Advt::OnPause() { Get().RemoveBanners(); }

void Advt::OnDestroy() { Get().Recycle(); }

void Advt::Init(std::shared_ptr<AdvtListener> listener) {
  if (listener && listener->onComplete) listener->onComplete();
}

}  // namespace tavo::advt
