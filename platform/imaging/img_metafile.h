// Windows metafiles that carry a bitmap: the toolkit's WMF format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/imaging/img_bitmap.h"

// Writes a placeable metafile: the 22-byte placeable header (key 0x9AC6CDD7, bounding box 0, 0, width,
// height, units per inch = the bitmap's x resolution, checksum = XOR of its first ten words), the
// metafile header, SetMapMode (anisotropic), SetWindowOrg (0, 0), SetWindowExt (width, height), one
// StretchDIBits record with SRCCOPY carrying the bitmap as a packed DIB, and the end record.
int ImgWriteMetafile(const ImgBitmap& bitmap, std::vector<uint8_t>* wmf);

// Reads the first bitmap that a metafile (placeable or not) carries in a StretchDIBits,
// DibStretchBlt, SetDIBitsToDevice or DibBitBlt record. A metafile with no such record gives
// IMG_ERR_NOT_SUPPORTED (its drawing is not a raster picture); a damaged one IMG_ERR_FILE_DAMAGED.
int ImgReadMetafileBitmap(const uint8_t* data, size_t size, ImgBitmap* bitmap);

// Whether the bytes begin like a metafile.
bool ImgLooksLikeMetafile(const uint8_t* data, size_t size);
