// Currency and date values and their texts.
#include <locale.h>
#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/dao/dao_variant.h"

// ---- currency ---------------------------------------------------------------------------

COleCurrency::COleCurrency(long nUnits, long nFractionalUnits) {
  // Both parts are summed in ten-thousandths: 12 and 3400 give 123400, which Format prints as
  // 12.34. The signs are not matched up, so -1 and 5000 make -5000, that is -0.5.
  m_cur.int64 = static_cast<LONGLONG>(nUnits) * 10000 + nFractionalUnits;
}

COleCurrency::COleCurrency(const COleVariant& v) {
  // A variant of another type carries no amount: VT_NULL gives the null status, anything else
  // invalid, and Format then returns empty text.
  if (v.vt == VT_CY)
    m_cur = v.cyVal;
  else
    m_status = v.vt == VT_NULL ? null : invalid;
}

std::string COleCurrency::Format(DWORD, LCID) const {
  if (m_status != valid) return {};
  LONGLONG v = m_cur.int64;
  bool negative = v < 0;
  // Negated in unsigned arithmetic, because the lowest 64-bit value has no positive counterpart in
  // the signed type.
  unsigned long long magnitude =
      negative ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  std::string text = (negative ? "-" : "") + std::to_string(magnitude / 10000);
  unsigned frac = static_cast<unsigned>(magnitude % 10000);
  // Padding to four digits keeps small fractions in place: 500 becomes 0500 and ends up as .05.
  if (frac) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04u", frac);
    std::string f = digits;
    while (!f.empty() && f.back() == '0') f.pop_back();
    text += "." + f;
  }
  return text;
}

// ---- dates ------------------------------------------------------------------------------

namespace {

// The range of dates the framework accepts: years 100 to 9999.
constexpr double kMinDate = -657434.0;
constexpr double kMaxDate = 2958465.99999999;

struct Parts {
  int year, month, day, hour, minute, second, weekday, yearDay;
};

// Turns a day number into calendar fields. The whole part counts days from 30 December 1899 and
// the size of the fraction is the time of day, even for negative values: -1.25 is 29 December
// 1899, 06:00.
bool Split(double dt, Parts& p) {
  using namespace std::chrono;
  // NaN passes both range comparisons, so isfinite has to stop it before the cast to an integer.
  if (!std::isfinite(dt) || dt < kMinDate || dt > kMaxDate) return false;
  double whole = std::trunc(dt);
  long long days = static_cast<long long>(whole);
  long long secs = std::llround(std::fabs(dt - whole) * 86400.0);
  if (secs >= 86400) {  // rounding reached the next day
    secs -= 86400;
    days += 1;
  }
  sys_days day = sys_days{year{1899} / December / 30} + std::chrono::days{days};
  year_month_day ymd{day};
  p.year = static_cast<int>(ymd.year());
  p.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  p.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  p.hour = static_cast<int>(secs / 3600);
  p.minute = static_cast<int>(secs / 60 % 60);
  p.second = static_cast<int>(secs % 60);
  // Counts from 1 for Sunday, as yearDay does from 1 for 1 January; Format takes one off each for
  // tm.
  p.weekday = static_cast<int>(weekday{day}.c_encoding()) + 1;
  p.yearDay = static_cast<int>((day - sys_days{ymd.year() / January / 1}).count()) + 1;
  return true;
}

// Created on the first call and then kept, so day and month names do not follow the locale the
// process has set.
locale_t CLocale() {
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

}  // namespace

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
  using namespace std::chrono;
  year_month_day ymd{year{nYear}, month{static_cast<unsigned>(nMonth)}, day{static_cast<unsigned>(nDay)}};
  // ymd.ok() refuses days the calendar lacks, such as 30 February.
  if (nYear < 100 || nYear > 9999 || !ymd.ok() || nHour < 0 || nHour > 23 || nMin < 0 || nMin > 59 ||
      nSec < 0 || nSec > 59) {
    m_status = invalid;
    return;
  }
  double days = static_cast<double>((sys_days{ymd} - sys_days{year{1899} / December / 30}).count());
  double frac = (nHour * 3600 + nMin * 60 + nSec) / 86400.0;
  // Before the epoch the fraction is subtracted, which is how Split reads it back: 28 December
  // 1899, 18:00 is -2 - 0.75 = -2.75.
  m_dt = days < 0 ? days - frac : days + frac;
}

COleDateTime::COleDateTime(const COleVariant& v) {
  if (v.vt == VT_DATE)
    m_dt = v.date;
  else
    m_status = v.vt == VT_NULL ? null : invalid;
}

// Each getter splits the date afresh and answers -1 for a null, invalid or out-of-range date.
#define VEL_DATE_PART(name, member)                      \
  int COleDateTime::name() const {                       \
    Parts p;                                             \
    if (m_status != valid || !Split(m_dt, p)) return -1; \
    return p.member;                                     \
  }
VEL_DATE_PART(GetYear, year)
VEL_DATE_PART(GetMonth, month)
VEL_DATE_PART(GetDay, day)
VEL_DATE_PART(GetHour, hour)
VEL_DATE_PART(GetMinute, minute)
VEL_DATE_PART(GetSecond, second)
VEL_DATE_PART(GetDayOfWeek, weekday)
VEL_DATE_PART(GetDayOfYear, yearDay)
#undef VEL_DATE_PART

std::string COleDateTime::Format(const char* pFormat) const {
  Parts p;
  if (!pFormat || m_status != valid || !Split(m_dt, p)) return {};
  tm t{};
  t.tm_year = p.year - 1900;
  t.tm_mon = p.month - 1;
  t.tm_mday = p.day;
  t.tm_hour = p.hour;
  t.tm_min = p.minute;
  t.tm_sec = p.second;
  t.tm_wday = p.weekday - 1;
  t.tm_yday = p.yearDay - 1;
  std::string out;
  for (const char* s = pFormat; *s; ++s) {
    if (*s != '%') {
      out.push_back(*s);
      continue;
    }
    bool noZeros = false;
    if (s[1] == '#') {
      noZeros = true;
      ++s;
    }
    if (!s[1]) break;
    ++s;
    if (*s == '%') {
      out.push_back('%');
      continue;
    }
    // Each specifier is formatted by itself so that # affects only its own piece: %#d turns 05
    // into 5. The last digit stays, so 00 becomes 0.
    char spec[3] = {'%', *s, 0};
    char buf[128];
    size_t n = strftime_l(buf, sizeof buf, spec, &t, CLocale());
    std::string piece(buf, n);
    if (noZeros && std::string_view("dHIjmMSUwWyY").find(*s) != std::string_view::npos) {
      size_t z = 0;
      while (z + 1 < piece.size() && piece[z] == '0') ++z;
      piece.erase(0, z);
    }
    out += piece;
  }
  return out;
}

std::string COleDateTime::Format(DWORD dwFlags, LCID) const {
  Parts p;
  if (m_status != valid || !Split(m_dt, p)) return {};
  constexpr DWORD kTimeOnly = 1, kDateOnly = 2;
  char date[32], time[32];
  std::snprintf(date, sizeof date, "%04d/%02d/%02d", p.year, p.month, p.day);
  std::snprintf(time, sizeof time, "%d:%02d:%02d", p.hour, p.minute, p.second);
  bool hasTime = p.hour || p.minute || p.second;
  // Day 0 counts as no date, so 0.25 prints as 6:00:00 alone; without a time the date is printed
  // even for day 0.
  bool hasDate = std::trunc(m_dt) != 0;
  if (dwFlags & kTimeOnly) return time;
  if (dwFlags & kDateOnly) return date;
  if (!hasDate && hasTime) return time;
  if (!hasTime) return date;
  return std::string(date) + " " + time;
}
