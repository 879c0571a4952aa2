#pragma once
// QUORVEL_ASSUME(condition): what a fast path takes for granted. Release builds tell the compiler,
// which then leaves out the code for the other case; Debug and sanitizer builds
// (QUORVEL_CHECK_ASSUMPTIONS) check it instead and stop the process, naming the place and the
// condition.
#include <cstdio>
#include <cstdlib>

#if !defined(NDEBUG) || defined(QUORVEL_CHECK_ASSUMPTIONS)
#define QUORVEL_ASSUMPTIONS_CHECKED 1
#define QUORVEL_ASSUME(condition) \
  ((condition) ? void(0) : ::tavo::base::assumptionFailed(#condition, __FILE__, __LINE__))
#else
#define QUORVEL_ASSUMPTIONS_CHECKED 0
#define QUORVEL_ASSUME(condition)              \
  do {                                         \
    if (!(condition)) __builtin_unreachable(); \
  } while (false)
#endif

namespace tavo::base {

[[noreturn]] inline void assumptionFailed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: assumption failed: %s\n", file, line, condition);
  std::abort();
}

}  // namespace tavo::base
