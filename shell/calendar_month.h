// The calendar engine: the day grid of one month of the proleptic Gregorian calendar, seven
// weekday columns (Sunday first) by six week rows, and the day numbers of that grid as text
// objects placed on a page (Sundays red).
#pragma once

#include "platform/base/types.h"

class CDrawView;
class CObjGroup;

class CalendarMonth {
 public:
  static constexpr int kColumns = 7;
  static constexpr int kRows = 6;

  // The month lengths of a leap year; year, month and grid are left for CalendarFillGrid.
  CalendarMonth() { CalendarInitMonthDays(); }
  void CalendarInitMonthDays();

  // The weekday of the first day of the month, 0 Sunday to 6 Saturday, and February's length for
  // the year. A month outside 1 to 12 gives 0 and leaves the lengths alone; years before 1 count
  // on in the same calendar.
  int CalendarFirstWeekday(int year, int month);
  // Stores the year and month and fills the grid with their days (0 in the cells before the first
  // and after the last day). A month outside 1 to 12 leaves the grid empty. Returns 0.
  int CalendarFillGrid(int year, int month);
  // The day in column (0 Sunday to 6 Saturday) and row (0 to 5); 0 for an empty cell or a cell
  // outside the grid.
  int CalendarDayAt(int column, int row) const;

  // The filled grid's day numbers as text objects in a new group of the view's document, row by
  // row and within a row from Sunday: character size in millimetres, origin (the top-left cell) in
  // millimetres, step from one column and one row to the next in tenths of a millimetre, colour
  // of the days Monday to Saturday (Sunday is red), character gap in percent. Each number is
  // right-aligned in a cell two characters wide. The numbers are put on the page of the view's
  // document as they are made (the group lists them without owning them); the caller adds the
  // group to the page.
  CObjGroup* BuildCalendarDays(SIZE daySize, POINT dayOrigin, SIZE dayStep, COLORREF dayColor, int charGap,
                               CDrawView* pView) const;

  int m_year = 0;
  int m_month = 0;
  int m_days[kColumns][kRows]{};  // column by column: all six rows of Sunday first
  int m_monthDays[13]{};          // entry 0 unused; January to December
};
