// Packed device-independent bitmaps: the Windows in-memory layout of a BITMAPINFOHEADER, the colour
// table and the pixel rows, as the clipboard, metafiles and BMP files carry it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/imaging/img_bitmap.h"

constexpr int IMG_DIB_HEADER_SIZE = 40;

// Writes a packed DIB: the 40-byte header (width, positive height, 1 plane, the bitmap's depth, no
// compression, the image size, the resolution in pixels per metre, 2^bits colours used for palette
// images), 2^bits palette entries of 4 bytes (blue, green, red, 0) for 1 to 8 bits, then the rows
// bottom row first, each padded to a multiple of 4 bytes. 32-bit pixels carry 0 in their fourth byte.
// The alpha plane is not written.
int ImgToPackedDIB(const ImgBitmap& bitmap, std::vector<uint8_t>* dib);

// Reads a packed DIB of size bytes: a 12-byte core header or a header of 40 bytes or more (the fields
// of the longer versions are ignored); 1, 4, 8, 16, 24 or 32 bits per pixel without compression, or
// 16 and 32 bits with bit-field masks (16-bit pixels become 24-bit). A positive height gives a
// bottom-up bitmap, a negative one a top-down bitmap. Every size is checked against the bytes given:
// a short or inconsistent block gives IMG_ERR_FILE_DAMAGED, a compressed one IMG_ERR_NOT_SUPPORTED.
int ImgFromPackedDIB(ImgBitmap* bitmap, const uint8_t* dib, size_t size);
