/*
 * Adds an ads section and a consent section to the state writer. Both are callbacks, so the values
 * come from the ad adapter, the layout root and the consent SDK at the moment a callback runs, not
 * at registration. The callbacks keep a reference to the engine, which has to outlive them.
 */
#include "app/probe/ads_state.hpp"

#include "advt/service_consent.hpp"
#include "advt/yandex/advt_yandex_mobile.hpp"
#include "app/frame/layout_main.hpp"
#include "app/probe/state_writer.hpp"
#include "engine/consent/consent_sdk.hpp"

namespace quorvel::app::probe {

namespace {

using tavo::advt::yandex::mobile::AdvtYandexMobile;

void writeOffsets(engine::Engine& engine, engine::json::Writer& w) {
  // The first layout root of the screen: every root of a screen takes the same offsets.
  const auto roots = engine.activeScene().findComponents<tavo::base::component::LayoutMain>(true);
  // Without a layout root the default vectors stand in, so the object still has its four members.
  const tavo::base::component::LayoutMain* root = roots.empty() ? nullptr : roots.front();
  const engine::Vector2 min = root ? root->pixelsMin : engine::Vector2{};
  const engine::Vector2 max = root ? root->pixelsMax : engine::Vector2{};
  w.StartObject();
  // The first pair is spelled out to give the list its element type. The minimum corner holds left
  // and bottom, the maximum corner right and top.
  for (auto [name, value] :
       {std::pair{"left", min.x}, {"right", max.x}, {"top", max.y}, {"bottom", min.y}}) {
    w.PropertyName(name);
    w.Double(value);
  }
  w.EndObject();
}

}  // namespace

void addAdsSections(engine::Engine& engine) {
  StateWriter& state = StateWriter::of(engine);
  state.addSection("ads", [&engine](engine::json::Writer& w) {
    const auto adapter = AdvtYandexMobile::Get();
    w.StartObject();
    w.PropertyName("banners");
    w.StartArray();
    // Hidden banners are listed too; `shown` is what tells them apart.
    for (const auto& config : adapter->banners()) {
      w.StartObject();
      w.PropertyName("position");
      w.Int(int(AdvtYandexMobile::PositionOf(config->gravityBanner)));
      w.PropertyName("width");
      w.Int(config->width);
      w.PropertyName("height");
      w.Int(config->height);
      w.PropertyName("shown");
      w.Bool(config->isShow);
      w.EndObject();
    }
    w.EndArray();
    w.PropertyName("offsets");
    writeOffsets(engine, w);
    w.PropertyName("interstitial");
    w.Bool(adapter->isInterstitialShown());
    w.PropertyName("timeShowInterstitial");
    w.Int64(adapter->GetTimeShowInterstitial());
    w.EndObject();
  });
  state.addSection("consent", [&engine](engine::json::Writer& w) {
    w.StartObject();
    w.PropertyName("status");
    w.Int(engine::consent::ConsentSdk::of(engine)->getConsentStatus());
    w.PropertyName("state");
    // Null when the adapter has no consent state, which a reader can tell from any named state.
    if (const auto consent = AdvtYandexMobile::Get()->consentState())
      w.String(tavo::service::consent::nameOf(*consent));
    else
      w.Null();
    w.EndObject();
  });
}

}  // namespace quorvel::app::probe
