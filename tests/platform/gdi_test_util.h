// Helpers for the drawing-layer tests: a memory context over a colour bitmap, pixel reads and
// comparisons of whole images.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/dc.h"

namespace vel::test {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A memory context with a width x height colour bitmap selected, filled with a colour.
struct MemCanvas {
  CDC dc;
  CBitmap bitmap;
  CBitmap* old = nullptr;
  int width, height;

  MemCanvas(int w, int h, COLORREF fill = kWhite) : width(w), height(h) {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateBitmap(w, h, 1, 32, nullptr);
    old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, w, h, fill);
    dc.SetBkColor(kWhite);
  }
  ~MemCanvas() {
    if (old) dc.SelectObject(old);
  }

  COLORREF At(int x, int y) const { return dc.GetPixel(x, y); }

  // All pixels as the bitmap's bytes (B, G, R, unused), row by row.
  std::vector<BYTE> Snapshot() const {
    std::vector<BYTE> v(static_cast<size_t>(width) * height * 4);
    bitmap.GetBitmapBits(static_cast<DWORD>(v.size()), v.data());
    return v;
  }

  // The rows as text: '#' where the pixel has colour c, '.' elsewhere (for readable failures).
  std::string Picture(COLORREF c, int w = -1, int h = -1) const {
    std::string s;
    for (int y = 0; y < (h < 0 ? height : h); ++y) {
      for (int x = 0; x < (w < 0 ? width : w); ++x) s += At(x, y) == c ? '#' : '.';
      s += '\n';
    }
    return s;
  }

  // The smallest rectangle holding every pixel of colour c (empty when none).
  CRect BoundsOf(COLORREF c) const {
    CRect r(width, height, -1, -1);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (At(x, y) == c)
          r.left = std::min<LONG>(r.left, x), r.top = std::min<LONG>(r.top, y),
          r.right = std::max<LONG>(r.right, x + 1), r.bottom = std::max<LONG>(r.bottom, y + 1);
    return r.left > r.right ? CRect() : r;
  }

  int Count(COLORREF c) const {
    int n = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) n += At(x, y) == c;
    return n;
  }
};

}  // namespace vel::test
