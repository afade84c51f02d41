// Device-independent bitmaps: the header and colour-table records, and the calls that move pixels
// between them and device-dependent bitmaps. The DIB rows are padded to 4 bytes; a positive height is
// a bottom-up image (the first row in memory is the bottom one), a negative height a top-down one.
#pragma once

#include <cstddef>

#include "platform/gdi/gdi_object.h"

struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

// The DIB formats read here: 1, 4, 8, 16, 24 and 32 bits per pixel, BI_RGB, and BI_BITFIELDS for 16 and
// 32 bits; the colour table holds RGBQUADs (DIB_RGB_COLORS) or WORD indexes into the palette selected
// into the context (DIB_PAL_COLORS). A header that describes anything else, a colour table longer than
// the depth allows, or an image larger than 65536 pixels a side or 1 GiB of rows, is refused (0).
// The caller's buffers must hold what the header describes.

// Bytes a packed DIB needs (header, colour table or colour masks, rows); 0 for a header this layer
// refuses. A reader of DIB bytes from a file checks their count against it before handing them over.
size_t PackedDibSize(const BITMAPINFO* info, UINT usage);

// Reads lines rows of the bitmap starting at row start (counted from the bottom for a bottom-up
// header) into bits as 1, 24 or 32 bits per pixel; the header's width and height must be the
// bitmap's. With null bits only the header is completed (with biBitCount 0: the bitmap's own format).
// Returns the rows copied (or, with null bits, the bitmap's height), 0 on failure.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage);
// Writes lines rows of the DIB (from row start, counted as above) into the bitmap, which must have the
// DIB's width and height. Returns the rows written, 0 on failure.
int SetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info,
              UINT usage);
// Paints the source rectangle of the DIB (its origin at the image's bottom-left corner) into the
// destination rectangle of the context, stretched with the context's stretch mode and combined by rop.
// Returns the number of source rows, 0 on failure.
int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                  int srcWidth, int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage,
                  DWORD rop);
