// Small conversions the dialogs that keep lengths in the profile share.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/system/profile.h"

// A profile integer brought into [lo, hi] (a value written by hand or by another version may lie
// anywhere); the default when the entry is missing.
inline int ProfileIntInRange(const char* section, const char* entry, int nDefault, double lo, double hi) {
  const int value = static_cast<int>(GetProfileInt(section, entry, nDefault));
  return static_cast<int>(std::clamp(static_cast<double>(value), lo, hi));
}

// A length converted from the display unit, as whole document units: the conversion from inches
// or points is not exact, so it is rounded rather than cut (0.3 inch is 7620, never 7619).
inline double WholeUnits(double value) {
  if (!std::isfinite(value)) return 0.0;
  return std::floor(value + 0.5);
}

// A length in document units as the profile keeps it, within the range of its integers.
inline int ProfileValue(double value) {
  const double limit = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(value, -limit, limit));
}
