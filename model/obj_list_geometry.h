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

// A closed rectangle path; with a colour its pen and fill are on and take the colour.
CObjPoly* CreateRectPoly(int left, int top, int right, int bottom, const COLORREF* pColor);

// The pixels the context shows inside rect (logical units) as a 24-bit picture.
BOOL CaptureDCPixels(CDC* pDC, const CRect& rect, CImageBitmap* pOut);
// Lays the part of the picture that falls into part (device units, inside the fill rectangle) over
// the pixels the context shows there and paints the result back. False when nothing was composited.
BOOL CompositePictureInPart(CDC* pDC, const CImageBitmap& picture, const CRect& fillRect, const CRect& part);
// Lays the whole picture with its alpha over the background (resized to it) and paints the result
// into the fill rectangle (device units). False when nothing was composited.
BOOL CompositeWholePicture(CDC* pDC, const CImageBitmap& picture, const CRect& fillRect,
                           CImageBitmap* pBackground);
// On the screen: the picture laid over the pixels the context shows in the fill rectangle, only in
// its part inside the visible rectangle when one of some size is given.
BOOL CompositePictureOnScreen(CDC* pDC, const CImageBitmap& picture, const CRect& fillRect,
                              const CRect* pVisible);
// For a printer: the objects of pObj's page below it, rendered over the document rectangle into a
// picture of the picture's own size (white where nothing lies below, and under the page's bottom
// object), the picture laid over them with its alpha, and the result printed into fillRect (device
// units) within the mapper's sheet. False when nothing was printed.
BOOL PrintPictureOverObjectsBelow(CDC* pDC, const CImageBitmap& picture, CDrawObj* pObj, const CRect& docRect,
                                  const CRect& fillRect, CCoordMapper* pMapper);
