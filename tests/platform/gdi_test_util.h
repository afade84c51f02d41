// Helpers for the drawing-layer tests: a memory context over a colour bitmap, pixel reads and
// comparisons of whole images.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

  // The pixel at device (x, y), whatever the origins and clipping of the context.
  COLORREF At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return CLR_INVALID;
    return Colour(Snapshot(), x, y);
  }
  COLORREF Colour(const std::vector<BYTE>& bits, int x, int y) const {
    const BYTE* p = &bits[(static_cast<size_t>(y) * width + x) * 4];
    return RGB(p[2], p[1], p[0]);
  }

  // All pixels as the bitmap's bytes (B, G, R, unused), row by row.
  std::vector<BYTE> Snapshot() const {
    std::vector<BYTE> v(static_cast<size_t>(width) * height * 4);
    bitmap.GetBitmapBits(static_cast<DWORD>(v.size()), v.data());
    return v;
  }

  // The rows as text: '#' where the pixel has colour c, '.' elsewhere (for readable failures).
  std::string Picture(COLORREF c, int w = -1, int h = -1) const {
    const auto bits = Snapshot();
    std::string s;
    for (int y = 0; y < (h < 0 ? height : h); ++y) {
      for (int x = 0; x < (w < 0 ? width : w); ++x) s += Colour(bits, x, y) == c ? '#' : '.';
      s += '\n';
    }
    return s;
  }

  // The smallest rectangle holding every pixel of colour c (empty when none).
  CRect BoundsOf(COLORREF c) const {
    const auto bits = Snapshot();
    CRect r(width, height, -1, -1);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (Colour(bits, x, y) == c)
          r.left = std::min<LONG>(r.left, x), r.top = std::min<LONG>(r.top, y),
          r.right = std::max<LONG>(r.right, x + 1), r.bottom = std::max<LONG>(r.bottom, y + 1);
    return r.left > r.right ? CRect() : r;
  }

  int Count(COLORREF c) const {
    const auto bits = Snapshot();
    int n = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) n += Colour(bits, x, y) == c;
    return n;
  }
};

// Winding number of polygon around the point.
inline int Winding(const std::vector<POINT>& poly, double px, double py) {
  int w = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const POINT a = poly[i], b = poly[(i + 1) % poly.size()];
    if (a.y <= py) {
      if (b.y > py && (b.x - a.x) * (py - a.y) - (px - a.x) * (b.y - a.y) > 0) ++w;
    } else if (b.y <= py && (b.x - a.x) * (py - a.y) - (px - a.x) * (b.y - a.y) < 0) {
      --w;
    }
  }
  return w;
}

// Distance of the point to the nearest edge of the polygon.
inline double EdgeDistance(const std::vector<POINT>& poly, double px, double py) {
  double best = 1e300;
  for (size_t i = 0; i < poly.size(); ++i) {
    const POINT a = poly[i], b = poly[(i + 1) % poly.size()];
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    best = std::min(best, std::hypot(px - (a.x + t * dx), py - (a.y + t * dy)));
  }
  return best;
}

}  // namespace vel::test
