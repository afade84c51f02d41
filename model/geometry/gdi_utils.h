// Small drawing routines shared by the tools, the text object and the picture fill. Each leaves the
// device context as it found it.
#pragma once

#include <string>

#include "platform/base/types.h"

class CDC;
class CBitmap;

// The XOR rubber band of a rectangle: a dotted blue outline drawn with R2_NOTXORPEN, so drawing it
// again at the same place restores the pixels.
void DrawRubberRect(CDC* pDC, const RECT& rect);
// The same rubber band for a closed polygon.
void DrawRubberPolygon(CDC* pDC, const POINT* points, int count);
// Fills and outlines rect as a four-point polygon with the selected pen and brush.
BOOL DrawRectPolygon(CDC* pDC, const RECT& rect);
// Text at (x, y) in colour over a transparent background.
BOOL TextOutTransparent(CDC* pDC, int x, int y, const std::string& text, COLORREF colour);
// Copies bitmap to (x, y) at its own size, leaving the pixels of the key colour transparent.
void DrawTransparentBitmap(int x, int y, CDC* pDC, CBitmap* bitmap, COLORREF key);
