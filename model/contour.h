// Contours: a new path object at a fixed distance outside (outline) or inside (inline) every closed
// subpath of a source path. The vector method offsets the flattened outline with mitred corners,
// removes the loops, refits the curves and unites the pieces; the bitmap method (contour_bitmap.h)
// draws the path with a wide pen and traces it back. A contour whose parameters are kept on it
// (m_bContour, m_contourParams: outward flag, distance, method) can be rebuilt from its source.
#pragma once

#include "platform/base/types.h"

class CDrawView;
class CObjPoly;

// The contour of the source by the method (nonzero: vector method, 0: bitmap method with a pen of
// twice the distance), under the wait cursor; nullptr when nothing is left.
CObjPoly* CreateContour(CObjPoly* pSource, BOOL bOutward, LONG distance, int method, CDrawView* pView);
// Recomputes the contour in place from the source by the method kept on it, under the wait cursor.
void RebuildContour(CObjPoly* pSource, CObjPoly* pContour, CDrawView* pView);

// The vector method: a copy of the source (no document) with the contour's nodes, a red outline, a
// white brush and no fill; nullptr when every subpath was skipped or dropped (open subpaths,
// subpaths of fewer than 4 nodes, shrinking subpaths not larger than twice the distance) or when
// the contour would leave the coordinate range. The source is not changed.
CObjPoly* MakeContour(CObjPoly* pSource, BOOL bOutward, LONG distance);
// The same into the contour object, from the outward flag and distance kept on it; a contour from
// which nothing is left keeps zero subpaths.
void UpdateContour(CObjPoly* pSource, CObjPoly* pContour);

// The precision factor of the vector method: 1 for large objects, more for small ones (a 10 mm
// square of one subpath gives 28); at least 1.
LONG ContourScaleFactor(const CObjPoly* pObj);
