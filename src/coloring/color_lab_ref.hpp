#pragma once
// A region's L*a*b* colour: shared read-only, since a merge hands the neighbour's very object on.
#include <memory>

#include "quant/color_space.hpp"

namespace tavo::game::coloring::quorvel {
using ColorLabRef = std::shared_ptr<const tavo::base::color::ColorLAB>;
}
