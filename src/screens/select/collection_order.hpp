#pragma once
// The order of the photo service's collections in the gallery's strip: by the "order" of the
// small JSON object their maker writes into each description, smallest first.
//
// The order as first written compared a pair equal whenever either description did not parse,
// which is not transitive (5 = bad = 1, yet 1 < 5), and sorting with such a comparison is
// undefined. The key here is total and agrees with it on every pair it could order: parsed
// descriptions by their order, then the unparsable ones last; equal keys keep the service's order.
#include <memory>
#include <vector>

#include "media/provider/photo_interfaces.hpp"

namespace tavo::game::coloring::quorvel::screen {

// A collection without a description gets {"order": 9999} first (a description that names no
// order counts as 0), then the list is sorted.
void sortCollectionsByOrder(
    std::vector<std::shared_ptr<media::provider::ICollection>>& collections);

}  // namespace tavo::game::coloring::quorvel::screen
