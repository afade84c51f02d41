// Fitting a text into a rectangle by spreading its characters and lines (the character and line
// gaps in percent are derived from the spread), and applying a changed style to a text character
// by character with the following characters moved by the change in advance.
#pragma once

#include "platform/base/types.h"

class CObjText;

// Spreads the characters of every line over the rectangle's extent along the lines and the lines
// over its extent across them, keeping the characters' sizes, and derives the character and line
// gaps from the spread (a text of one line keeps its line gap). With relayout the text is then
// laid out with those gaps, regenerated with the mapper of its document's view and mapped from its
// bounds onto the rectangle.
void FitTextToRect(CObjText* pText, LONG left, LONG top, LONG right, LONG bottom, BOOL relayout);
inline void FitTextToRect(CObjText* pText, const RECT& rect, BOOL relayout) {
  FitTextToRect(pText, rect.left, rect.top, rect.right, rect.bottom, relayout);
}

// One line of the fit: from *pIndex, the line up to the next line feed (*pIndex becomes the index
// after it, the count when none follows), the sum of its advances, the rest of the extent D it
// leaves, and its first character's layout position moved by the alignment's share of the rest.
void PlaceFitLine(const CObjText* pText, LONG extent, int* pIndex, LONG* pAdvances, LONG* pRest, POINT* pOut);
// The advances and the gaps between them of characters first to last, leading and trailing
// spaces and controls left out (0 and 0 for none).
void SumLineAdvances(const CObjText* pText, int first, int last, LONG* pAdvances, LONG* pGaps);

// Applies the style change of character index (old: the text as it was before the change, the
// same text when nothing but positions changed) with one running offset for index 0, 1, 2 ...:
// the character moves by the offset and gets its glyph rebuilt, then the offset grows by its
// change in advance, or at a line feed by the change of the line gap. Nothing at all without an
// active drawing view.
void RegenerateCharGlyph(const CObjText* pOld, CObjText* pText, int index, POINT* pOffset);
