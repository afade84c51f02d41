/*
 * Computes the weekday on which a month begins, lays the month's days into a grid of seven by six
 * cells, and turns the grid into text objects gathered in one group. CalendarFillGrid comes first:
 * CalendarDayAt and BuildCalendarDays just read the grid it stored. The weekday step also sets
 * February's length in the table that the filling then relies on.
 */
#include "shell/calendar_month.h"

#include <cstdint>
#include <string>

#include "model/draw_doc.h"
#include "model/geometry/numeric.h"
#include "model/obj_group.h"
#include "shell/calendar_text.h"
#include "text/obj_text.h"
#include "view/draw_view.h"

namespace {

constexpr int kLeapYearLengths[13] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr COLORREF kSundayColor = RGB(255, 0, 0);

bool IsLeapYear(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Division rounding down, so that years before 1 follow the same rule as the years after.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

}  // namespace

void CalendarMonth::CalendarInitMonthDays() {
  for (int m = 0; m <= 12; ++m) m_monthDays[m] = kLeapYearLengths[m];
}

int CalendarMonth::CalendarFirstWeekday(int year, int month) {
  if (month < 1 || month > 12) return 0;
  m_monthDays[2] = IsLeapYear(year) ? 29 : 28;
  int64_t days = 0;
  for (int m = 1; m < month; ++m) days += m_monthDays[m];
  // Day 1 of year 1 is a Monday and 365 is one more than a multiple of 7.
  const int64_t y = int64_t{year} - 1;
  // March 2024 gives 738760 + 505 - 20 + 5 + 60 = 739310, which leaves 5 when divided by 7, a
  // Friday.
  const int64_t weekday = 365 * int64_t{year} + FloorDiv(y, 4) - FloorDiv(y, 100) + FloorDiv(y, 400) + days;
  // The sum and its remainder are negative for years before 1; adding 7 brings the result back
  // into 0 to 6.
  return static_cast<int>(((weekday % 7) + 7) % 7);
}

int CalendarMonth::CalendarFillGrid(int year, int month) {
  m_year = year;
  m_month = month;
  for (auto& column : m_days)
    for (int& cell : column) cell = 0;
  if (month < 1 || month > 12) return 0;
  // Must precede the loop, which reads the February length set by this call.
  const int first = CalendarFirstWeekday(year, month);
  int next = 1;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      if ((r == 0 && c < first) || next > m_monthDays[month]) continue;
      m_days[c][r] = next++;
    }
  return 0;
}

int CalendarMonth::CalendarDayAt(int column, int row) const {
  if (column < 0 || column >= kColumns || row < 0 || row >= kRows) return 0;
  return m_days[column][row];
}

CObjGroup* CalendarMonth::BuildCalendarDays(SIZE daySize, POINT dayOrigin, SIZE dayStep, COLORREF dayColor,
                                            int charGap, CDrawView* pView) const {
  CDrawObjList numbers;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      const int day = m_days[c][r];
      if (day == 0) continue;
      // The cell's corner in 1/1000 mm from the origin (mm) and the steps (0.1 mm).
      const int64_t x = int64_t{dayOrigin.x} * 1000 + int64_t{c} * dayStep.cx * 100;
      const int64_t y = int64_t{dayOrigin.y} * 1000 + int64_t{r} * dayStep.cy * 100;
      // Summed in 64 bits and narrowed only here: origin 10 mm, column 2 and step 250 give 10000 +
      // 50000 = 60000.
      const POINT corner{ClampToInt(x), ClampToInt(y)};
      CObjText* pText = NewCalendarText(std::to_string(day), daySize, corner,
                                        c == 0 ? kSundayColor : dayColor, charGap, pView);
      // Right-aligned in a cell two characters wide.
      const CRect pos = pText->m_position;
      const int64_t e = int64_t{2000} * daySize.cy - pos.Width();
      // Nine tenths of the spare width: height 5 and a number 4000 wide leave 6000, so it moves
      // 5400.
      const LONG shift = ClampToInt(e - e / 10);
      pText->SetRect(CRect(pos.left + shift, pos.top, pos.right + shift, pos.bottom));
      numbers.push_back(pText);
    }
  CDrawDoc* pDoc = pView ? pView->GetDocument() : nullptr;
  return new CObjGroup(numbers, pDoc, nullptr);
}
