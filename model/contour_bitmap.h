// The contour by the bitmap method: the source path, filled and stroked with a round-joined pen
// twice as wide as the contour distance, is drawn into an off-screen picture and its outline is
// traced back (vectorize.h). An outline is the shape grown by half the pen width, an inline the
// shape eroded by it; the corners of an outline come out rounded.
#pragma once

#include "platform/base/types.h"

class CDC;
class CDrawView;
class CObjPoly;

// The picture size for a work rectangle (the source's position grown by the pen width) of the
// given width and height and a source of nodeCount nodes: 4000 pixels on the long side, reduced to
// about one million pixels in all, and to a quarter or a half for sources of fewer than 100 or 250
// nodes. A zero size when the rectangle has no area.
SIZE ContourBitmapSize(int64_t width, int64_t height, int nodeCount);

// A new path object, or nullptr when nothing was traced (open or empty sources, an inline that
// erodes everything, a picture that cannot be made or reduced to two colours, a work rectangle
// beyond the coordinate range). penWidth is twice the contour distance. The view, when given,
// supplies the device the picture is compatible with.
CObjPoly* MakeContourBitmap(CObjPoly* pSource, BOOL bOutward, LONG penWidth, CDrawView* pView);

// Recomputes the contour's subpaths from the source with the outward flag and distance kept on
// the contour. When nothing is traced the contour's subpaths stay as they were.
void UpdateContourBitmap(CObjPoly* pSource, CObjPoly* pContour, CDrawView* pView);

// Draws the closed path, mapped from the source rectangle (document units) onto the target
// rectangle (pixels), filled black and stroked with a round-joined pen of the pen width (document
// units) in black for an outline or white for an inline, over a white target. An open path draws
// nothing.
void DrawFatPath(CObjPoly* pObj, CDC* pDC, const RECT& target, LONG penWidth, const RECT& source,
                 BOOL bOutward);
