#pragma once
// The creative of a house advertisement inside a panel: the picture cropped square, the line and
// the call to action, in a row for a wide panel and in a column for a tall one, with the
// "Advertisement" badge.
#include "engine/ads/stand_in_ad_network.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ads {

enum class CreativeSize { Banner, FullScreen };

void buildHouseAd(ui::RectTransform& panel, StandInAdNetwork& network, float width, float height,
                  CreativeSize size);

}  // namespace engine::ads
