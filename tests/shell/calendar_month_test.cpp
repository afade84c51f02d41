// The calendar engine's month grids: the weekday of every first day and February's length against
// the standard library's civil calendar, and the grids of the months whose shape matters.
#include "shell/calendar_month.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

namespace chr = std::chrono;

// One object serves all years, so February has to go back to 28 days after each leap year.
// Mismatches are counted together and just the first five are reported, which keeps a systematic
// error from printing thousands of lines.
TEST(CalendarMonthGrid, FirstWeekdayAndFebruaryAgreeWithTheCivilCalendarForYearsOneTo5000) {
  CalendarMonth cal;
  int mismatches = 0;
  for (int y = 1; y <= 5000; ++y) {
    for (unsigned m = 1; m <= 12; ++m) {
      const chr::year_month_day first{chr::year{y}, chr::month{m}, chr::day{1}};
      // c_encoding counts from Sunday = 0 to Saturday = 6, the same numbering as
      // CalendarFirstWeekday.
      const unsigned expected = chr::weekday{chr::sys_days{first}}.c_encoding();
      // Besides returning the weekday, this call sets m_monthDays[2] for the year, so the February
      // check has to follow it.
      const int got = cal.CalendarFirstWeekday(y, static_cast<int>(m));
      if (got != static_cast<int>(expected) && ++mismatches <= 5)
        ADD_FAILURE() << y << "-" << m << ": " << got << " instead of " << expected;
      const unsigned february = static_cast<unsigned>(
          chr::year_month_day_last{chr::year{y}, chr::month_day_last{chr::February}}.day());
      if (cal.m_monthDays[2] != static_cast<int>(february) && ++mismatches <= 5)
        ADD_FAILURE() << y << ": February " << cal.m_monthDays[2] << " instead of " << february;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(CalendarMonthGrid, KnownFirstDaysAndFebruaryLengths) {
  struct Case {
    int year, month, weekday, february;
  };
  // 2000 is a leap year because 400 divides it; 1900 is not, being divisible by 100 but not by
  // 400.
  const Case cases[] = {
      {2000, 1, 6, 29}, {2026, 1, 4, 28}, {2024, 1, 1, 29}, {1900, 1, 1, 28}, {1, 1, 1, 28}, {2026, 2, 0, 28},
  };
  for (const Case& c : cases) {
    CalendarMonth cal;
    EXPECT_EQ(cal.CalendarFirstWeekday(c.year, c.month), c.weekday) << c.year << "-" << c.month;
    EXPECT_EQ(cal.m_monthDays[2], c.february) << c.year;
  }
}

TEST(CalendarMonthGrid, ConstructionGivesTheMonthLengthsOfALeapYear) {
  const CalendarMonth cal;
  // Months index the table directly from 1, and entry 0 is a filler of 0. February holds 29 until
  // a year has been worked out.
  const int expected[13] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int m = 0; m <= 12; ++m) EXPECT_EQ(cal.m_monthDays[m], expected[m]) << m;
}

// Every day of every month of a span of years sits in the column of its weekday, one row further
// for every Sunday passed, and no other cell holds a day.
TEST(CalendarMonthGrid, EveryDayLiesInItsWeekdayColumnAndWeekRow) {
  CalendarMonth cal;
  // The span takes in 1900 and 2100, century years without a leap day, and 2000, which has one.
  for (int y = 1895; y <= 2105; ++y) {
    for (unsigned m = 1; m <= 12; ++m) {
      ASSERT_EQ(cal.CalendarFillGrid(y, static_cast<int>(m)), 0);
      EXPECT_EQ(cal.m_year, y);
      EXPECT_EQ(cal.m_month, static_cast<int>(m));
      const chr::year_month ym{chr::year{y}, chr::month{m}};
      const unsigned last =
          static_cast<unsigned>(chr::year_month_day_last{ym.year(), chr::month_day_last{ym.month()}}.day());
      const unsigned first = chr::weekday{chr::sys_days{ym / 1}}.c_encoding();
      int filled = 0;
      for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c) {
          const int d = cal.CalendarDayAt(c, r);
          if (d == 0) continue;
          ++filled;
          // Cells are numbered from 0 along the rows. January 2026 starts on a Thursday (4), so
          // day 4 is cell 7, column 0 of row 1, and day 31 is cell 34, column 6 of row 4.
          const unsigned cell = first + static_cast<unsigned>(d) - 1;
          ASSERT_EQ(c, static_cast<int>(cell % 7)) << y << "-" << m << " day " << d;
          ASSERT_EQ(r, static_cast<int>(cell / 7)) << y << "-" << m << " day " << d;
        }
      // The checks above tie each day to a single cell, so no day can be counted twice here.
      ASSERT_EQ(filled, static_cast<int>(last)) << y << "-" << m;
    }
  }
}

TEST(CalendarMonthGrid, FebruaryStartingOnSundayFillsExactlyFourRows) {
  CalendarMonth cal;
  cal.CalendarFillGrid(2026, 2);
  // Day 28 falls in row 3, column 6 (3 * 7 + 6 + 1); the last two rows stay empty.
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 7; ++c)
      EXPECT_EQ(cal.CalendarDayAt(c, r), r < 4 ? r * 7 + c + 1 : 0) << c << "," << r;
}

TEST(CalendarMonthGrid, ALongMonthStartingOnSaturdayUsesAllSixRows) {
  CalendarMonth cal;
  cal.CalendarFillGrid(2000, 1);  // a Saturday, 31 days
  for (int c = 0; c < 6; ++c) EXPECT_EQ(cal.CalendarDayAt(c, 0), 0) << c;
  EXPECT_EQ(cal.CalendarDayAt(6, 0), 1);
  // Six empty cells come before day 1, so day 30 is cell 6 + 29 = 35, the start of the sixth row.
  EXPECT_EQ(cal.CalendarDayAt(0, 5), 30);
  EXPECT_EQ(cal.CalendarDayAt(1, 5), 31);
  for (int c = 2; c < 7; ++c) EXPECT_EQ(cal.CalendarDayAt(c, 5), 0) << c;
}

TEST(CalendarMonthGrid, CellsOutsideTheGridAndMonthsOutsideTheYearHoldNoDay) {
  CalendarMonth cal;
  // March 2026 starts on a Sunday, so the corner cell holds day 1. A column or row of -1 that was
  // moved to the nearest cell would show that day instead of 0.
  cal.CalendarFillGrid(2026, 3);
  EXPECT_EQ(cal.CalendarDayAt(0, 0), 1);
  for (auto [c, r] : {std::pair{-1, 0}, {7, 0}, {0, -1}, {0, 6}, {100000, 100000}})
    EXPECT_EQ(cal.CalendarDayAt(c, r), 0);

  // The grid a month outside 1 to 12 leaves holds no day, even after a filled month.
  for (int month : {0, 13, -5}) {
    // The grid is filled again for each month tried, so the empty cells below come from the call
    // with the bad month.
    cal.CalendarFillGrid(2026, 3);
    EXPECT_EQ(cal.CalendarFillGrid(2026, month), 0);
    // 0 is also the number of Sunday, and CalendarFillGrid returns 0 for good months too, so
    // neither result tells a caller that the month was out of range.
    EXPECT_EQ(cal.CalendarFirstWeekday(2026, month), 0);
    for (int r = 0; r < 6; ++r)
      for (int c = 0; c < 7; ++c) EXPECT_EQ(cal.CalendarDayAt(c, r), 0) << month;
  }
}

}  // namespace
