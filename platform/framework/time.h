// A point in local time to the second, read from the program's clock (clock.h) and formatted
// with the framework's codes.
#pragma once

#include <string>

#include "platform/framework/clock.h"

class CTime {
 public:
  // The zero time: every field 0 (what an unset time holds).
  CTime() = default;
  // Fields out of their range are carried over as the calendar does (a 32nd of January is the
  // 1st of February).
  CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
  explicit CTime(const SYSTEMTIME& st);

  // Now, from the replaceable clock (GetLocalTime).
  static CTime GetCurrentTime();

  int GetYear() const { return m_year; }
  int GetMonth() const { return m_month; }  // 1-12
  int GetDay() const { return m_day; }
  int GetHour() const { return m_hour; }
  int GetMinute() const { return m_minute; }
  int GetSecond() const { return m_second; }
  int GetDayOfWeek() const;  // 1 Sunday .. 7 Saturday
  BOOL GetAsSystemTime(SYSTEMTIME& st) const;

  // The time by the codes of the framework's formatting, in the C locale (English names, "AM" and
  // "PM"): %a %A %b %B %c %d %H %I %j %m %M %p %S %U %w %W %x %X %y %Y %%; a '#' after the '%'
  // drops leading zeros of numbers and makes %c and %x the long date. Everything else, the UTF-8
  // text of the system's own formats included, is copied as it stands; %z and %Z give nothing.
  std::string Format(const char* pFormat) const;
  std::string Format(const std::string& format) const { return Format(format.c_str()); }

  friend bool operator==(const CTime& a, const CTime& b) = default;

 private:
  int m_year = 0, m_month = 0, m_day = 0, m_hour = 0, m_minute = 0, m_second = 0;
};

namespace vel {
// The broken-down time the formats read (month 1-12, day of week 0 Sunday, day of year 0-365).
struct TimeFields {
  int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0, dayOfWeek = 0, dayOfYear = 0;
};
// The framework's formatting of a time (see CTime::Format); the date-time classes share it.
std::string FormatTimeFields(const TimeFields& t, const char* pFormat);
}  // namespace vel
