// Vectorizing pictures: the outlines of a two-colour picture's shapes, traced (raster_trace.h) and
// combined into one path object; for pictures of more colours, one traced path per colour the user
// picks, outlined in that colour.
#pragma once

#include <cstdint>
#include <vector>

#include "model/draw_obj.h"
#include "platform/base/types.h"

class CDrawView;
class CImageBitmap;
class CObjPoly;

// A new path object holding all traced outlines of the picture as subpaths, or nullptr (no
// picture, nothing traced, or a picture that cannot be traced, which is said in a message box).
// Without a view the result is in picture pixels with y running down; with one, a picture pixel
// becomes a client pixel at the view's zoom, measured from 0.
CObjPoly* VectorizeBitmap(CImageBitmap* pPicture, CDrawView* pView, int quality, BOOL smooth);

// Replaces the object's subpaths by the traced outlines when any are found; returns TRUE when it
// did. Tiny subpaths of the object are dropped either way.
BOOL VectorizeBitmapInto(CObjPoly* pObj, CImageBitmap* pPicture, CDrawView* pView, int quality, BOOL smooth);

// Appends the traced path objects of the picture to the list: a two-colour picture directly,
// others one per colour ticked in the colour dialog.
void VectorizeColorImage(CDrawObjList& list, CImageBitmap* pPicture, CDrawView* pView, int quality,
                         BOOL smooth);

// The tracing after the dialog: for every colour whose flag is 1, in order, a copy of the picture
// (of 4 or 8 bits per pixel) with that colour isolated is traced, and the result, outlined in the
// colour (green when it is closer than 20 to white), is appended to the list.
void VectorizeChosenColours(CDrawObjList& list, const CImageBitmap& picture,
                            const std::vector<uint32_t>& colours, const std::vector<DWORD>& chosen,
                            CDrawView* pView, int quality, BOOL smooth);

// trunc(sqrt(d0^2 + d1^2 + d2^2)) of the differences of the first three bytes of two 4-byte colours.
int EuclideanColourDistance(uint32_t a, uint32_t b);
