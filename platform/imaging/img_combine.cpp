/*
 * Merges a rectangle of one bitmap into another. After clipping against both pictures, Combine
 * fills a table for all 65,536 pairs of channel values, and the pixel loop only looks results up.
 * True-colour destinations store the result directly, palette ones the nearest entry.
 */
#include "platform/imaging/img_combine.h"

#include <algorithm>
#include <array>

#include "platform/imaging/img_internal.h"

using namespace vel::img;

namespace {

uint8_t Combine(int op, int d, int s) {
  switch (op) {
    case IMG_COMBINE_AND:
      return static_cast<uint8_t>(d & s);
    case IMG_COMBINE_OR:
      return static_cast<uint8_t>(d | s);
    case IMG_COMBINE_XOR:
      return static_cast<uint8_t>(d ^ s);
    case IMG_COMBINE_ADD:
      return static_cast<uint8_t>(std::min(255, d + s));
    case IMG_COMBINE_SUBSRC:
      return static_cast<uint8_t>(std::max(0, d - s));
    case IMG_COMBINE_SUBDST:
      return static_cast<uint8_t>(std::max(0, s - d));
    case IMG_COMBINE_MUL:
      // Adding 127 rounds to nearest: 200 * 150 / 255 is 117.6 and gives 118.
      return static_cast<uint8_t>((d * s + 127) / 255);
    case IMG_COMBINE_DIVSRC:
      // Zero divided by zero gives 0; other quotients are cut down to whole numbers and limited to
      // 255.
      return static_cast<uint8_t>(s == 0 ? (d ? 255 : 0) : std::min(255, d * 255 / s));
    case IMG_COMBINE_DIVDST:
      return static_cast<uint8_t>(d == 0 ? (s ? 255 : 0) : std::min(255, s * 255 / d));
    case IMG_COMBINE_AVG:
      return static_cast<uint8_t>((d + s) / 2);
    case IMG_COMBINE_MIN:
      return static_cast<uint8_t>(std::min(d, s));
    // Reached for IMG_COMBINE_MAX, as the caller refuses modes outside the twelve.
    default:
      return static_cast<uint8_t>(std::max(d, s));
  }
}

}  // namespace

int ImgCombineBitmap(ImgBitmap* dest, int x, int y, int width, int height, const ImgBitmap& src, int srcX,
                     int srcY, int mode) {
  // With one bitmap in both roles, pixels already written could be read back as source.
  if (!dest || dest == &src) return IMG_ERR_INVALID_PARAM;
  if (!dest->Allocated || !src.Allocated) return IMG_ERR_NO_BITMAP;
  if ((mode & ~0x0F00) != 0 || mode > IMG_COMBINE_MAX) return IMG_ERR_INVALID_PARAM;
  // Clip against both pictures, moving the two origins together.
  int64_t x0 = x, y0 = y, sx0 = srcX, sy0 = srcY, w = width, h = height;
  // With x = -3, width 10 and srcX 0, the source starts at 3, the destination at 0, and 7 columns
  // remain. The 64-bit values keep these sums from overflowing.
  if (x0 < 0) sx0 -= x0, w += x0, x0 = 0;
  if (y0 < 0) sy0 -= y0, h += y0, y0 = 0;
  if (sx0 < 0) x0 -= sx0, w += sx0, sx0 = 0;
  if (sy0 < 0) y0 -= sy0, h += sy0, sy0 = 0;
  w = std::min({w, dest->Width - x0, src.Width - sx0});
  h = std::min({h, dest->Height - y0, src.Height - sy0});
  if (w <= 0 || h <= 0) return IMG_ERR_INVALID_PARAM;

  std::array<uint8_t, 256 * 256> table;
  for (int d = 0; d < 256; ++d)
    for (int s = 0; s < 256; ++s) table[d * 256 + s] = Combine(mode, d, s);
  PaletteMatcher matcher(dest->Palette);
  for (int64_t r = 0; r < h; ++r) {
    // Rows are counted from the top in both pictures and translated separately, so differing row
    // orders still line up.
    uint8_t* drow = dest->Row(StorageRow(*dest, static_cast<int>(y0 + r)));
    const uint8_t* srow = src.Row(StorageRow(src, static_cast<int>(sy0 + r)));
    for (int64_t c = 0; c < w; ++c) {
      uint8_t dc[3], sc[3];
      ColorAt(*dest, drow, static_cast<int>(x0 + c), dc);
      ColorAt(src, srow, static_cast<int>(sx0 + c), sc);
      for (int k = 0; k < 3; ++k) dc[k] = table[dc[k] * 256 + sc[k]];
      if (dest->BitsPerPixel >= 24) {
        uint8_t* p = drow + (x0 + c) * (dest->BitsPerPixel / 8);
        p[0] = dc[0], p[1] = dc[1], p[2] = dc[2];
      } else {
        SetIndexAt(drow, static_cast<int>(x0 + c), dest->BitsPerPixel, matcher.Nearest(dc[0], dc[1], dc[2]));
      }
    }
  }
  return IMG_SUCCESS;
}
