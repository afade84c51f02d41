// Platform-internal: the pixel rules of the drawing layer that Qt does not give exactly.
//
// Polygon interiors hold the pixels whose centres lie inside under the fill rule (a centre on a left
// or top edge is inside, on a right or bottom edge outside), so an axis-aligned polygon from (0, 0)
// to (10, 10) holds the pixels 0..9 both ways. One-pixel lines step along their major axis and leave
// out their end point, so the segments of a polyline meet without touching a pixel twice.
#pragma once

#include <QPolygonF>
#include <QRect>
#include <QRegion>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace vel::gdi {

// Rows beyond this distance from the origin are not scanned (far outside any surface).
constexpr int kScanLimit = 1 << 17;

QRegion PolygonRegion(const std::vector<QPolygonF>& polygons, bool winding);
QRegion PolygonRegion(const QPoint* points, const int* counts, int polyCount, bool winding);

// Calls plot(x, y, i) for the pixels of the segment from (x0, y0) to (x1, y1), without the end point,
// that lie inside bounds; i counts the pixels from the start (for dash styles).
template <class Plot>
void ForEachLinePixel(int x0, int y0, int x1, int y1, const QRect& bounds, Plot&& plot) {
  const int64_t dx = int64_t{x1} - x0, dy = int64_t{y1} - y0;
  const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  if (adx == 0 && ady == 0) return;
  // The minor coordinate at step i is start + floor((2 i d + n) / 2n): the exact line rounded, halves
  // upwards. It is stepped with a remainder, so no step divides.
  struct Minor {
    int64_t q, r, den, inc;
    Minor(int64_t start, int64_t i, int64_t d, int64_t n) : den(2 * n), inc(2 * d) {
      const int64_t num = 2 * i * d + n;
      q = num / den;
      r = num % den;
      if (r < 0) r += den, --q;
      q += start;
    }
    void Step() {
      r += inc;
      if (r >= den)
        r -= den, ++q;
      else if (r < 0)
        r += den, --q;
    }
  };
  const int64_t left = bounds.left(), right = bounds.right(), top = bounds.top(), bottom = bounds.bottom();
  if (adx >= ady) {
    const int64_t sx = dx > 0 ? 1 : -1;
    int64_t lo = 0, hi = adx - 1;
    if (sx > 0)
      lo = std::max(lo, left - x0), hi = std::min(hi, right - x0);
    else
      lo = std::max(lo, x0 - right), hi = std::min(hi, x0 - left);
    if (lo > hi) return;
    Minor y(y0, lo, dy, adx);
    for (int64_t i = lo; i <= hi; ++i, y.Step()) {
      if (y.q < top || y.q > bottom) continue;
      plot(static_cast<int>(x0 + sx * i), static_cast<int>(y.q), static_cast<int>(i));
    }
  } else {
    const int64_t sy = dy > 0 ? 1 : -1;
    int64_t lo = 0, hi = ady - 1;
    if (sy > 0)
      lo = std::max(lo, top - y0), hi = std::min(hi, bottom - y0);
    else
      lo = std::max(lo, y0 - bottom), hi = std::min(hi, y0 - top);
    if (lo > hi) return;
    Minor x(x0, lo, dx, ady);
    for (int64_t i = lo; i <= hi; ++i, x.Step()) {
      if (x.q < left || x.q > right) continue;
      plot(static_cast<int>(x.q), static_cast<int>(y0 + sy * i), static_cast<int>(i));
    }
  }
}

// Fast membership tests on a region's rectangles (which Qt keeps sorted in bands).
class RegionTester {
 public:
  explicit RegionTester(const QRegion& region);
  bool Contains(int x, int y) const;
  bool simple() const { return simple_; }
  const QRect& bounds() const { return bounds_; }

 private:
  std::vector<QRect> rects_;
  QRect bounds_;
  bool simple_ = true;
};

}  // namespace vel::gdi
