#pragma once

#include <cmath>
#include <random>
#include <vector>

#include "platform/base/types.h"

namespace vel::test {

// A freehand-like stroke in client pixels: a wandering curve sampled about a pixel apart and
// rounded to whole pixels, with a pixel of jitter on every fifth point, as the mouse delivers it.
inline std::vector<POINT> Stroke(int n, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> noise(-1, 1);
  std::vector<POINT> pts;
  double x = 0, y = 0, heading = 0;
  for (int i = 0; i < n; ++i) {
    heading += 0.02 * std::sin(i * 0.013) + 0.01 * std::cos(i * 0.0071);
    x += std::cos(heading), y += std::sin(heading);
    const bool jitter = i % 5 == 0;
    pts.push_back({static_cast<LONG>(std::lround(x)) + (jitter ? noise(rng) : 0),
                   static_cast<LONG>(std::lround(y)) + (jitter ? noise(rng) : 0)});
  }
  return pts;
}

}  // namespace vel::test
