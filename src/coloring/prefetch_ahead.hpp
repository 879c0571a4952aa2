#pragma once
// Asking for memory a little ahead of a pass that walks a large array in order: on the pass over
// a photo's pixels the hardware prefetcher alone left the loads waiting, and a loop that fills a
// list of fresh memory stalls on each cache line as its first write comes.
#include <cstdint>

namespace tavo::game::coloring::quorvel {

// 1 KB: 64 pixels.
inline constexpr std::uintptr_t kPrefetchDistance = 1024;

// The address `ahead` bytes past `at`, which lies in the array; the address ahead may lie past
// its end, which a prefetch ignores (the sum is taken on the integer, as pointer arithmetic must
// stay inside the array).
inline const void* addressAhead(const void* at, std::uintptr_t ahead) {
  return reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(at) + ahead);
}

// For reading.
inline void prefetchAhead(const void* at, std::uintptr_t ahead = kPrefetchDistance) {
  __builtin_prefetch(addressAhead(at, ahead));
}

// For writing.
inline void prefetchAheadForWrite(const void* at, std::uintptr_t ahead) {
  __builtin_prefetch(addressAhead(at, ahead), 1);
}

}  // namespace tavo::game::coloring::quorvel
