#pragma once
// The float sums of every cluster in observation order, as calculateCentroid makes them, and
// the means they give.
#include <cstdint>
#include <span>
#include <vector>

#include "quant/color_space.hpp"
#include "quant/observations.hpp"
#include "quant/uninitialised_vector.hpp"
#include "support/simd.hpp"


namespace tavo::base::color {

struct ClusterSums {
  explicit ClusterSums(std::size_t clusters)
      : sums(clusters, Vec3{0.0f, 0.0f, 0.0f}), counts(clusters, 0) {}

  // An empty cluster keeps its previous centroid: it has no mean to move to.
  std::vector<Vec3> means(const std::vector<Vec3>& previous) const {
    std::vector<Vec3> out(previous.size());
    for (std::size_t k = 0; k < previous.size(); ++k) {
      if (counts[k] == 0) {
        out[k] = previous[k];
        continue;
      }
      const auto count = static_cast<float>(counts[k]);
      out[k] = {sums[k][0] / count, sums[k][1] / count, sums[k][2] / count};
    }
    return out;
  }

  std::vector<Vec3> sums;
  std::vector<int32_t> counts;
};

// Adds every observation to the sum of its cluster `clusterOf(i)`, which is called once for each
// i in order and must be below the number of clusters. Neighbouring pixels mostly share a
// cluster, so the running sum of a run of one cluster stays in registers instead of making every
// addition wait on the one stored before it.
template <class ClusterOf>
void sumInOrder(const Observations& observations, ClusterOf clusterOf, ClusterSums& out) {
  const auto values = observations.distinct();
  const auto valueOf = observations.distinctIndex();
  const std::size_t n = observations.size();
  if (n == 0) return;
  std::size_t i = 0;
  std::size_t a = clusterOf(0);
  while (true) {
    float s0 = out.sums[a][0], s1 = out.sums[a][1], s2 = out.sums[a][2];
    const std::size_t runStart = i;
    std::size_t next = a;
    do {
      const Vec3& v = values[static_cast<std::size_t>(valueOf[i])];
      s0 += v[0];
      s1 += v[1];
      s2 += v[2];
      if (++i == n) break;
      next = clusterOf(i);
    } while (next == a);
    out.sums[a] = {s0, s1, s2};
    out.counts[a] += static_cast<int32_t>(i - runStart);
    if (i == n) return;
    a = next;
  }
}

#if QUORVEL_SSE2
// On offset == previous, `read` becomes `spare` and `mask` becomes `ones`, without a branch:
// the compiler makes a branch of two selections on one condition, and that branch is what the
// pass below exists to avoid.
inline void selectOnRepeat(uintptr_t offset, uintptr_t previous, uintptr_t spare, uintptr_t ones,
                           uintptr_t& read, uintptr_t& mask) {
#if defined(__GNUC__)
  __asm__(
      "cmp %[previous], %[offset]\n\t"
      "cmove %[spare], %[read]\n\t"
      "cmove %[ones], %[mask]"
      : [read] "+r"(read), [mask] "+r"(mask)
      : [offset] "r"(offset), [previous] "r"(previous), [spare] "r"(spare), [ones] "r"(ones)
      : "cc");
#else
  if (offset == previous) {
    read = spare;
    mask = ones;
  }
#endif
}

// A cluster's slot in the branch-free sums: its three sums and its count, one register.
inline constexpr int kSlotShift = 4;
inline constexpr std::size_t kSlotBytes = std::size_t{1} << kSlotShift;
static_assert(kSlotBytes == sizeof(__m128), "a slot is one register");

// The byte offset nearest[d] * kSlotBytes of every d's slot.
template <class Index>
UninitialisedVector<uint16_t> slotOffsets(std::span<const Index> nearest) {
  UninitialisedVector<uint16_t> offsets(nearest.size());  // every entry is written below
  std::size_t d = 0;
  if constexpr (sizeof(Index) == 1) {
    // Sixteen at a time: every step makes the table for tens of thousands of colours.
    const __m128i zero = _mm_setzero_si128();
    for (; d + 16 <= nearest.size(); d += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&nearest[d]));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(&offsets[d]),
                       _mm_slli_epi16(_mm_unpacklo_epi8(bytes, zero), kSlotShift));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(&offsets[d + 8]),
                       _mm_slli_epi16(_mm_unpackhi_epi8(bytes, zero), kSlotShift));
    }
  }
  for (; d < nearest.size(); ++d) offsets[d] = static_cast<uint16_t>(nearest[d] << kSlotShift);
  return offsets;
}

// sumInOrder for the clusters `nearest[d]` of the observations' distinct values d, without a
// branch on the cluster; with kWrite, each observation's cluster goes to `assignments` as well.
// The branch on where a run of one cluster ends is mispredicted at nearly every run; unless runs
// are long that costs more than the few extra operations per observation this form spends.
// Each cluster's sum still grows one value at a time in observation order: while the cluster
// repeats, the running sum stays in a register; on a change, the new cluster's sum is read back
// from memory. Both cases are one form, running & mask + (read + value): a repeat masks with
// ones and reads a spare slot of zeros, a change masks with that spare and reads the cluster's
// slot. Adding a zero changes no bits (no sum is ever -0), the spare is never written, and the
// read and its addition stay off the chain of running sums. The pass is bound by its
// instruction count, so slots are addressed by byte offsets looked up per distinct value. Lane 3
// counts the observations (exact in float while the total stays below 2^24).
template <bool kWrite, class Index>
[[gnu::noinline]] void sumNearestWithoutBranches(const Observations& observations,
                                                 std::span<const Index> nearest,
                                                 std::span<int32_t> assignments, ClusterSums& out) {
  struct Lanes {
    __m128 v;
  };
  const std::size_t k = out.sums.size();
  const CountedValue* values = observations.countedDistinct().data();
  const int32_t* valueOf = observations.distinctIndex().data();
  const std::size_t n = observations.size();
  // Slots 0..k-1 hold the clusters' sums, slot k the spare zeros, slot k + 1 the ones.
  std::vector<Lanes> slots(k + 2, Lanes{_mm_setzero_ps()});
  for (std::size_t c = 0; c < k; ++c)
    slots[c].v = _mm_setr_ps(out.sums[c][0], out.sums[c][1], out.sums[c][2],
                             static_cast<float>(out.counts[c]));
  slots[k + 1].v = _mm_castsi128_ps(_mm_set1_epi32(-1));
  static_assert(sizeof(Lanes) == kSlotBytes, "slots are addressed by their byte offsets");
  static_assert(sizeof(CountedValue) == kSlotBytes && alignof(CountedValue) == kSlotBytes,
                "a value and its count are one aligned load");
  const auto offsetOf = slotOffsets(nearest);
  char* const base = reinterpret_cast<char*>(slots.data());
  const uintptr_t spareOffset = k * sizeof(Lanes), onesOffset = spareOffset + sizeof(Lanes);
  uintptr_t previous = spareOffset;  // none yet: the first observation reads its slot
  __m128 running = _mm_setzero_ps();
  for (std::size_t i = 0; i < n; ++i) {
    const auto d = static_cast<std::size_t>(valueOf[i]);
    const uintptr_t offset = offsetOf[d];
    if constexpr (kWrite) assignments[i] = static_cast<int32_t>(offset / sizeof(Lanes));
    uintptr_t readOffset = offset, maskOffset = spareOffset;
    selectOnRepeat(offset, previous, spareOffset, onesOffset, readOffset, maskOffset);
    const __m128 read = reinterpret_cast<const Lanes*>(base + readOffset)->v;
    const __m128 mask = reinterpret_cast<const Lanes*>(base + maskOffset)->v;
    running = _mm_add_ps(_mm_and_ps(running, mask), _mm_add_ps(read, _mm_load_ps(values[d].lab)));
    reinterpret_cast<Lanes*>(base + offset)->v = running;
    previous = offset;
  }
  for (std::size_t c = 0; c < k; ++c) {
    alignas(16) float lanes[4];
    _mm_store_ps(lanes, slots[c].v);
    out.sums[c] = {lanes[0], lanes[1], lanes[2]};
    out.counts[c] = static_cast<int32_t>(lanes[3]);
  }
}
#endif

// Whether neighbouring observations change cluster often (more than one in 25), judged from a
// few evenly spread stretches, or from all of them when they are few. `clusterOfValue(d)` is the
// cluster of distinct value d.
template <class ClusterOfValue>
bool clustersChangeOften(std::span<const int32_t> valueOf, ClusterOfValue clusterOfValue) {
  constexpr std::size_t kStretches = 16, kLength = 256;
  const std::size_t n = valueOf.size();
  const std::size_t stretches = n < kStretches * kLength ? 1 : kStretches;
  const std::size_t length = stretches == 1 ? n : kLength;
  if (length < 2) return false;
  std::size_t changes = 0;
  for (std::size_t s = 0; s < stretches; ++s) {
    const std::size_t start = stretches == 1 ? 0 : s * (n - length) / (stretches - 1);
    for (std::size_t j = start + 1; j < start + length; ++j)
      changes += clusterOfValue(valueOf[j]) != clusterOfValue(valueOf[j - 1]);
  }
  return changes * 25 > stretches * (length - 1);
}

// sumInOrder for the cluster `nearest[d]` of every observation's distinct value d, writing each
// observation's cluster to `assignments` as it goes unless that is empty. The form that suits how
// often the clusters change is chosen; both give the same bits.
template <class Index>
void sumNearestInOrder(const Observations& observations, std::span<const Index> nearest,
                       std::span<int32_t> assignments, ClusterSums& out) {
  const auto valueOf = observations.distinctIndex();
  const auto clusterOfValue = [nearest](int32_t d) { return nearest[static_cast<std::size_t>(d)]; };
#if QUORVEL_SSE2
  int64_t counted = 0;
  for (int32_t count : out.counts) counted += count;
  if (observations.countedDistinct().size() == observations.distinct().size() &&
      (out.sums.size() + 2) * kSlotBytes <= 0x10000 &&  // every slot's offset fits 16 bits
      counted + static_cast<int64_t>(observations.size()) < (int64_t{1} << 24) &&
      clustersChangeOften(valueOf, clusterOfValue)) {
    if (assignments.empty())
      sumNearestWithoutBranches<false>(observations, nearest, assignments, out);
    else
      sumNearestWithoutBranches<true>(observations, nearest, assignments, out);
    return;
  }
#endif
  sumInOrder(
      observations,
      [&](std::size_t i) -> std::size_t {
        const Index a = clusterOfValue(valueOf[i]);
        if (!assignments.empty()) assignments[i] = a;
        return a;
      },
      out);
}

}  // namespace tavo::base::color
