// The imaging toolkit and device contexts: painting pictures, capturing a context's pixels, drawing
// into a picture through a device context, device-dependent bitmaps and palettes.
//
// Rectangles on a device context are in its logical units (right and bottom edges excluded), as for
// every CDC call; rectangles of a picture are in its pixels, rows counted as the toolkit counts them
// (storage rows: for a bottom-up bitmap row 0 is the bottom one). Pictures are always painted the
// right way up.
#pragma once

#include "platform/base/types.h"
#include "platform/gdi/gdi_object.h"
#include "platform/imaging/img_bitmap.h"

class CDC;

// Paints the source rectangle of the bitmap (null: the whole bitmap) stretched into dest, combined
// with the context's pixels by the ternary raster code (SRCCOPY and the others), limited to clip (null:
// no limit besides the context's own clipping). A dest of negative width or height mirrors. With the
// display mode's IMG_DISPLAY_RESAMPLE bit the picture is resampled smoothly, otherwise each
// destination pixel takes the nearest source pixel. Works on memory, image, preview and printer
// contexts.
int ImgPaintDC(CDC* dc, const ImgBitmap& bitmap, const RECT* source, const RECT* dest, const RECT* clip,
               DWORD rop);

// Paints the whole bitmap stretched into dest (nearest pixels) leaving every pixel whose colour is
// exactly key untouched; the others are copied. clip as for ImgPaintDC.
int ImgPaintTransparentDC(CDC* dc, const ImgBitmap& bitmap, const RECT* dest, const RECT* clip, COLORREF key);

// Captures the context's pixels inside rect into a new 24-bit top-down bitmap of the rectangle's size;
// parts of the rectangle outside the context's surface come out white. Printer contexts have no pixels
// to read (IMG_ERR_NOT_SUPPORTED).
int ImgCaptureDC(ImgBitmap* bitmap, CDC* dc, const RECT* rect);

// A device context that draws into the bitmap (drawing into the picture as it is seen, whatever its
// row order). The drawing reaches the bitmap when the context is deleted with ImgDeleteBitmapDC, which
// the caller must do before the bitmap is used, copied, saved or freed; palette bitmaps then store the
// nearest entry of their palette. The context draws without smoothing unless its creator turns it on.
int ImgCreateBitmapDC(ImgBitmap* bitmap, CDC** dc);
// The same for a part of the picture (pixels as seen, right and bottom edges excluded), clipped to
// the picture: the context's logical units are still the picture's pixels, nothing is drawn outside
// the part, and only the part is read and written back, so a small change to a large picture costs
// only the pixels it touches. A part that leaves no pixel is refused (IMG_ERR_INVALID_PARAM).
int ImgCreateBitmapPartDC(ImgBitmap* bitmap, const RECT* part, CDC** dc);
int ImgDeleteBitmapDC(CDC* dc);

// A device-dependent bitmap of the picture (32 bits, or 1 bit for a black-and-white palette image when
// dc is a monochrome memory context). The caller owns the handle and frees it with DeleteObject.
int ImgConvertToDDB(const ImgBitmap& bitmap, CDC* dc, HBITMAP* ddb);
// A picture of a device-dependent bitmap: 24 bits, or 1 bit for a monochrome bitmap. The palette is
// not needed (every bitmap here is true colour) and may be null.
int ImgConvertFromDDB(ImgBitmap* bitmap, CDC* dc, HBITMAP ddb, HPALETTE palette);

// A palette for showing the picture on the context: the picture's own palette for 1 to 8 bits, the
// 6 x 6 x 6 colour cube with 40 greys for true colour. The caller owns the handle (DeleteObject).
int ImgCreatePaintPalette(CDC* dc, const ImgBitmap& bitmap, HPALETTE* palette);
