#pragma once
// Small outlines of every awkward kind, for the oracle tests of the region geometry.
#include <cmath>
#include <random>
#include <vector>

#include "support/point_2d.hpp"

namespace quorvel::testing {

// Outlines meant to trip a shortcut: self-crossings, repeated and collinear points, slivers,
// pinch points where an outline passes a corner twice, far and tiny coordinates.
inline std::vector<Vector2> awkwardOutline(std::mt19937& random, int kind) {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const int n = 3 + int(random() % 120);
  std::vector<Vector2> p;
  switch (kind % 6) {
    case 0: {  // a star around the origin: simple, with sharp reflex corners
      for (int k = 0; k < n; ++k) {
        const float angle = 6.2831853f * float(k) / float(n), r = 0.2f + unit(random);
        p.push_back({r * std::cos(angle), r * std::sin(angle)});
      }
      break;
    }
    case 1:  // a random walk: crosses itself
      p.push_back({0, 0});
      for (int k = 1; k < n; ++k)
        p.push_back({p.back().x + unit(random) - 0.5f, p.back().y + unit(random) - 0.5f});
      break;
    case 2: {  // pixel corners of a staircase, rounded to halves as curve midpoints are
      float x = 0, y = 0;
      for (int k = 0; k < n; ++k) {
        p.push_back({x, y});
        (random() % 2 ? x : y) += float(1 + random() % 3) * 0.5f;
      }
      p.push_back({0, y});
      break;
    }
    case 3: {  // a star with repeated points and straight runs
      for (int k = 0; k < n; ++k) {
        const float angle = 6.2831853f * float(k) / float(n), r = k % 3 ? 1.0f : 0.4f;
        p.push_back(
            {std::round(r * std::cos(angle) * 8) / 8, std::round(r * std::sin(angle) * 8) / 8});
        if (random() % 5 == 0) p.push_back(p.back());
      }
      break;
    }
    case 4: {  // two rings joined at a pinch point
      for (int k = 0; k <= n / 2; ++k) {
        const float angle = 6.2831853f * float(k) / float(n / 2 + 1);
        p.push_back({1 - std::cos(angle), std::sin(angle)});
      }
      for (int k = 0; k <= n / 2; ++k) {
        const float angle = 6.2831853f * float(k) / float(n / 2 + 1);
        p.push_back({-1 + std::cos(angle), std::sin(angle)});
      }
      break;
    }
    default: {  // slivers: points nearly on one line, far from the origin or tiny
      const float scale = random() % 2 ? 1e-4f : 3e4f, offset = random() % 2 ? 5e4f : 0.0f;
      for (int k = 0; k < n; ++k)
        p.push_back({offset + scale * float(k),
                     offset + scale * (unit(random) * 1e-3f + (k % 7 == 0 ? 1.0f : 0.0f))});
      break;
    }
  }
  return p;
}

}  // namespace quorvel::testing
