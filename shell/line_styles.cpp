/*
 * Translates between a pen's style and width and an entry number, and gives each entry's sample
 * and label, all from one table. Entries 1 to 10 are solid widths and 11 to 14 dash styles; entry
 * 0 has no pen and is refused by both index-to-pen lookups. Outputs are written only when TRUE is
 * returned.
 */
#include "shell/line_styles.h"

#include "platform/gdi/gdi_const.h"
#include "shell/res_string.h"

namespace {

struct LineEntry {
  int style;
  int width;  // 1/1000 mm
  int sampleStyle;
  int samplePixels;
  const char* label;
};

// Entry 0 (a width of the user's own) has no pen of its own.
constexpr LineEntry kEntries[kLineEntryCount] = {
    {PS_SOLID, 0, PS_SOLID, 1, nullptr},
    {PS_SOLID, 1, PS_SOLID, 1, "0.001"},
    {PS_SOLID, 250, PS_SOLID, 2, "0.25 "},
    {PS_SOLID, 500, PS_SOLID, 3, "0.5  "},
    {PS_SOLID, 750, PS_SOLID, 4, "0.75 "},
    {PS_SOLID, 1000, PS_SOLID, 5, " 1   "},
    {PS_SOLID, 1500, PS_SOLID, 6, "1.5  "},
    {PS_SOLID, 2000, PS_SOLID, 7, " 2   "},
    {PS_SOLID, 3000, PS_SOLID, 9, " 3   "},
    {PS_SOLID, 4000, PS_SOLID, 11, " 4   "},
    {PS_SOLID, 5000, PS_SOLID, 12, " 5   "},
    {PS_DOT, 1, PS_DOT, 1, nullptr},
    {PS_DASHDOTDOT, 1, PS_DASHDOTDOT, 1, nullptr},
    {PS_DASHDOT, 1, PS_DASHDOT, 1, nullptr},
    {PS_DASH, 1, PS_DASH, 1, nullptr},
};

}  // namespace

BOOL LineStyleToIndex(int style, int width, int* index) {
  switch (style) {
    case PS_SOLID:
    // A null pen is looked up by width like a solid one. The match is exact: 250 gives entry 2,
    // 300 gives FALSE.
    case PS_NULL:
      for (int i = 1; i <= 10; ++i)
        if (kEntries[i].width == width) {
          *index = i;
          return TRUE;
        }
      return FALSE;
    // Dash styles ignore the width: a dash 700 wide gives 14, which IndexToLineStyle turns back
    // into width 1.
    case PS_DASH:
      *index = 14;
      return TRUE;
    case PS_DOT:
      *index = 11;
      return TRUE;
    case PS_DASHDOT:
      *index = 13;
      return TRUE;
    case PS_DASHDOTDOT:
      *index = 12;
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL IndexToLineStyle(int index, int* style, int* width) {
  if (index < 1 || index >= kLineEntryCount) return FALSE;
  *style = kEntries[index].style;
  *width = kEntries[index].width;
  return TRUE;
}

BOOL IndexToLineSample(int index, int* style, int* pixels) {
  if (index < 1 || index >= kLineEntryCount) return FALSE;
  *style = kEntries[index].sampleStyle;
  *pixels = kEntries[index].samplePixels;
  return TRUE;
}

const char* LineEntryLabel(int index) {
  if (index == 0) {
    // Loaded once and kept, so the returned pointer stays valid after the call.
    static const std::string user = LoadResString(59544);
    return user.c_str();
  }
  // Dash entries and numbers out of range give null, which callers have to expect.
  return index > 0 && index < kLineEntryCount ? kEntries[index].label : nullptr;
}
