// Helpers shared by the toolkit's source files (not for callers outside platform/imaging).
#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/imaging/img_bitmap.h"

namespace vel::img {

inline bool ValidBits(int bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32; }

// Gives the handle fresh zeroed pixels of that size and depth (palette: the default one, no alpha);
// the handle's resolution and row order are kept. On failure the handle is unchanged. Without zero
// the pixel bytes are left as they come: the caller writes every byte, row padding included.
int AllocatePixels(ImgBitmap* bitmap, int width, int height, int bitsPerPixel, bool zero = true);

// The default palette of a depth (see ImgCreateBitmap).
std::vector<ImgPaletteEntry> DefaultPalette(int bitsPerPixel);

inline int IndexAt(const uint8_t* row, int x, int bits) {
  switch (bits) {
    case 1:
      return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4:
      return (x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4);
    default:
      return row[x];
  }
}

inline void SetIndexAt(uint8_t* row, int x, int bits, int index) {
  switch (bits) {
    case 1: {
      const uint8_t mask = static_cast<uint8_t>(0x80 >> (x & 7));
      row[x >> 3] = static_cast<uint8_t>(index ? (row[x >> 3] | mask) : (row[x >> 3] & ~mask));
      break;
    }
    case 4:
      if (x & 1)
        row[x >> 1] = static_cast<uint8_t>((row[x >> 1] & 0xF0) | (index & 0x0F));
      else
        row[x >> 1] = static_cast<uint8_t>((row[x >> 1] & 0x0F) | ((index & 0x0F) << 4));
      break;
    default:
      row[x] = static_cast<uint8_t>(index);
  }
}

// The colour of a pixel of a stored row, as blue, green, red bytes.
inline void ColorAt(const ImgBitmap& b, const uint8_t* row, int x, uint8_t* bgr) {
  if (b.BitsPerPixel >= 24) {
    const uint8_t* p = row + x * (b.BitsPerPixel / 8);
    bgr[0] = p[0], bgr[1] = p[1], bgr[2] = p[2];
  } else {
    const ImgPaletteEntry& e = b.Palette[IndexAt(row, x, b.BitsPerPixel)];
    bgr[0] = e.blue, bgr[1] = e.green, bgr[2] = e.red;
  }
}

// The palette entry nearest to a colour (squared distance), with a cache for repeated colours.
class PaletteMatcher {
 public:
  explicit PaletteMatcher(const std::vector<ImgPaletteEntry>& palette) : palette_(palette) {}
  int Nearest(uint8_t blue, uint8_t green, uint8_t red);

 private:
  const std::vector<ImgPaletteEntry>& palette_;
  std::unordered_map<uint32_t, uint8_t> cache_;
};
int NearestEntry(const std::vector<ImgPaletteEntry>& palette, uint8_t blue, uint8_t green, uint8_t red);

// Runs fn(begin, end) over [0, count) split into chunks on several threads.
void ParallelFor(int count, const std::function<void(int, int)>& fn, int minChunk = 32);

// Grey level of a colour: 0.299 R + 0.587 G + 0.114 B, rounded (exact for greys).
inline uint8_t Luminance(uint8_t blue, uint8_t green, uint8_t red) {
  return static_cast<uint8_t>((red * 19595 + green * 38470 + blue * 7471 + 32768) >> 16);
}

// A true-colour working copy: rows of width * 3 bytes (blue, green, red), top-down, no padding.
std::vector<uint8_t> ToBgrTopDown(const ImgBitmap& b);
// Writes such pixels back into a bitmap of the same size, keeping its depth (palette images take the
// nearest entry of their palette), row order, alpha and resolution.
void FromBgrTopDown(ImgBitmap* b, const std::vector<uint8_t>& bgr);

// The contributions of source samples to one destination sample when src samples are resampled to
// dst with a tent filter (averaging when shrinking, linear interpolation when enlarging).
struct Taps {
  int first = 0;
  std::vector<int> weights;  // fixed point, sum 1 << 14
};
std::vector<Taps> MakeTaps(int src, int dst);

// Storage row of a top-down row index.
inline int StorageRow(const ImgBitmap& b, int topDownRow) {
  return b.RowOrder == IMG_BOTTOM_UP ? b.Height - 1 - topDownRow : topDownRow;
}

}  // namespace vel::img
