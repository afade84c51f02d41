// Pages as raster images: the export by the file's extension, the image export with its two
// questions, and the drawing of a page area into any device context.
#pragma once

#include <string>

#include "model/draw_obj.h"
#include "platform/base/types.h"

class CDC;
class CImageBitmap;
class CDrawView;

// Paints pixelRect white and draws the objects over it so that sourceWidth document units fill
// the rectangle's width (the same scale down). With bOrigin the page point (originX, originY)
// lands on the rectangle's top-left corner. The count rectangles of rects (document units), when
// given, are turned into device pixels by the same scale. A source without width counts as one
// unit.
void RenderPageArea(CDC* pDC, const RECT& pixelRect, CDrawObjList* objects, LONG sourceWidth,
                    LONG sourceHeight, int count, RECT* rects, BOOL bOrigin, LONG originX, LONG originY);

// Draws the objects over the whole of a 24-bit picture as the image export does: white, then the
// objects so that sourceWidth units from the page point (originX, originY) fill its width. False
// when a drawing context could not be had for the picture.
bool RenderIntoImage(CImageBitmap* image, CDrawObjList* objects, LONG sourceWidth, LONG originX,
                     LONG originY);

// Exports the view's page to path by its extension (compared without regard to case): HTM and HTML
// are a web page; BMP, JPG, PCX, PNG, PSD, TGA and TIF are images. 1 when the file was written; 0 for no view, another
// extension, a cancelled question or a failure (whose message has been shown).
int ExportFile(const std::string& path, const std::string& extension, CDrawView* pView);

// Asks for the picture's size, depth and range (and for a JPEG its quality), renders it and saves
// it. 1 when the file was written; 0 when the user cancelled or the file could not be written.
int ExportImage(const std::string& path, CDrawView* pView);
