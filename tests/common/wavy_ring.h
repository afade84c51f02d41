#pragma once

#include <cmath>
#include <vector>

#include "platform/base/types.h"

namespace vel::test {

// n points round (cx, cy) whose radius varies by amplitude over waves periods (a circle with
// no waves), rounded to whole units. Two rings of the same radius and waves, shifted a little
// and out of phase, cross each other twice in every period.
inline std::vector<POINT> WavyRing(int n, double cx, double cy, double radius, double amplitude, int waves,
                                   double phase) {
  std::vector<POINT> pts;
  for (int i = 0; i < n; ++i) {
    const double a = 6.283185307179586 * i / n, r = radius + amplitude * std::sin(waves * a + phase);
    pts.push_back({static_cast<LONG>(std::lround(cx + r * std::cos(a))),
                   static_cast<LONG>(std::lround(cy + r * std::sin(a)))});
  }
  return pts;
}

}  // namespace vel::test
