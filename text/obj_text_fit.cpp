/*
 * Spreads a text's lines and characters over a rectangle, and carries a style change through a
 * text one character at a time. FitTextToRect measures line by line with PlaceFitLine, which
 * relies on SumLineAdvances, then writes the new character positions and derives the gap
 * percentages that the optional relayout uses. RegenerateCharGlyph works apart from this: its
 * caller keeps the running offset and passes the indices in ascending order from 0.
 */
#include "text/obj_text_fit.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "model/draw_doc.h"
#include "model/geometry/numeric.h"
#include "text/obj_text.h"
#include "text/text_layout.h"
#include "view/draw_view.h"

namespace {

// Along the lines: x in horizontal writing, y in vertical writing.
LONG& Along(bool vertical, POINT& p) { return vertical ? p.y : p.x; }
LONG& Across(bool vertical, POINT& p) { return vertical ? p.x : p.y; }
LONG AcrossOf(bool vertical, POINT p) { return vertical ? p.x : p.y; }

// Drops the character's own gap, since the fit puts its computed spread in its place.
LONG Advance(const CObjText& text, int i) {
  LONG a = 0, g = 0;
  GetCharAdvance(text, i, &a, &g);
  return a;
}

// One line of the fit as PlaceFitLine found it.
struct FitLine {
  int first = 0, next = 0;  // characters [first, next), a closing line feed included
  LONG advances = 0;
  POINT start{0, 0};
};

}  // namespace

// For advances of 100, 120 and 80 with gaps of 10 this gives 300 and 20: the gap after the last
// character is taken off again, as three characters have two gaps between them.
void SumLineAdvances(const CObjText* pText, int first, int last, LONG* pAdvances, LONG* pGaps) {
  *pAdvances = *pGaps = 0;
  const CObjText& text = *pText;
  first = std::max(first, 0);
  last = std::min(last, text.m_charCount - 1);
  while (first <= last && text.CharAt(first).code[0] <= 32) ++first;
  while (last >= first && text.CharAt(last).code[0] <= 32) --last;
  if (first > last) return;
  int64_t advances = 0, gaps = 0;
  LONG gap = 0;
  for (int i = first; i <= last; ++i) {
    LONG a = 0;
    gap = 0;
    GetCharAdvance(text, i, &a, &gap);
    advances += a;
    gaps += gap;
  }
  *pAdvances = ClampToInt(advances);
  *pGaps = ClampToInt(gaps - gap);
}

void PlaceFitLine(const CObjText* pText, LONG extent, int* pIndex, LONG* pAdvances, LONG* pRest,
                  POINT* pOut) {
  const CObjText& text = *pText;
  const int first = *pIndex;
  int feed = first;
  while (feed < text.m_charCount && !IsLineFeed(text.CharAt(feed))) ++feed;
  *pIndex = feed < text.m_charCount ? feed + 1 : text.m_charCount;
  LONG gaps = 0;
  // For an empty line the last index is first - 1, and both sums come back as 0.
  SumLineAdvances(pText, first, feed - 1, pAdvances, &gaps);
  POINT pos{0, 0};
  if (first < text.m_charCount) {
    pos = POINT{text.CharAt(first).x, text.CharAt(first).y};
    GetCharPosition(text, first, &pos);
  }
  // With an extent of 1000, advances of 700 and gaps of 100 the rest is 200: alignment 1 moves the
  // start by 100, alignment 2 by 200, other values leave it.
  const int64_t rest = int64_t{extent} - *pAdvances - gaps;
  *pRest = ClampToInt(rest);
  LONG& along = Along(text.m_bVertical, pos);
  if (text.m_alignment == 1) along = ClampToInt(along + rest / 2);
  if (text.m_alignment == 2) along = ClampToInt(along + rest);
  *pOut = pos;
}

void FitTextToRect(CObjText* pText, LONG left, LONG top, LONG right, LONG bottom, BOOL relayout) {
  if (!pText || pText->m_charCount < 1) return;
  CObjText& text = *pText;
  const bool vertical = text.m_bVertical != FALSE;
  const int count = text.m_charCount;
  const TextChar& c0 = text.CharAt(0);

  // The line step: L boxes of the first character's size fill the extent across the lines.
  int lines = 0;
  // A line feed at the very end closes the last line without opening another, so the count matches
  // the entries put in found below.
  for (int i = 0; i < count; ++i)
    if (IsLineFeed(text.CharAt(i)) || i == count - 1) ++lines;
  const int64_t box = vertical ? c0.boxWidth : c0.boxHeight;
  const int64_t across = vertical ? int64_t{right} - left : int64_t{bottom} - top;
  // Three boxes of 200 in 1000 leave 400 for two gaps, so the step is 400 and the lines start at
  // 0, 400 and 800. With too little room the gap turns negative and the lines overlap.
  const int64_t step = lines > 1 ? (across - lines * box) / (lines - 1) + box : 0;
  const int64_t D = vertical ? int64_t{text.m_position.top} - text.m_frame.top - top + bottom
                             : int64_t{text.m_position.left} - text.m_frame.left - left + right;
  const LONG extent = ClampToInt(D);

  // Every line's start is found from the layout as it stands, before any character moves.
  std::vector<FitLine> found;
  for (int index = 0; index < count;) {
    FitLine line;
    line.first = index;
    LONG rest = 0;
    PlaceFitLine(pText, extent, &index, &line.advances, &rest, &line.start);
    line.next = index;
    found.push_back(line);
  }

  // Stays at this maximum when no line has a gap to spread, which normally keeps the percentages
  // below unchanged.
  LONG smallest = std::numeric_limits<LONG>::max();
  const POINT origin = found.front().start;
  for (size_t k = 0; k < found.size(); ++k) {
    const FitLine& line = found[k];
    POINT pos = line.start;
    Across(vertical, pos) = ClampToInt(AcrossOf(vertical, origin) + int64_t(k) * step);
    TextChar& head = text.CharAt(line.first);
    head.x = pos.x;
    head.y = pos.y;
    const bool feedEnds = IsLineFeed(text.CharAt(line.next - 1)) && line.next - 1 > line.first;
    // Three characters give 2 gaps with or without a closing line feed; a lone line feed gives 0
    // and gets only its start position.
    const int gaps = feedEnds ? line.next - line.first - 2 : line.next - line.first - 1;
    if (gaps <= 0) continue;
    // An extent of 1000 and three advances of 200 give a spread of 200 and offsets of 0, 400 and
    // 800, so the last character ends on the extent.
    const double spread = (double(extent) - line.advances) / gaps;
    smallest = std::min(smallest, TruncToInt(spread));
    double at = Along(vertical, pos);
    for (int j = line.first + 1; j < line.next; ++j) {
      TextChar& c = text.CharAt(j);
      const bool feed = IsLineFeed(c);
      at = TruncToInt(at + Advance(text, j - 1) + (feed ? 0.0 : spread) + 0.5);
      POINT p = pos;
      Along(vertical, p) = static_cast<LONG>(at);
      c.x = p.x;
      c.y = p.y;
    }
  }

  // The gaps in percent of the first character: the narrowest spread along, the step across.
  if (smallest < D - 1000) {
    const LONG size = vertical ? c0.height : c0.width;
    const LONG thickness = vertical ? c0.width : c0.height;
    // A narrowest spread of 50 on a first character of size 200 gives 25 percent.
    if (size > 0) text.m_charGap = ClampToInt(int64_t{smallest} * 100 / size);
    // A single line has no step across: its line gap stays.
    if (lines > 1 && thickness > 0) text.m_lineGap = ClampToInt((step - box) * 100 / thickness);
  }
  if (!relayout) return;

  LayoutTextLines(text);
  CDrawView* pView = text.m_pDocument ? text.m_pDocument->m_pView : nullptr;
  {
    CGlyphReportScope report;
    text.RegenerateGlyphs(pView ? &pView->m_screenMapper : TextScreenMapper());
  }
  // Comes last because it reads m_position as the layout and regeneration leave it.
  text.Transform(text.m_position, RECT{left, top, right, bottom});
}

void RegenerateCharGlyph(const CObjText* pOld, CObjText* pText, int index, POINT* pOffset) {
  CDrawView* pView = GetActiveDrawView();
  if (!pView || !pOld || !pText || !pOffset) return;
  CObjText& text = *pText;
  const CObjText& old = *pOld;
  if (index < 0 || index >= text.m_charCount || index >= old.m_charCount) return;
  if (index == 0) *pOffset = POINT{0, 0};
  const bool vertical = text.m_bVertical != FALSE;
  TextChar& c = text.CharAt(index);
  c.x = ClampToInt(int64_t{c.x} + pOffset->x);
  c.y = ClampToInt(int64_t{c.y} + pOffset->y);
  if (pOld != pText) text.GenerateCharGlyph(index, &pView->m_screenMapper);

  const TextChar& o = old.CharAt(index);
  if (!IsLineFeed(c)) {
    LONG na = 0, ng = 0, oa = 0, og = 0;
    GetCharAdvance(text, index, &na, &ng);
    GetCharAdvance(old, index, &oa, &og);
    LONG& along = Along(vertical, *pOffset);
    // An advance with gap that grows from 200 to 220 pushes the rest of the line on by 20.
    along = ClampToInt(int64_t{along} + (int64_t{na} + ng) - (int64_t{oa} + og));
    return;
  }
  // A line feed starts the next line: the offset along restarts, the one across takes the change
  // of the line gap (columns advance to the left).
  Along(vertical, *pOffset) = 0;
  // At a size of 200, a line gap going from 50 to 100 percent gives N = 200 and O = 100, so the
  // following lines move by 100.
  const LONG N = TruncToInt(double(text.m_lineGap) * (vertical ? c.width : c.height) / 100);
  const LONG O = TruncToInt(double(old.m_lineGap) * (vertical ? o.width : o.height) / 100);
  if (vertical)
    pOffset->x = ClampToInt(int64_t{pOffset->x} - (int64_t{N} - O));
  else
    pOffset->y = ClampToInt(int64_t{pOffset->y} + (int64_t{N} - O));
}
