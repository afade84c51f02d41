// The imaging toolkit's bitmap handle and its kernel operations: creation, copies, pixel, palette and
// row access, row order, the alpha plane, flips and trims.
//
// Every call returns IMG_SUCCESS (1) or one of the negative codes below; a failed call leaves its
// target handle as it was (a handle that held no pixels stays empty).
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/base/types.h"

// ---- results -------------------------------------------------------------------------------------
constexpr int IMG_SUCCESS = 1;
constexpr int IMG_ERR_FAILURE = -1;            // the operation could not be done
constexpr int IMG_ERR_NO_MEMORY = -2;          // the pixels could not be allocated
constexpr int IMG_ERR_INVALID_PARAM = -3;      // an argument is out of range (size, angle, rectangle, flag)
constexpr int IMG_ERR_NO_BITMAP = -4;          // the handle holds no pixels
constexpr int IMG_ERR_BAD_BITS = -5;           // bits per pixel other than 1, 4, 8, 24 or 32
constexpr int IMG_ERR_FILE_OPEN = -6;          // the file does not exist or cannot be read
constexpr int IMG_ERR_FILE_FORMAT = -7;        // the content is no image format the toolkit reads
constexpr int IMG_ERR_FILE_DAMAGED = -8;       // the decoder found the content damaged or truncated
constexpr int IMG_ERR_TOO_LARGE = -9;          // the image is larger than the toolkit's limits
constexpr int IMG_ERR_FILE_WRITE = -10;        // the file could not be written
constexpr int IMG_ERR_FORMAT_NOT_SAVED = -11;  // the format code is not one the toolkit writes
constexpr int IMG_ERR_NO_DEVICE = -12;         // no scanner is available (or the chosen one is gone)
constexpr int IMG_ERR_SCAN = -13;              // the scanner failed or the scan was cancelled
constexpr int IMG_ERR_NOT_LOCKED = -14;        // row access without ImgAccessBitmap
constexpr int IMG_ERR_NOT_SUPPORTED = -15;     // the format or operation is not available here

// ---- limits --------------------------------------------------------------------------------------
// The largest image the toolkit holds: 16,384 pixels on a side and 128 megapixels, the limits of
// ImageMagick's policy on Debian. Loading a larger image fails with IMG_ERR_TOO_LARGE before any pixel
// is decoded; operations whose result would be larger (rotation, shear, resize) fail the same way.
constexpr int IMG_MAX_SIDE = 16384;
constexpr int64_t IMG_MAX_PIXELS = int64_t{128} * 1024 * 1024;

// Row order of the pixel storage: row 0 is the top row (top-down) or the bottom row (bottom-up).
// Every row or y coordinate that a toolkit call takes counts storage rows.
constexpr int IMG_TOP_DOWN = 0;
constexpr int IMG_BOTTOM_UP = 2;

// The only colour order: blue, green, red in memory.
constexpr int IMG_ORDER_BGR = 1;

constexpr int IMG_DEFAULT_DPI = 96;

// One palette entry, 4 bytes: blue, green, red, 0.
struct ImgPaletteEntry {
  BYTE blue = 0;
  BYTE green = 0;
  BYTE red = 0;
  BYTE reserved = 0;
  friend bool operator==(const ImgPaletteEntry&, const ImgPaletteEntry&) = default;
};
static_assert(sizeof(ImgPaletteEntry) == 4);

// An allocator that leaves new elements uninitialised unless a value is given, so that pixel buffers
// about to be overwritten completely are not cleared first.
template <class T>
struct ImgNoInitAllocator : std::allocator<T> {
  using value_type = T;
  template <class U>
  struct rebind {
    using other = ImgNoInitAllocator<U>;
  };
  ImgNoInitAllocator() = default;
  template <class U>
  ImgNoInitAllocator(const ImgNoInitAllocator<U>&) noexcept {}
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};
using ImgPixelBuffer = std::vector<uint8_t, ImgNoInitAllocator<uint8_t>>;

// A bitmap handle. An initialised handle without pixels reads as 1 x 1 x 1.
//
// Pixels: rows of BytesPerLine bytes (a multiple of 4), in RowOrder; 1 and 4 bits per pixel pack the
// leftmost pixel into the highest bits; 8 bits hold palette indexes; 24 bits hold blue, green, red;
// 32 bits blue, green, red and an unused 0 byte. Images of 1 to 8 bits carry a palette of exactly
// 2^bits entries. The optional alpha plane holds one byte per pixel (255 opaque), Width bytes a row, in
// the same row order as the pixels.
struct ImgBitmap {
  int Width = 1;
  int Height = 1;
  int BitsPerPixel = 1;
  int BytesPerLine = 4;
  int RowOrder = IMG_TOP_DOWN;
  int ColorOrder = IMG_ORDER_BGR;
  int XResolution = IMG_DEFAULT_DPI;
  int YResolution = IMG_DEFAULT_DPI;
  bool Allocated = false;
  int LockCount = 0;
  std::vector<ImgPaletteEntry> Palette;
  ImgPixelBuffer Bits;
  std::vector<uint8_t> Alpha;

  ImgBitmap() = default;
  ImgBitmap(const ImgBitmap&) = delete;  // copies go through ImgCopyBitmap
  ImgBitmap& operator=(const ImgBitmap&) = delete;
  ImgBitmap(ImgBitmap&&) noexcept = default;
  ImgBitmap& operator=(ImgBitmap&&) noexcept = default;

  bool HasAlpha() const { return !Alpha.empty(); }
  uint8_t* Row(int row) { return Bits.data() + static_cast<size_t>(row) * BytesPerLine; }
  const uint8_t* Row(int row) const { return Bits.data() + static_cast<size_t>(row) * BytesPerLine; }
};

// Bytes of one stored row for a width and depth (padded to 4 bytes), and the bytes that hold pixels.
int ImgBytesPerLine(int width, int bitsPerPixel);
int ImgRowBytes(int width, int bitsPerPixel);
// Whether a size lies within the toolkit's limits.
bool ImgSizeAllowed(int64_t width, int64_t height);

// Initialises (or frees) a handle: no pixels, 1 x 1 x 1.
int ImgInitBitmap(ImgBitmap* bitmap);
int ImgFreeBitmap(ImgBitmap* bitmap);

// A blank bitmap: all pixel bytes 0 (black for 24 and 32 bits, palette entry 0 otherwise), no alpha.
// The palettes: 1 bit black and white; 4 bits the 16 standard colours; 8 bits the 6 x 6 x 6 colour
// cube followed by 40 greys. colorOrder must be IMG_ORDER_BGR.
int ImgCreateBitmap(ImgBitmap* bitmap, int width, int height, int bitsPerPixel,
                    int colorOrder = IMG_ORDER_BGR);

// Sets every pixel to the colour (the nearest palette entry for palette images); alpha is kept.
int ImgFillBitmap(ImgBitmap* bitmap, COLORREF color);

// Exact copies. The rectangle is clipped to the source; an empty result is IMG_ERR_INVALID_PARAM.
int ImgCopyBitmap(ImgBitmap* dest, const ImgBitmap& src);
int ImgCopyBitmapRect(ImgBitmap* dest, const ImgBitmap& src, int x, int y, int width, int height);
// Keeps the rectangle (clipped as above) of the bitmap.
int ImgTrimBitmap(ImgBitmap* bitmap, int x, int y, int width, int height);

// Upside down (rows reversed) and left to right.
int ImgFlipBitmap(ImgBitmap* bitmap);
int ImgMirrorBitmap(ImgBitmap* bitmap);

// Changes the storage to the given row order without changing the picture.
int ImgChangeRowOrder(ImgBitmap* bitmap, int rowOrder);

// Pixels as 0x00BBGGRR colours. Setting a pixel of a palette image stores the nearest palette entry.
// A row or column outside the bitmap gives IMG_ERR_INVALID_PARAM (and colour 0).
int ImgGetPixelColor(const ImgBitmap& bitmap, int row, int column, COLORREF* color);
int ImgSetPixelColor(ImgBitmap* bitmap, int row, int column, COLORREF color);

// Palette entries of 1- to 8-bit images. Get copies min(count, entries) entries from index 0 and
// reports that number through copied when given; put writes count entries from start.
int ImgGetPalette(const ImgBitmap& bitmap, ImgPaletteEntry* entries, int count, int* copied = nullptr);
int ImgPutPalette(ImgBitmap* bitmap, int start, int count, const ImgPaletteEntry* entries);

// Raw row access between lock and unlock. A row is ImgRowBytes bytes; get and put copy at most that
// many (bytes below it copies a prefix).
int ImgAccessBitmap(ImgBitmap* bitmap);
int ImgReleaseBitmap(ImgBitmap* bitmap);
int ImgGetBitmapRow(const ImgBitmap& bitmap, uint8_t* buffer, int row, int bytes);
int ImgPutBitmapRow(ImgBitmap* bitmap, const uint8_t* buffer, int row, int bytes);

// The alpha plane as an 8-bit grey image of the bitmap's size (index = alpha value, palette entry i the
// grey i); a bitmap without an alpha plane gives an image of 255 everywhere.
int ImgGetAlpha(const ImgBitmap& bitmap, ImgBitmap* alpha);
// Sets the alpha plane from an image of the same size: each pixel's grey level (for colours the
// luminance 0.299 R + 0.587 G + 0.114 B) becomes the alpha value.
int ImgSetAlpha(ImgBitmap* bitmap, const ImgBitmap& alpha);
// Drops the alpha plane.
int ImgClearAlpha(ImgBitmap* bitmap);

// Inverts every colour (for palette images the palette entries).
int ImgInvertBitmap(ImgBitmap* bitmap);
