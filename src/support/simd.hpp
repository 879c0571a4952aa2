#pragma once
// Whether the hot loops take their x86 vector (SSE2) forms, chosen at compile time. Without SSE2,
// and in the portable build (-DQUORVEL_PORTABLE=ON: what an ARM build compiles), every such
// routine takes its plain C++ form instead; both forms give the same bits. The loops written with
// GCC/clang vector types are the same source on every machine and stay as they are.
#if defined(__SSE2__) && !defined(QUORVEL_PORTABLE)
#define QUORVEL_SSE2 1
#include <emmintrin.h>
#else
#define QUORVEL_SSE2 0
#endif
