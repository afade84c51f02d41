// Small pictures and pixel comparisons for the imaging toolkit's tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/imaging/img_bitmap.h"

namespace vel::test {

// A w x h picture of the given depth whose colour changes with x and y (for palette depths the
// colours of the default palette, chosen by position).
inline ImgBitmap MakePattern(int w, int h, int bits = 24) {
  ImgBitmap b;
  EXPECT_EQ(ImgCreateBitmap(&b, w, h, bits), IMG_SUCCESS);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      COLORREF c;
      if (bits >= 24) {
        c = RGB(static_cast<BYTE>(x * 255 / std::max(1, w - 1)),
                static_cast<BYTE>(y * 255 / std::max(1, h - 1)), static_cast<BYTE>((x * 7 + y * 13) & 0xFF));
      } else {
        const ImgPaletteEntry& e = b.Palette[(x + 3 * y) % b.Palette.size()];
        c = RGB(e.red, e.green, e.blue);
      }
      ImgSetPixelColor(&b, y, x, c);
    }
  return b;
}

inline COLORREF PixelAt(const ImgBitmap& b, int row, int column) {
  COLORREF c = 0xFFFFFFFF;
  EXPECT_EQ(ImgGetPixelColor(b, row, column, &c), IMG_SUCCESS) << "row " << row << " column " << column;
  return c;
}

// The first pixel (top-down coordinates) whose colour differs, or an empty string when all agree.
inline std::string FirstDifference(const ImgBitmap& a, const ImgBitmap& b) {
  if (a.Width != b.Width || a.Height != b.Height)
    return "size " + std::to_string(a.Width) + "x" + std::to_string(a.Height) + " vs " +
           std::to_string(b.Width) + "x" + std::to_string(b.Height);
  for (int y = 0; y < a.Height; ++y)
    for (int x = 0; x < a.Width; ++x) {
      const int ra = a.RowOrder == IMG_BOTTOM_UP ? a.Height - 1 - y : y;
      const int rb = b.RowOrder == IMG_BOTTOM_UP ? b.Height - 1 - y : y;
      COLORREF ca = 0, cb = 0;
      ImgGetPixelColor(a, ra, x, &ca);
      ImgGetPixelColor(b, rb, x, &cb);
      if (ca != cb) return "pixel " + std::to_string(x) + "," + std::to_string(y);
    }
  return {};
}

inline int ChannelDistance(COLORREF a, COLORREF b) {
  return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                   std::abs(GetBValue(a) - GetBValue(b))});
}

}  // namespace vel::test
