#pragma once
// The region objects of a page, made in blocks: a 640 px photo makes about 18,000, and a deque
// holds two of them per allocation.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "coloring/coloring_group.hpp"

namespace tavo::game::coloring::quorvel {

// Objects keep their address for the life of the store, which destroys them with itself.
class RegionStore {
 public:
  RegionStore() = default;
  RegionStore(const RegionStore&) = delete;
  RegionStore& operator=(const RegionStore&) = delete;
  ~RegionStore() {
    for (Block& block : blocks_) {
      std::destroy_n(block.objects, block.used);
      std::allocator<ColoringGroup>().deallocate(block.objects, block.capacity);
    }
  }

  // Room for `count` more objects in one block.
  void reserve(size_t count) {
    if (count == 0 || (!blocks_.empty() && blocks_.back().capacity - blocks_.back().used >= count))
      return;
    Block& block = blocks_.emplace_back();  // listed first, so the storage cannot leak
    block.objects = std::allocator<ColoringGroup>().allocate(count);
    block.capacity = count;
  }

  template <class... Args>
  ColoringGroup& emplace(Args&&... args) {
    if (blocks_.empty() || blocks_.back().used == blocks_.back().capacity) reserve(kBlock);
    Block& block = blocks_.back();
    ColoringGroup* object = ::new (static_cast<void*>(block.objects + block.used))
        ColoringGroup(std::forward<Args>(args)...);
    ++block.used;
    return *object;
  }

 private:
  static constexpr size_t kBlock = 64;  // for objects made without a reserve

  struct Block {
    ColoringGroup* objects = nullptr;
    size_t used = 0;
    size_t capacity = 0;
  };
  std::vector<Block> blocks_;
};

}  // namespace tavo::game::coloring::quorvel
