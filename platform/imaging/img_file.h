// Image files of the imaging toolkit: load from a file or a memory block, file information, save by
// format code.
//
// The format of a file or block is found from its content (its first bytes), never from its name;
// only formats without a signature (TGA) are recognised by the layout of their header, and a file's
// extension then breaks the tie. Reading and writing go through ImageMagick, except BMP writing and
// WMF, which the toolkit does itself. A file or block that is damaged, truncated or hostile gives a
// failed load (the target handle is left as it was); images above the toolkit's limits (img_bitmap.h)
// are refused before their pixels are decoded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/imaging/img_bitmap.h"

// Format codes.
constexpr int IMG_FILE_UNKNOWN = 0;
constexpr int IMG_FILE_PCX = 1;
constexpr int IMG_FILE_TIFF = 3;
constexpr int IMG_FILE_TGA = 4;
constexpr int IMG_FILE_BMP = 6;
constexpr int IMG_FILE_JPEG = 10;
constexpr int IMG_FILE_WMF = 15;
constexpr int IMG_FILE_PNG = 75;
constexpr int IMG_FILE_PSD = 76;
// A PNG with an alpha channel (8-bit red, green, blue and alpha), the form in which a picture with an
// alpha plane travels in memory.
constexpr int IMG_FILE_PNG_ALPHA = 87;

// Files larger than this are refused without being read.
constexpr int64_t IMG_MAX_FILE_BYTES = int64_t{1} << 30;

// Loads a file or block at its own depth (bitsPerPixel 0) or converted to 1, 4, 8, 24 or 32 bits
// (to palette depths with an optimised palette, without dithering). colorOrder must be
// IMG_ORDER_BGR. The result is top-down; palette formats give palette images of 1, 4 or 8 bits,
// grey images 8 bits with a grey palette, colour images 24 bits, colour images with alpha 32 bits with
// an alpha plane (palette images with transparency keep their depth and get an alpha plane). The
// resolution is the file's (96 dpi when it has none). Files in several pictures give the first one.
// Read: BMP, PNG, JPEG, GIF, TIFF, PSD, PCX, DCX, TGA, PCD, PICT, ICO, CUR and WMF.
int ImgLoadFile(const std::string& path, ImgBitmap* bitmap, int bitsPerPixel = 0,
                int colorOrder = IMG_ORDER_BGR);
int ImgLoadMemory(const uint8_t* data, size_t size, ImgBitmap* bitmap, int bitsPerPixel = 0,
                  int colorOrder = IMG_ORDER_BGR);

struct ImgFileInfo {
  int Width = 0;
  int Height = 0;
  int BitsPerPixel = 0;  // as ImgLoadFile would give it
  int XResolution = IMG_DEFAULT_DPI;
  int YResolution = IMG_DEFAULT_DPI;
  int Format = IMG_FILE_UNKNOWN;  // the format code, for the formats that have one
  std::string FormatName;         // "BMP", "PNG", "JPEG", "GIF", ...
  int64_t SizeOfFile = 0;
};

// Width, height and depth of an image file, read from its header without decoding the pixels.
int ImgGetFileInfo(const std::string& path, ImgFileInfo* info);

// Saves the bitmap (the handle is not changed) in a format: BMP 6, PNG 75 (without alpha), PCX 1,
// TGA 4, JPEG 10 (always 24 bits), PSD 76, TIFF 3, WMF 15 (a placeable metafile holding one
// StretchDIBits record) or 87 (PNG with alpha). bitsPerPixel 0 keeps the bitmap's depth; 1, 4, 8, 24 or
// 32 converts a copy first (1 bit with black and white, 4 and 8 bits with an optimised palette).
// quality is the JPEG factor, 2 (best) to 255 (smallest file), mapped linearly onto ImageMagick's
// quality 100 to 1 (values outside are clamped); other formats ignore it. A file is written to a
// temporary file beside it and takes its place only when complete.
int ImgSaveFile(const std::string& path, const ImgBitmap& bitmap, int format, int bitsPerPixel = 0,
                int quality = 0);
int ImgSaveMemory(std::vector<uint8_t>* data, const ImgBitmap& bitmap, int format, int bitsPerPixel = 0,
                  int quality = 0);

// The ImageMagick quality for a JPEG factor.
int ImgJpegQualityFromFactor(int factor);
