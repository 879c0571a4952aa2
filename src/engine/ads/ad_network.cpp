#include "engine/ads/ad_network.hpp"

#include "engine/ads/stand_in_ad_network.hpp"
#include "engine/runtime/engine.hpp"

namespace engine::ads {

namespace {

struct Installed {
  std::shared_ptr<AdNetwork> network;
};

}  // namespace

std::shared_ptr<AdNetwork> AdNetwork::of(Engine& engine) {
  Installed& installed = engine.services().get<Installed>();
  if (!installed.network) installed.network = std::make_shared<StandInAdNetwork>(engine);
  return installed.network;
}

void AdNetwork::install(Engine& engine, std::shared_ptr<AdNetwork> network) {
  engine.services().get<Installed>().network = std::move(network);
}

}  // namespace engine::ads
