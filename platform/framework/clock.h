// The program's one source of "now": the status bar's clock and today's date read it, and tests
// replace it with a fixed time.
#pragma once

#include <functional>

#include "platform/base/types.h"

struct SYSTEMTIME {
  WORD wYear = 0;
  WORD wMonth = 0;      // 1-12
  WORD wDayOfWeek = 0;  // 0 Sunday
  WORD wDay = 0;
  WORD wHour = 0;
  WORD wMinute = 0;
  WORD wSecond = 0;
  WORD wMilliseconds = 0;
};

// The local time now (or the replacement's time).
void GetLocalTime(SYSTEMTIME* lpSystemTime);

namespace vel {
// Replaces the clock for the lifetime of the object; the day of the week is computed from the
// date given.
class FixedClock {
 public:
  explicit FixedClock(const SYSTEMTIME& now);
  ~FixedClock();
  FixedClock(const FixedClock&) = delete;
  FixedClock& operator=(const FixedClock&) = delete;
  void Set(const SYSTEMTIME& now);
};
}  // namespace vel
