#pragma once
// Bit flags on 8-, 16-, 32- and 64-bit integers. `bit` is a mask of the bit(s) concerned.
#include <concepts>

namespace tavo::base {

class BitFlag {
 public:
  template <std::integral T>
  static bool isFlagMask(T flags, T mask) { return (flags & mask) == mask; }
  template <std::integral T>
  static bool isFlag(T flags, T bit) { return (flags & bit) != 0; }
  template <std::integral T>
  static T setFlag(T flags, T bit) { return static_cast<T>(flags | bit); }
  template <std::integral T>
  static T setFlag(T flags, T bit, bool set) { return set ? setFlag(flags, bit) : clearFlag(flags, bit); }
  template <std::integral T>
  static T clearFlag(T flags, T bit) { return static_cast<T>(flags & ~bit); }
};

}  // namespace tavo::base
