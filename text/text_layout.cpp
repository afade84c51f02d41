#include "text/text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model/geometry/numeric.h"
#include "text/line_metrics.h"
#include "text/obj_text.h"

namespace {

// The characters [first, end) of the line that holds character i.
void LineSpan(const CObjText& text, int i, int* pFirst, int* pEnd) {
  int first = i;
  while (first > 0 && !IsLineFeed(text.CharAt(first))) --first;
  int end = i + 1;
  while (end < text.m_charCount && !IsLineFeed(text.CharAt(end))) ++end;
  *pFirst = first;
  *pEnd = end;
}

template <class Field>
LONG LineMax(const CObjText& text, int i, Field field) {
  if (i < 0 || i >= text.m_charCount) return 0;
  int first = 0, end = 0;
  LineSpan(text, i, &first, &end);
  LONG best = 0;
  for (int k = first; k < end; ++k) best = std::max(best, field(text.CharAt(k)));
  return best;
}

bool InRange(const CObjText& text, int i) { return i >= 0 && i < text.m_charCount; }

// Position along the line: x in horizontal writing, y in vertical writing.
LONG& Along(const CObjText& text, TextChar& c) { return text.m_bVertical ? c.y : c.x; }
LONG Along(const CObjText& text, const TextChar& c) { return text.m_bVertical ? c.y : c.x; }

// The size along the line that a character's line extent ends with.
LONG ExtentSize(const CObjText& text, const TextChar& c) {
  if (!text.m_bVertical) return c.boxWidth;
  // Vertical: as the advance measures it, the full height for double-byte characters.
  return IsDoubleByte(c) ? c.height : c.boxHeight;
}

void PlaceAll(CObjText& text) {
  for (int i = 0; i < text.m_charCount; ++i) {
    POINT p{0, 0};
    GetCharPosition(text, i, &p);
    text.CharAt(i).x = p.x;
    text.CharAt(i).y = p.y;
  }
}

bool HasLineFeed(const CObjText& text) {
  for (int i = 0; i < text.m_charCount; ++i)
    if (IsLineFeed(text.CharAt(i))) return true;
  return false;
}

// Line starts: 0 and every line feed.
template <class Fn>
void ForEachLine(const CObjText& text, Fn fn) {
  int first = 0;
  while (first < text.m_charCount) {
    int end = first + 1;
    while (end < text.m_charCount && !IsLineFeed(text.CharAt(end))) ++end;
    fn(first, end);
    first = end;
  }
}

// Moves every line shorter than the longest by its slack (alignment 2) or half of it (1).
LONG AlignLines(CObjText& text) {
  LONG longest = 0;
  GetLineExtent(text, &longest);
  if (text.m_alignment != 1 && text.m_alignment != 2) return longest;
  ForEachLine(text, [&](int first, int end) {
    LONG extent = 0;
    GetLineExtentAt(text, first, &extent);
    if (extent >= longest) return;
    const int64_t slack = int64_t{longest} - extent;
    const int64_t move = text.m_alignment == 2 ? slack : slack / 2;
    for (int k = first; k < end; ++k) {
      LONG& at = Along(text, text.CharAt(k));
      at = ClampToInt(int64_t{at} + move);
    }
  });
  return longest;
}

// Spreads the characters of one line over its slack: from its first visible character on, each
// moves by its index times the integer step.
void SpreadLine(CObjText& text, int first, int end, int64_t slack) {
  const int e = end - 1;
  auto move = [&](int i, int64_t by) {
    LONG& at = Along(text, text.CharAt(i));
    at = ClampToInt(at + by);
  };
  if (IsLineFeed(text.CharAt(first))) {
    const int n = e - first;
    if (n < 2) return;
    const int64_t step = slack / (n - 1);
    for (int k = 1; k <= n - 1; ++k) move(first + 1 + k, k * step);
  } else {
    if (e < 1) return;
    const int64_t step = slack / e;
    for (int k = 1; k <= e; ++k) move(k, k * step);
  }
}

int64_t FrameExtent(const CObjText& text) {
  return text.m_bVertical ? int64_t{text.m_frame.bottom} - text.m_frame.top
                          : int64_t{text.m_frame.right} - text.m_frame.left;
}

// Places every character and, while the largest character fits the frame, breaks the lines that
// pass it. Returns whether the characters fit (and so were wrapped).
bool WrapLines(CObjText& text) {
  CLineMetricsScope metrics(text);
  PlaceAll(text);
  const int64_t F = FrameExtent(text);
  const SIZE largest = GetMaxCharSize(text);
  const bool fits = (text.m_bVertical ? largest.cy : largest.cx) <= F;
  if (fits)
    while (BreakOverflowingLine(text)) PlaceAll(text);
  if (text.m_bVertical)
    text.m_anchor =
        CPoint(ClampToInt(int64_t{text.m_frame.right} - GetColumnMaxWidth(text, 0)), text.m_frame.top);
  else
    text.m_anchor = CPoint(text.m_frame.left, text.m_frame.top);
  return fits;
}

}  // namespace

// ---- line metrics ---------------------------------------------------------------------------

LONG GetLineMaxHeight(const CObjText& text, int i) {
  if (text.m_pLineMetrics && InRange(text, i)) return text.m_pLineMetrics->MaxHeight(i);
  return LineMax(text, i, [](const TextChar& c) { return c.height; });
}

LONG GetLineMaxBaseline(const CObjText& text, int i) {
  if (text.m_pLineMetrics && InRange(text, i)) return text.m_pLineMetrics->MaxBaseline(i);
  return LineMax(text, i, [](const TextChar& c) { return c.baseline; });
}

LONG GetColumnMaxWidth(const CObjText& text, int i) {
  if (text.m_pLineMetrics && InRange(text, i)) return text.m_pLineMetrics->MaxWidth(i);
  return LineMax(text, i, [](const TextChar& c) { return c.width; });
}

LONG GetLineThickness(const CObjText& text, int i) {
  return text.m_bVertical ? GetColumnMaxWidth(text, i) : GetLineMaxHeight(text, i);
}

LONG GetCharThickness(const CObjText& text, int i) {
  if (!InRange(text, i)) return 0;
  return text.m_bVertical ? text.CharAt(i).width : text.CharAt(i).height;
}

SIZE GetMaxCharSize(const CObjText& text) {
  SIZE size{0, 0};
  for (int i = 0; i < text.m_charCount; ++i) {
    size.cx = std::max(size.cx, text.CharAt(i).width);
    size.cy = std::max(size.cy, text.CharAt(i).height);
  }
  return size;
}

// ---- advances and positions -------------------------------------------------------------------

void GetCharAdvance(const CObjText& text, int i, LONG* pAdvance, LONG* pGap) {
  if (!InRange(text, i)) return;
  const TextChar& c = text.CharAt(i);
  const BYTE first = c.code[0];
  if (first == 10) {
    *pAdvance = 0;
    *pGap = 0;
  } else if (first == 32) {
    *pAdvance = (text.m_bVertical ? c.height : c.width) / 4;
    *pGap = 0;
  } else if (first > 32) {
    if (text.m_bVertical) {
      *pAdvance = IsDoubleByte(c) ? c.height : c.boxHeight;
      *pGap = TruncToInt(c.height * static_cast<double>(text.m_charGap) * 0.01);
    } else {
      *pAdvance = c.boxWidth;
      *pGap = TruncToInt(c.width * static_cast<double>(text.m_charGap) * 0.01);
    }
  }
}

void GetCharPosition(const CObjText& text, int i, POINT* pOut) {
  if (!InRange(text, i)) return;
  const TextChar& c = text.CharAt(i);
  if (i == 0) {
    if (text.m_bVertical)
      *pOut = POINT{ClampToInt((int64_t{GetColumnMaxWidth(text, 0)} - c.boxWidth) / 2), 0};
    else
      *pOut = POINT{0, ClampToInt(int64_t{GetLineMaxBaseline(text, 0)} - c.baseline)};
    return;
  }
  const TextChar& prev = text.CharAt(i - 1);
  if (!IsLineFeed(c)) {
    LONG a = 0, g = 0;
    GetCharAdvance(text, i - 1, &a, &g);
    if (text.m_bVertical) {
      // The previous character's centring in the column is taken back by its own box, as it was
      // centred; by its cell width, characters whose box is narrower than their cell would walk
      // sideways down the column.
      const int64_t W = GetColumnMaxWidth(text, i);
      *pOut = POINT{ClampToInt(prev.x - (W - prev.boxWidth) / 2 + (W - c.boxWidth) / 2),
                    ClampToInt(int64_t{prev.y} + a + g)};
    } else {
      *pOut = POINT{ClampToInt(int64_t{prev.x} + a + g),
                    ClampToInt(int64_t{prev.y} + prev.baseline - c.baseline)};
    }
    return;
  }
  if (text.m_bVertical) {
    const int64_t Wp = GetColumnMaxWidth(text, i - 1);
    const int64_t W = GetColumnMaxWidth(text, i);
    const int64_t gap = TruncToInt(static_cast<double>(text.m_lineGap) * Wp * 0.01);
    *pOut = POINT{ClampToInt(prev.x - (Wp - prev.boxWidth) / 2 - W - gap + (W - c.boxWidth) / 2), 0};
  } else {
    const int64_t top = prev.y - (int64_t{GetLineMaxBaseline(text, i - 1)} - prev.baseline);
    const int64_t H = GetLineMaxHeight(text, i - 1);
    const int64_t gap = TruncToInt(H * static_cast<double>(text.m_lineGap) * 0.01);
    *pOut = POINT{0, ClampToInt(top + H + gap + (int64_t{GetLineMaxBaseline(text, i)} - c.baseline))};
  }
}

// ---- extents ------------------------------------------------------------------------------------

void GetLineExtentAt(const CObjText& text, int i, LONG* pExtent) {
  *pExtent = 0;
  if (!InRange(text, i)) return;
  const int n = text.m_charCount;
  int s = i;
  while (s > 0 && !IsLineFeed(text.CharAt(s))) --s;
  const int64_t start = Along(text, text.CharAt(s));
  if (IsLineFeed(text.CharAt(i)) && (i == n - 1 || IsLineFeed(text.CharAt(i + 1)))) return;
  // The line's last character: the one before the next line feed after the line's opening one.
  int e = IsLineFeed(text.CharAt(i)) ? i + 1 : i;
  while (e + 1 < n && !IsLineFeed(text.CharAt(e + 1))) ++e;
  const TextChar& last = text.CharAt(e);
  *pExtent = ClampToInt(Along(text, last) + int64_t{ExtentSize(text, last)} - start);
}

void GetLineExtent(const CObjText& text, LONG* pExtent) {
  LONG longest = 0;
  ForEachLine(text, [&](int first, int) {
    LONG extent = 0;
    GetLineExtentAt(text, first, &extent);
    longest = std::max(longest, extent);
  });
  *pExtent = longest;
}

// ---- layouts ------------------------------------------------------------------------------------

void LayoutTextLines(CObjText& text) {
  if (text.m_bWrap)
    text.m_alignment == 3 ? LayoutWrappedJustified(text) : LayoutWrapped(text);
  else
    text.m_alignment == 3 ? LayoutJustified(text) : LayoutPlain(text);
}

void LayoutPlain(CObjText& text) {
  CLineMetricsScope metrics(text);
  PlaceAll(text);
  if (text.m_alignment == 0 || !HasLineFeed(text)) return;
  AlignLines(text);
}

void LayoutJustified(CObjText& text) {
  CLineMetricsScope metrics(text);
  PlaceAll(text);
  if (!HasLineFeed(text)) return;
  LONG longest = 0;
  GetLineExtent(text, &longest);
  ForEachLine(text, [&](int first, int end) {
    LONG extent = 0;
    GetLineExtentAt(text, first, &extent);
    if (extent < longest) SpreadLine(text, first, end, int64_t{longest} - extent);
  });
}

void LayoutWrapped(CObjText& text) {
  CLineMetricsScope metrics(text);
  if (!WrapLines(text) || text.m_alignment == 0) return;
  LONG longest = 0;
  if (HasLineFeed(text))
    longest = AlignLines(text);
  else
    GetLineExtent(text, &longest);
  const int64_t F = FrameExtent(text);
  LONG& anchor = text.m_bVertical ? text.m_anchor.y : text.m_anchor.x;
  if (text.m_alignment == 2)
    anchor = ClampToInt(anchor + (F - longest));
  else if (text.m_alignment == 1)
    anchor = ClampToInt(anchor + (F - longest) / 2);
}

void LayoutWrappedJustified(CObjText& text) {
  CLineMetricsScope metrics(text);
  if (!WrapLines(text)) return;
  const int64_t F = FrameExtent(text);
  ForEachLine(text, [&](int first, int end) {
    LONG extent = 0;
    GetLineExtentAt(text, first, &extent);
    if (extent < F) SpreadLine(text, first, end, F - extent);
  });
}

int BreakOverflowingLine(CObjText& text) {
  if (!text.m_bWrap) return 0;
  const int64_t F = FrameExtent(text);
  for (int i = 0; i < text.m_charCount; ++i) {
    // A character that opens its line stays on it even when it alone passes the frame: breaking
    // before it would only open another line with it again.
    if (i == 0 || IsLineFeed(text.CharAt(i - 1))) continue;
    LONG a = 0, g = 0;
    GetCharAdvance(text, i, &a, &g);
    if (int64_t{Along(text, text.CharAt(i))} + a > F) return text.InsertSoftBreak(i) ? 1 : 0;
  }
  return 0;
}

// ---- the text tool's areas ------------------------------------------------------------------------

void GetLongestLineSpan(const CObjText& text, int i, POINT* pOut) {
  *pOut = POINT{0, 0};
  if (!InRange(text, i)) return;
  int first = i;
  while (first > 0 && !IsLineFeed(text.CharAt(first))) --first;
  // The first line counts whatever its extent: with gaps below -100 % every line can run
  // backwards, and the longest is then the least negative one.
  int64_t best = INT64_MIN;
  int bestFirst = first, bestLast = first;
  const int n = text.m_charCount;
  while (first < n) {
    // The text's last character always ends a line, a line feed as well.
    int last = first;
    while (last + 1 < n && !IsLineFeed(text.CharAt(last + 1))) ++last;
    const TextChar& a = text.CharAt(first);
    const TextChar& b = text.CharAt(last);
    const int64_t extent =
        int64_t{Along(text, b)} + (text.m_bVertical ? b.boxHeight : b.boxWidth) - Along(text, a);
    if (extent > best) {
      best = extent;
      bestFirst = first;
      bestLast = last;
    }
    first = last + 1;
  }
  const POINT end = text.CharAt(bestLast).lineQuad[text.m_bVertical ? 3 : 1];
  const POINT start = text.CharAt(bestFirst).lineQuad[0];
  *pOut = POINT{ClampToInt(int64_t{end.x} - start.x), ClampToInt(int64_t{end.y} - start.y)};
}

void ExpandQuad(POINT* quad) {
  const double cx = static_cast<double>((int64_t{quad[0].x} + quad[2].x) / 2);
  const double cy = static_cast<double>((int64_t{quad[0].y} + quad[2].y) / 2);
  for (int k = 0; k < 4; ++k) {
    const double dx = quad[k].x - cx, dy = quad[k].y - cy;
    const double len = std::sqrt(dx * dx + dy * dy);
    if (len == 0) continue;
    quad[k].x = ClampToInt(int64_t{quad[k].x} + TruncToInt(5 * dx / len));
    quad[k].y = ClampToInt(int64_t{quad[k].y} + TruncToInt(5 * dy / len));
  }
}
