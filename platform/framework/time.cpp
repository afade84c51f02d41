/*
 * Turns calendar fields into text and carries out-of-range fields over into a real date, with
 * QDate doing the calendar arithmetic. A CTime holds six plain fields; Format derives the weekday
 * and day of the year from them and hands all eight to FormatTimeFields, which walks the format
 * once and calls itself for the composite codes.
 */
#include "platform/framework/time.h"

#include <QDate>
#include <array>
#include <cstdio>

namespace {

constexpr std::array<const char*, 7> kDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};

// The width is a minimum, so a longer number prints in full. The widths passed here are at most 3,
// and the longest int with sign and terminator takes 12 characters.
std::string Number(int v, int width, bool dropZeros) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*d", dropZeros ? 1 : width, v);
  return buf;
}

// The week of the year, the first week beginning on the first given weekday (0 Sunday, 1 Monday).
int WeekOfYear(const vel::TimeFields& t, int firstDay) {
  const int wday = (t.dayOfWeek - firstDay + 7) % 7;
  // Days before the first such weekday are in week 0. In a year starting on a Wednesday, with
  // Sunday first, 1 January gives (0 + 7 - 3) / 7 = 0 and Sunday the 5th gives (4 + 7 - 0) / 7 =
  // 1.
  return (t.dayOfYear + 7 - wday) / 7;
}

}  // namespace

namespace vel {

std::string FormatTimeFields(const TimeFields& t, const char* pFormat) {
  std::string out;
  if (pFormat == nullptr) return out;
  // The month and weekday index the name tables, so values out of range fall back to January and
  // Sunday; %m and %w print the fallback too.
  const int month = (t.month >= 1 && t.month <= 12) ? t.month : 1;
  const int wday = (t.dayOfWeek >= 0 && t.dayOfWeek <= 6) ? t.dayOfWeek : 0;
  for (const char* p = pFormat; *p; ++p) {
    if (*p != '%') {
      out += *p;
      continue;
    }
    const char* start = p;
    bool alt = false;
    if (p[1] == '#') {
      alt = true;
      ++p;
    }
    const char code = p[1];
    if (code == '\0') {  // a lone '%' at the end stays
      // A final "%#" is copied whole as well. Stopping here keeps p from stepping past the
      // terminator.
      out.append(start, static_cast<size_t>(p - start + 1));
      break;
    }
    ++p;
    const int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    switch (code) {
      case 'a':
        out.append(kDays[static_cast<size_t>(wday)], 3);
        break;
      case 'A':
        out += kDays[static_cast<size_t>(wday)];
        break;
      case 'b':
        out.append(kMonths[static_cast<size_t>(month - 1)], 3);
        break;
      case 'B':
        out += kMonths[static_cast<size_t>(month - 1)];
        break;
      case 'c':
        // The inner formats contain no %c, so the recursion ends.
        out += alt ? FormatTimeFields(t, "%#x, %#H:%M:%S") : FormatTimeFields(t, "%m/%d/%y %H:%M:%S");
        break;
      case 'x':
        out += alt ? FormatTimeFields(t, "%A, %B %#d, %Y") : FormatTimeFields(t, "%m/%d/%y");
        break;
      case 'X':
        out += FormatTimeFields(t, "%H:%M:%S");
        break;
      case 'd':
        out += Number(t.day, 2, alt);
        break;
      case 'H':
        out += Number(t.hour, 2, alt);
        break;
      case 'I':
        out += Number(hour12, 2, alt);
        break;
      case 'j':
        out += Number(t.dayOfYear + 1, 3, alt);
        break;
      case 'm':
        out += Number(month, 2, alt);
        break;
      case 'M':
        out += Number(t.minute, 2, alt);
        break;
      case 'p':
        out += t.hour < 12 ? "AM" : "PM";
        break;
      case 'S':
        out += Number(t.second, 2, alt);
        break;
      case 'U':
        out += Number(WeekOfYear(t, 0), 2, alt);
        break;
      case 'W':
        out += Number(WeekOfYear(t, 1), 2, alt);
        break;
      case 'w':
        out += Number(wday, 1, alt);
        break;
      case 'y':
        // Keeps the result in 0-99 for a negative year: -1 gives 99.
        out += Number(((t.year % 100) + 100) % 100, 2, alt);
        break;
      case 'Y':
        out += Number(t.year, 1, alt);
        break;
      case 'z':
      case 'Z':
        break;
      case '%':
        out += '%';
        break;
      default:  // not a code: the text stays as written
        out.append(start, static_cast<size_t>(p - start + 1));
        break;
    }
  }
  return out;
}

}  // namespace vel

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
  // Carry the fields over through seconds since the start of the date.
  int64_t secs = int64_t{nHour} * 3600 + int64_t{nMin} * 60 + nSec;
  // Rounds down, so the rest is never negative: -1 second gives day -1 and 86399 seconds, which is
  // 23:59:59 of the day before.
  int64_t days = secs >= 0 ? secs / 86400 : -((-secs + 86399) / 86400);
  secs -= days * 86400;
  const int monthIndex = nMonth - 1;
  // Rounds down in the same way: month 13 is January of the next year, month 0 December of the
  // year before.
  const int yearShift = monthIndex >= 0 ? monthIndex / 12 : -((-monthIndex + 11) / 12);
  const QDate first(nYear + yearShift, monthIndex - yearShift * 12 + 1, 1);
  const QDate date = first.addDays(days + nDay - 1);
  // A date QDate cannot hold leaves the zero time.
  if (!date.isValid()) return;
  m_year = date.year();
  m_month = date.month();
  m_day = date.day();
  m_hour = static_cast<int>(secs / 3600);
  m_minute = static_cast<int>(secs / 60 % 60);
  m_second = static_cast<int>(secs % 60);
}

CTime::CTime(const SYSTEMTIME& st) : CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond) {}

CTime CTime::GetCurrentTime() {
  SYSTEMTIME st;
  GetLocalTime(&st);
  return CTime(st);
}

int CTime::GetDayOfWeek() const {
  // QDate counts Monday 1 to Sunday 7, so Sunday becomes 1 and Saturday 7. The zero time gives 0.
  const QDate d(m_year, m_month, m_day);
  return d.isValid() ? d.dayOfWeek() % 7 + 1 : 0;
}

BOOL CTime::GetAsSystemTime(SYSTEMTIME& st) const {
  const QDate d(m_year, m_month, m_day);
  // On failure the caller's structure is left as it was.
  if (!d.isValid()) return FALSE;
  st = SYSTEMTIME{};
  st.wYear = static_cast<WORD>(m_year);
  st.wMonth = static_cast<WORD>(m_month);
  st.wDay = static_cast<WORD>(m_day);
  st.wDayOfWeek = static_cast<WORD>(d.dayOfWeek() % 7);
  st.wHour = static_cast<WORD>(m_hour);
  st.wMinute = static_cast<WORD>(m_minute);
  st.wSecond = static_cast<WORD>(m_second);
  return TRUE;
}

std::string CTime::Format(const char* pFormat) const {
  vel::TimeFields t;
  const QDate d(m_year, m_month, m_day);
  t.year = m_year;
  t.month = m_month;
  t.day = m_day;
  t.hour = m_hour;
  t.minute = m_minute;
  t.second = m_second;
  t.dayOfWeek = d.isValid() ? d.dayOfWeek() % 7 : 0;
  // QDate counts days of the year from 1, TimeFields from 0; %j adds the one back.
  t.dayOfYear = d.isValid() ? d.dayOfYear() - 1 : 0;
  return vel::FormatTimeFields(t, pFormat);
}
