// Rendering a page's objects into a small picture: the preview image a document keeps in its file.
#pragma once

#include "model/draw_obj.h"
#include "platform/base/types.h"

class CImageBitmap;

// Makes the image a 24-bit picture of the page's proportions whose longer side has longerSide
// pixels (the other side rounded) and draws the objects onto it, on white inside a one-pixel
// frame, at 300 pixels per inch. False when the page or the side has no size or the picture cannot
// be made.
bool RenderPageImage(CImageBitmap* image, CDrawObjList* objects, LONG workWidth, LONG workHeight,
                     int longerSide);
