// Operations on lists of drawing objects that several commands share: drawing a list (or the part
// of a page below one object) into a device context, and the small rectangle path maker.
#pragma once

#include "model/draw_obj.h"
#include "platform/base/types.h"

class CCoordMapper;
class CDC;
class CImageBitmap;
class CObjPoly;

// Draws the visible, ungrouped objects of the list that meet the rectangle (device units), from the
// bottom up. An object without width or height is given 1000 units of it first.
void DrawObjectList(CDC* pDC, const RECT& rect, CCoordMapper* pMapper, CDrawObjList& objects);
// The same for the objects of the list below pObj (pObj itself when it is the first), with the
// members of pObj's own group among them.
void DrawObjectsUpTo(CDC* pDC, const RECT& rect, CCoordMapper* pMapper, CDrawObjList& objects,
                     CDrawObj* pObj);

// Whether the node lies less than distance from the point in x and in y.
BOOL PointsNear(const PolyNode& node, POINT point, LONG distance);

// A closed rectangle path; with a colour its pen and fill are on and take the colour.
CObjPoly* CreateRectPoly(int left, int top, int right, int bottom, const COLORREF* pColor);

// The pixels the context shows inside rect (logical units) as a 24-bit picture.
BOOL CaptureDCPixels(CDC* pDC, const CRect& rect, CImageBitmap* pOut);
// Lays the part of the picture that falls into part (device units, inside the fill rectangle) over
// the pixels the context shows there and paints the result back. False when nothing was composited.
BOOL CompositePictureInPart(CDC* pDC, const CImageBitmap& picture, const CRect& fillRect, const CRect& part);
