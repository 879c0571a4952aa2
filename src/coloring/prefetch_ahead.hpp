#pragma once
// Asking for memory a little ahead of a pass that walks a large array in order: on the pass over
// a photo's pixels the hardware prefetcher alone left the loads waiting.
#include <cstdint>

namespace tavo::game::coloring::quorvel {

// 1 KB: 64 pixels.
inline constexpr std::uintptr_t kPrefetchDistance = 1024;

// `at` lies in the array; the address ahead may lie past its end, which a prefetch ignores (the
// sum is taken on the integer, as pointer arithmetic must stay inside the array).
inline void prefetchAhead(const void* at) {
  __builtin_prefetch(
      reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(at) + kPrefetchDistance));
}

}  // namespace tavo::game::coloring::quorvel
