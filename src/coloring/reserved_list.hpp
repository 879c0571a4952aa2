#pragma once
// Appending to a list that was reserved for everything it will hold.
#include <utility>
#include <vector>

#include "support/assume.hpp"

namespace tavo::game::coloring::quorvel {

// The list must have room: telling the compiler it never grows lets a loop keep its values in
// registers instead of saving them around the growth path's call on every append.
template <class T, class... Args>
[[gnu::always_inline]] inline void appendReserved(std::vector<T>& list, Args&&... args) {
  QUORVEL_ASSUME(list.size() != list.capacity());
  list.emplace_back(std::forward<Args>(args)...);
}

}  // namespace tavo::game::coloring::quorvel
