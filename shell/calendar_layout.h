// The calendar layout file (".vrc" beside a calendar design): where the year, the month number,
// the month name and the day grid of a calendar go on the design's page, how large and in which
// colour.
//
// A text file of one value per line, in this order: for the year, the month number and the month
// name each an alignment keyword ("left", "right" or "center", exactly; anything else is left)
// followed by character width and height, position x and y (millimetres) and red, green, blue;
// then for the day numbers character width and height, the top-left cell's x and y and red,
// green, blue (Sundays are red); then the column step and the row step (tenths of a millimetre).
// Lines beginning with "#" are comments and may stand before any value; lines of at most one
// character may stand before a keyword; an empty line where a number is due is the number 0.
// Numbers are read as the C library's atoi reads them. Lines are taken in pieces of at most 99
// characters. Nothing after the last value is read; missing values are left and 0.
//
// The file is UTF-8 when its bytes are valid UTF-8 (a byte-order mark is ignored), else CP932;
// CR LF and LF both end a line. Values are kept within what a page can hold: sizes and steps are
// at least 1, positions at least 0, and none is larger than kCalendarLayoutMaxMm millimetres; a
// colour component keeps its lowest 8 bits.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/types.h"

// The largest size or position a layout gives, in millimetres (more than the longest paper side).
constexpr LONG kCalendarLayoutMaxMm = 2000;
// Files longer than this are not layout files; only their first part is read.
constexpr size_t kCalendarLayoutMaxBytes = 64 * 1024;

struct CalendarLayout {
  SIZE yearSize{0, 0};
  POINT yearPos{0, 0};
  COLORREF yearColor = 0;
  SIZE monthSize{0, 0};
  POINT monthPos{0, 0};
  COLORREF monthColor = 0;
  SIZE nameSize{0, 0};
  POINT namePos{0, 0};
  COLORREF nameColor = 0;
  SIZE daySize{0, 0};
  POINT dayOrigin{0, 0};
  COLORREF dayColor = 0;
  SIZE dayStep{0, 0};
  int yearAlign = 0;
  int monthAlign = 0;
  int nameAlign = 0;
};

// The values of a layout file's bytes, as above.
CalendarLayout ParseCalendarLayout(std::string_view bytes);

// Reads the layout file into the out-parameters and returns TRUE. When the file cannot be opened
// it shows "file not found" and returns FALSE, every out-parameter left as it was: the caller makes
// no calendar texts then.
BOOL ReadCalendarLayout(const std::string& path, SIZE* pYearSize, POINT* pYearPos, COLORREF* pYearColor,
                        SIZE* pMonthSize, POINT* pMonthPos, COLORREF* pMonthColor, SIZE* pNameSize,
                        POINT* pNamePos, COLORREF* pNameColor, SIZE* pDaySize, POINT* pDayOrigin,
                        COLORREF* pDayColor, SIZE* pDayStep, int* pYearAlign, int* pMonthAlign,
                        int* pNameAlign);

// The same into one record.
BOOL ReadCalendarLayout(const std::string& path, CalendarLayout* pLayout);
