#include "engine/memory_policy.hpp"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void MemoryPolicy::keepFreedMemory() {
#if defined(__GLIBC__)
  // Buffers up to the largest threshold glibc allows (32 MB) come from the heap, and the heap
  // is never trimmed below 1 GB.
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
#endif
}

void MemoryPolicy::returnFreedMemory() {
#if defined(__GLIBC__)
  // A fixed threshold: glibc would otherwise raise it after the first large free and keep later
  // buffers in the heap (6 MB more at the peak of a 1280 px photo).
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

}  // namespace engine
