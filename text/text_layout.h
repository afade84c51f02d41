// The line layout of a text object: every character's pen position (relative to the anchor) from
// the characters' sizes and glyph boxes, the writing direction, the alignment and the gaps, with
// soft line breaks in wrap mode.
//
// Horizontal text runs in lines from left to right, stacked downwards; vertical text in columns from
// top to bottom, stacked from right to left. A line feed (soft breaks included) ends a line and opens
// the next: it carries that line's start position and counts as a member of the line it opens.
#pragma once

#include "platform/base/types.h"

class CObjText;

// ---- line metrics: each scans from character i back to the line feed that opens its line
// (inclusive) and forward up to the next line feed (exclusive).
LONG GetLineMaxHeight(const CObjText& text, int i);
LONG GetLineMaxBaseline(const CObjText& text, int i);
// The largest width of the line: the column width in vertical writing.
LONG GetColumnMaxWidth(const CObjText& text, int i);
// The largest width (vertical) or height (horizontal) of the line.
LONG GetLineThickness(const CObjText& text, int i);
// The width (vertical) or height (horizontal) of character i alone.
LONG GetCharThickness(const CObjText& text, int i);
// The largest width and the largest height over all characters; (0, 0) for an empty text.
SIZE GetMaxCharSize(const CObjText& text);

// ---- placing
// The layout: by the wrap flag and the alignment (3 justifies).
void LayoutTextLines(CObjText& text);
void LayoutPlain(CObjText& text);
void LayoutJustified(CObjText& text);
void LayoutWrapped(CObjText& text);
void LayoutWrappedJustified(CObjText& text);
// The advance along the line and the gap after character i. Control codes other than the line
// feed leave both outputs as they were.
void GetCharAdvance(const CObjText& text, int i, LONG* pAdvance, LONG* pGap);
// The pen position of character i from the already placed character i - 1.
void GetCharPosition(const CObjText& text, int i, POINT* pOut);
// The extent of the line that holds character i (0 for an empty line).
void GetLineExtentAt(const CObjText& text, int i, LONG* pExtent);
// The extent of the longest line.
void GetLineExtent(const CObjText& text, LONG* pExtent);
// In wrap mode: a soft break before the first character that passes the frame; 1 when one was
// inserted. The first character of a line is never broken off, however wide it is.
int BreakOverflowingLine(CObjText& text);

// ---- for the text tool's repaint areas
// From the line of character i to the end, the longest line's span from its first character's line
// cell corner 0 to its last character's corner 1 (horizontal) or 3 (vertical).
void GetLongestLineSpan(const CObjText& text, int i, POINT* pOut);
// Moves every corner 5 units away from the quad's centre (a corner on the centre stays).
void ExpandQuad(POINT* quad);
