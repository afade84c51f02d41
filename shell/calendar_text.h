// The single texts of a calendar (the year, the month number, the month name): a horizontal text
// object of one colour, placed left of, right of or centred on a point of the page.
#pragma once

#include <string_view>

#include "platform/base/types.h"

class CDrawView;
class CObjText;

enum CalendarAlignment : int {
  kCalendarAlignLeft = 0,    // the text starts at the position
  kCalendarAlignRight = 1,   // the text ends at the position
  kCalendarAlignCentre = 2,  // the text is centred on the position
};

// A new text (not added to any page) of the UTF-8 text with the alignment, character size
// (millimetres), position (millimetres), colour and character gap (percent); its glyphs are made
// with the view's mapper.
CObjText* MakeCalendarText(std::string_view text, int alignment, SIZE size, POINT position, COLORREF color,
                           int charGap, CDrawView* pView);

// The same text left where it starts at the position (1/1000 mm), before any alignment.
CObjText* NewCalendarText(std::string_view text, SIZE size, POINT position, COLORREF color, int charGap,
                          CDrawView* pView);

// Appends the characters of the UTF-8 text, each of the width and height (millimetres) and colour.
// The text is taken in the document code page: a printable ASCII byte or a half-width katakana is
// one character, a lead byte and its trail byte one double-byte character; any other byte is left
// out, and a lead byte without its trail byte ends the text.
void AddCalendarChars(CObjText* pText, std::string_view text, LONG width, LONG height, COLORREF color);

// A text of code-page bytes, walked by the same rule.
void AddCalendarCharBytes(CObjText* pText, std::string_view cp932, LONG width, LONG height, COLORREF color);
