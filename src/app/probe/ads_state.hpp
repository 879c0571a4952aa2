#pragma once
// The state file's members about advertising: "ads" (the registered banners with their SDK
// position, size in dp and whether they are shown; the content offsets of the screen's layout
// root in pixels; whether an interstitial is up; the time of the last one) and "consent" (the
// consent SDK's status and the last state passed to the ads).
#include "engine/runtime/engine.hpp"

namespace quorvel::app::probe {

void addAdsSections(engine::Engine& engine);

}  // namespace quorvel::app::probe
