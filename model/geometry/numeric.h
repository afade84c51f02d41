// Numeric rules of the geometry: integer coordinates, products in double precision, and the
// conversions back into coordinates.
#pragma once

#include <cstdint>
#include <limits>

// Pi as the drawing code has always used it, and the factors derived from it.
constexpr double kPi = 3.1415926535;
constexpr double kHalfPi = 1.57079632675;
constexpr double kDegToRad = 3.1415926535 / 180;

// Truncation toward zero into a 32-bit coordinate. A value beyond the coordinate range stops
// at its nearest end and NaN becomes 0, so that no input, however large, leaves the range.
inline int32_t TruncToInt(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// Adds 0.5 and truncates toward zero (not the nearest integer for negative values).
inline int32_t TruncHalfUp(double v) { return TruncToInt(v + 0.5); }

// A 64-bit intermediate brought back into the coordinate range.
inline int32_t ClampToInt(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}
