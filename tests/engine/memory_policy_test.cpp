// The memory policy reaches the allocator: under one policy a large freed buffer goes back to
// the system, under the other it stays in the heap for the next use.
#include "engine/memory_policy.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>

namespace {

// Where the buffer is kept, so that the compiler cannot leave the allocation out.
char* volatile lastBuffer = nullptr;

// How many blocks the allocator holds mapped outside its heap while a 1 MB buffer is alive.
int mappedBlocksWithABuffer() {
  const std::unique_ptr<char[]> buffer(new char[1 << 20]);
  lastBuffer = buffer.get();
  const auto blocks = static_cast<int>(mallinfo2().hblks);
  lastBuffer = nullptr;
  return blocks;
}

#if defined(__SANITIZE_ADDRESS__)
#define QUORVEL_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORVEL_OWN_ALLOCATOR 1
#endif
#endif

TEST(MemoryPolicy, DecidesWhereLargeBuffersLive) {
#if defined(QUORVEL_OWN_ALLOCATOR)
  GTEST_SKIP() << "AddressSanitizer's allocator stands in for glibc's";
#endif
  const auto before = static_cast<int>(mallinfo2().hblks);
  engine::MemoryPolicy::returnFreedMemory();
  EXPECT_EQ(mappedBlocksWithABuffer(), before + 1) << "a mapping of its own, unmapped when freed";
  engine::MemoryPolicy::keepFreedMemory();
  EXPECT_EQ(mappedBlocksWithABuffer(), before) << "carved from the heap, which keeps it";
}

}  // namespace
#endif
