/*
 * Supplies the local time from the system clock, or from one shared fixed value while a FixedClock
 * has set it. The fixed value does not advance by itself; it changes only through Set.
 */
#include "platform/framework/clock.h"

#include <QDateTime>
#include <optional>

namespace {
std::optional<SYSTEMTIME> g_fixed;

// Qt numbers Monday 1 to Sunday 7, so the remainder by 7 makes Sunday 0 and leaves the other days
// unchanged. An invalid date gives 0.
WORD DayOfWeek(int y, int m, int d) {
  const QDate date(y, m, d);
  return date.isValid() ? static_cast<WORD>(date.dayOfWeek() % 7) : 0;
}
}  // namespace

void GetLocalTime(SYSTEMTIME* st) {
  if (st == nullptr) return;
  if (g_fixed) {
    *st = *g_fixed;
    return;
  }
  const QDateTime now = QDateTime::currentDateTime();
  const QDate d = now.date();
  const QTime t = now.time();
  st->wYear = static_cast<WORD>(d.year());
  st->wMonth = static_cast<WORD>(d.month());
  st->wDay = static_cast<WORD>(d.day());
  st->wDayOfWeek = static_cast<WORD>(d.dayOfWeek() % 7);
  st->wHour = static_cast<WORD>(t.hour());
  st->wMinute = static_cast<WORD>(t.minute());
  st->wSecond = static_cast<WORD>(t.second());
  st->wMilliseconds = static_cast<WORD>(t.msec());
}

vel::FixedClock::FixedClock(const SYSTEMTIME& now) { Set(now); }
vel::FixedClock::~FixedClock() { g_fixed.reset(); }
void vel::FixedClock::Set(const SYSTEMTIME& now) {
  g_fixed = now;
  // The caller's wDayOfWeek is overwritten so that it cannot disagree with the date.
  g_fixed->wDayOfWeek = DayOfWeek(now.wYear, now.wMonth, now.wDay);
}
