// Platform-internal: smoothed (antialiased) filling and one-pixel lines on 32-bit images, for solid
// colours drawn with R2_COPYPEN on unscaled images: the way smoothed contexts draw most of what the
// program paints. The coverage of a pixel is the part of its area inside the shape.
#pragma once

#include <QPoint>
#include <QRect>
#include <cstdint>
#include <vector>

#include "platform/gdi/scan_convert.h"

namespace vel::gdi {

// Blends colour (0xFFRRGGBB) over dst with coverage 0..256.
inline uint32_t BlendOver(uint32_t dst, uint32_t colour, uint32_t cover) {
  if (cover >= 256) return colour;
  const uint32_t inv = 256 - cover;
  const uint32_t rb = (((colour & 0xFF00FF) * cover + (dst & 0xFF00FF) * inv) >> 8) & 0xFF00FF;
  const uint32_t g = (((colour & 0x00FF00) * cover + (dst & 0x00FF00) * inv) >> 8) & 0x00FF00;
  return 0xFF000000u | rb | g;
}

// Accumulates the signed area each polygon edge leaves in the cells it crosses; a running sum along a
// row then gives each pixel's winding coverage.
class CoverageRasterizer {
 public:
  // Starts a shape whose pixels lie in area (surface pixels).
  void Begin(const QRect& area);
  void AddEdge(double x0, double y0, double x1, double y1);
  void AddPolygon(const QPoint* points, int count);
  // Blends colour into the image rows over the area, inside clip.
  void Paint(uint32_t* bits, int stride, uint32_t colour, bool winding, const RegionTester& clip);
  const QRect& area() const { return area_; }

 private:
  // Adds the area an edge leaves on row r between x = u and v (area coordinates, inside the area),
  // d its signed height on the row.
  void Cover(int r, double u, double v, double d);
  QRect area_;
  int width_ = 0;  // cells per row: the area's width and one spare
  std::vector<float> cells_;
  // Per row, the first and last cell an edge touched (first > last when none): cells outside them
  // hold zero, so Paint need not read them.
  std::vector<int> rowFirst_, rowLast_;
  bool clean_ = true;
};

// Calls plot(x, y, cover 0..256, i) for the pixels of the line from a to b (integer pixel centres,
// end excluded) drawn one pixel wide and smoothed: two pixels across the line at each step of the
// major axis, weighted by their distance to it. i counts the steps from the start (for dash styles).
template <class Plot>
void ForEachSmoothLinePixel(QPoint a, QPoint b, Plot&& plot) {
  const int dx = b.x() - a.x(), dy = b.y() - a.y();
  const int adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  if (adx == 0 && ady == 0) return;
  if (adx >= ady) {
    const int sx = dx > 0 ? 1 : -1;
    const double slope = double(dy) / adx;
    for (int i = 0; i < adx; ++i) {
      const double y = a.y() + slope * i;
      const double fl = y < 0 ? double(int64_t(y) - (double(int64_t(y)) != y)) : double(int64_t(y));
      const uint32_t f = static_cast<uint32_t>((y - fl) * 256 + 0.5);
      const int x = a.x() + sx * i, yi = static_cast<int>(fl);
      if (f < 256) plot(x, yi, 256 - f, i);
      if (f > 0) plot(x, yi + 1, f, i);
    }
  } else {
    const int sy = dy > 0 ? 1 : -1;
    const double slope = double(dx) / ady;
    for (int i = 0; i < ady; ++i) {
      const double x = a.x() + slope * i;
      const double fl = x < 0 ? double(int64_t(x) - (double(int64_t(x)) != x)) : double(int64_t(x));
      const uint32_t f = static_cast<uint32_t>((x - fl) * 256 + 0.5);
      const int y = a.y() + sy * i, xi = static_cast<int>(fl);
      if (f < 256) plot(xi, y, 256 - f, i);
      if (f > 0) plot(xi + 1, y, f, i);
    }
  }
}

}  // namespace vel::gdi
