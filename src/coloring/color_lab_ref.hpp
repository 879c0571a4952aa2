#pragma once
// A region's L*a*b* colour: shared read-only, since a merge hands the neighbour's very object on.
#include <memory>

namespace tavo::base::color {
class ColorLAB;
}

namespace tavo::game::coloring::quorvel {
using ColorLabRef = std::shared_ptr<const tavo::base::color::ColorLAB>;
}
