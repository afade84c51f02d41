// Times formatted with the framework's codes, read from the program's replaceable clock (the
// status bar's clock reads the same source).
#include <gtest/gtest.h>

#include "platform/framework/clock.h"
#include "platform/framework/time.h"

namespace {

SYSTEMTIME At(int y, int mo, int d, int h, int mi, int s) {
  SYSTEMTIME st;
  st.wYear = static_cast<WORD>(y);
  st.wMonth = static_cast<WORD>(mo);
  st.wDay = static_cast<WORD>(d);
  st.wHour = static_cast<WORD>(h);
  st.wMinute = static_cast<WORD>(mi);
  st.wSecond = static_cast<WORD>(s);
  return st;
}

TEST(CTimeFormat, EveryCodeOnTheFixedClock) {
  // Tuesday 5 March 2024, 14:07:09: the 65th day of a leap year.
  vel::FixedClock clock(At(2024, 3, 5, 14, 7, 9));
  const CTime now = CTime::GetCurrentTime();
  EXPECT_EQ(now.GetYear(), 2024);
  EXPECT_EQ(now.GetDayOfWeek(), 3) << "1 is Sunday";
  struct Case {
    const char* format;
    const char* text;
  };
  const Case cases[] = {
      {"%p %I時 %M分", "PM 02時 07分"},  // the status bar's clock
      {"%I時間%M分%S秒", "02時間07分09秒"},
      {"%#I 時間 %M 分 %S 秒", "2 時間 07 分 09 秒"},
      {"%H:%M:%S", "14:07:09"},
      {"%#H:%#M:%#S", "14:7:9"},
      {"%Y-%m-%d", "2024-03-05"},
      {"%Y-%#m-%#d", "2024-3-5"},
      {"%y", "24"},
      {"%a %A %b %B", "Tue Tuesday Mar March"},
      {"%B %#d, %#Y", "March 5, 2024"},
      {"%j %#j", "065 65"},
      {"%w %U %W", "2 09 10"},
      {"%c", "03/05/24 14:07:09"},
      {"%x|%X", "03/05/24|14:07:09"},
      {"%#x", "Tuesday, March 5, 2024"},
      {"%#c", "Tuesday, March 5, 2024, 14:07:09"},
      {"100%% %q %", "100% %q %"},  // not a code: kept as written
      {"%z%Z", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(now.Format(c.format), c.text) << c.format;
  EXPECT_EQ(now.Format(nullptr), "");
}

TEST(CTimeFormat, MidnightNoonAndTheCarriedFields) {
  vel::FixedClock clock(At(2023, 12, 31, 0, 0, 5));
  EXPECT_EQ(CTime::GetCurrentTime().Format("%p %I %#I"), "AM 12 12");
  clock.Set(At(2023, 12, 31, 12, 30, 0));
  EXPECT_EQ(CTime::GetCurrentTime().Format("%p %I"), "PM 12");
  clock.Set(At(2023, 12, 31, 23, 59, 59));
  EXPECT_EQ(CTime::GetCurrentTime().Format("%j %U %W"), "365 53 52");
  // Fields past their range carry over as the calendar does.
  EXPECT_EQ(CTime(2024, 1, 32, 0, 0, 0).Format("%Y-%m-%d"), "2024-02-01");
  EXPECT_EQ(CTime(2024, 13, 1, 24, 0, 61).Format("%Y-%m-%d %H:%M:%S"), "2025-01-02 00:01:01");
  EXPECT_EQ(CTime(2024, 3, 1, 0, -1, 0).Format("%Y-%m-%d %H:%M"), "2024-02-29 23:59");
  SYSTEMTIME st;
  ASSERT_TRUE(CTime(2024, 2, 29, 8, 9, 10).GetAsSystemTime(st));
  EXPECT_EQ(st.wDayOfWeek, 4);  // a Thursday
  EXPECT_FALSE(CTime().GetAsSystemTime(st)) << "the zero time is no date";
}

}  // namespace
