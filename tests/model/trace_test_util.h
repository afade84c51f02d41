// Helpers of the tracing and contour tests: one-bit pictures built or drawn by the test, packed
// into the tracer's block, and oracles of their own: the even-odd fill of traced outlines compared
// with the picture's pixels, and the distance of an outline from a source outline.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "model/geometry/poly_node.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi_const.h"

namespace vel::test {

// A picture of black (colour 0) and white pixels, rows top-down.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> black;  // 1 for a black pixel
  Picture() = default;
  Picture(int w, int h) : width(w), height(h), black(static_cast<size_t>(w) * h, 0) {}
  bool At(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && black[static_cast<size_t>(y) * width + x];
  }
  void Set(int x, int y, bool b = true) {
    if (x >= 0 && y >= 0 && x < width && y < height) black[static_cast<size_t>(y) * width + x] = b;
  }
  void Fill(const std::function<bool(int, int)>& inside) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (inside(x, y)) Set(x, y);
  }
  int64_t BlackCount() const {
    int64_t n = 0;
    for (uint8_t b : black) n += b;
    return n;
  }
};

// The tracer's block: header, two palette entries (black, white), rows bottom first; a black
// pixel has bit 0.
inline std::vector<uint8_t> ToDib(const Picture& p, int bitCount = 1) {
  const size_t stride = ((static_cast<size_t>(p.width) + 31) / 32) * 4;
  std::vector<uint8_t> dib(48 + stride * p.height, 0xFF);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) dib[at + k] = static_cast<uint8_t>(v >> (8 * k));
  };
  std::fill(dib.begin(), dib.begin() + 48, 0);
  put32(0, 40);
  put32(4, static_cast<uint32_t>(p.width));
  put32(8, static_cast<uint32_t>(p.height));
  dib[12] = 1;
  dib[14] = static_cast<uint8_t>(bitCount);
  dib[44] = dib[45] = dib[46] = 0xFF;  // entry 1 white
  for (int r = 0; r < p.height; ++r) {
    uint8_t* row = dib.data() + 48 + static_cast<size_t>(r) * stride;
    const int y = p.height - 1 - r;
    for (int x = 0; x < p.width; ++x)
      if (p.At(x, y)) row[x >> 3] &= static_cast<uint8_t>(~(0x80 >> (x & 7)));
  }
  return dib;
}

// A memory context over a white 32-bit picture that the test draws on, read back as a picture
// (every pixel that is not white is black).
struct DrawnPicture {
  CDC dc;
  CBitmap bitmap;
  CBitmap* old = nullptr;
  int width, height;
  DrawnPicture(int w, int h) : width(w), height(h) {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateBitmap(w, h, 1, 32, nullptr);
    old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, w, h, RGB(255, 255, 255));
  }
  ~DrawnPicture() { dc.SelectObject(old); }
  Picture Read() const {
    Picture p(width, height);
    std::vector<uint8_t> bits(static_cast<size_t>(width) * height * 4);
    bitmap.GetBitmapBits(static_cast<DWORD>(bits.size()), bits.data());
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const uint8_t* px = &bits[(static_cast<size_t>(y) * width + x) * 4];
        if ((px[0] & px[1] & px[2]) != 0xFF) p.Set(x, y);
      }
    return p;
  }
};

// ---- outlines as polylines --------------------------------------------------------------------

struct DPt {
  double x, y;
};
using Polyline = std::vector<DPt>;

// Every subpath flattened finely (cubics at 24 points).
inline std::vector<Polyline> Flatten(const std::vector<std::vector<PolyNode>>& subpaths) {
  std::vector<Polyline> out;
  for (const auto& s : subpaths) {
    Polyline poly;
    for (size_t i = 0; i < s.size();) {
      if (NodeType(s[i]) == NODE_BEZIER1 && i >= 1 && i + 2 < s.size()) {
        const DPt c[4] = {poly.back(),
                          {double(s[i].x), double(s[i].y)},
                          {double(s[i + 1].x), double(s[i + 1].y)},
                          {double(s[i + 2].x), double(s[i + 2].y)}};
        for (int k = 1; k <= 24; ++k) {
          const double t = k / 24.0, u = 1 - t;
          const double b[4] = {u * u * u, 3 * t * u * u, 3 * t * t * u, t * t * t};
          DPt p{0, 0};
          for (int j = 0; j < 4; ++j) p.x += b[j] * c[j].x, p.y += b[j] * c[j].y;
          poly.push_back(p);
        }
        i += 3;
      } else {
        poly.push_back({double(s[i].x), double(s[i].y)});
        ++i;
      }
    }
    if (!poly.empty()) out.push_back(std::move(poly));
  }
  return out;
}

// The even-odd fill of the outlines (each closed implicitly) sampled at the points
// (x + dx, y + dy) for every pixel (x, y) of a width x height grid; 1 inside.
inline std::vector<uint8_t> FillGrid(const std::vector<Polyline>& outlines, int width, int height, double dx,
                                     double dy) {
  std::vector<uint8_t> inside(static_cast<size_t>(width) * height, 0);
  std::vector<std::vector<double>> rows(static_cast<size_t>(height));
  for (const Polyline& poly : outlines) {
    for (size_t i = 0; i < poly.size(); ++i) {
      const DPt a = poly[i], b = poly[(i + 1) % poly.size()];
      if (a.y == b.y) continue;
      const double lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
      const int y0 = std::max(0, static_cast<int>(std::ceil(lo - dy))),
                y1 = std::min(height - 1, int(hi - dy) + 1);
      for (int y = y0; y <= y1; ++y) {
        const double sy = y + dy;
        if (!(sy >= lo && sy < hi)) continue;
        rows[static_cast<size_t>(y)].push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
      }
    }
  }
  for (int y = 0; y < height; ++y) {
    auto& xs = rows[static_cast<size_t>(y)];
    std::sort(xs.begin(), xs.end());
    for (size_t k = 0; k + 1 < xs.size(); k += 2)
      for (int x = std::max(0, static_cast<int>(std::ceil(xs[k] - dx))); x < width && x + dx < xs[k + 1]; ++x)
        inside[static_cast<size_t>(y) * width + x] = 1;
  }
  return inside;
}

// A black pixel with a white pixel among its eight neighbours: where the traced outline runs.
inline bool IsBoundaryPixel(const Picture& p, int x, int y) {
  if (!p.At(x, y)) return false;
  for (int v = -1; v <= 1; ++v)
    for (int u = -1; u <= 1; ++u)
      if (x + u >= 0 && y + v >= 0 && x + u < p.width && y + v < p.height && !p.At(x + u, y + v)) return true;
  return false;
}

// Pixels whose colour differs from the fill of the outlines, among the pixels farther than band
// pixels (in x or in y) from every boundary pixel. Traced coordinates put a pixel's centre at
// (x, y + 1), so the outline runs through the boundary pixels' centres and a one-pixel band
// leaves out the pixels on either side of it.
struct Coverage {
  int64_t checked = 0;
  int64_t wrong = 0;
  std::string first;
};
inline Coverage CompareFill(const Picture& p, const std::vector<std::vector<PolyNode>>& traced, int band,
                            const std::function<bool(int, int)>& ignore = nullptr) {
  const std::vector<uint8_t> fill = FillGrid(Flatten(traced), p.width, p.height, 0.0, 1.0);
  std::vector<uint8_t> edge(static_cast<size_t>(p.width) * p.height, 0);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) edge[static_cast<size_t>(y) * p.width + x] = IsBoundaryPixel(p, x, y);
  Coverage c;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const bool b = p.At(x, y);
      bool near = false;
      for (int v = -band; v <= band && !near; ++v)
        for (int u = -band; u <= band && !near; ++u) {
          const int xx = x + u, yy = y + v;
          if (xx < 0 || yy < 0 || xx >= p.width || yy >= p.height) continue;
          near = edge[static_cast<size_t>(yy) * p.width + xx] != 0;
        }
      if (near || (ignore && ignore(x, y))) continue;
      ++c.checked;
      if ((fill[static_cast<size_t>(y) * p.width + x] != 0) != b) {
        if (c.wrong++ == 0) c.first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
      }
    }
  return c;
}

// ---- distances ------------------------------------------------------------------------------

inline double SegmentDistance(DPt p, DPt a, DPt b) {
  const double vx = b.x - a.x, vy = b.y - a.y;
  const double len2 = vx * vx + vy * vy;
  double t = len2 > 0 ? ((p.x - a.x) * vx + (p.y - a.y) * vy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * vx), p.y - (a.y + t * vy));
}

// The distance of the point from the nearest of the closed outlines.
inline double DistanceToOutlines(DPt p, const std::vector<Polyline>& outlines) {
  double best = std::numeric_limits<double>::infinity();
  for (const Polyline& poly : outlines)
    for (size_t i = 0; i < poly.size(); ++i)
      best = std::min(best, SegmentDistance(p, poly[i], poly[(i + 1) % poly.size()]));
  return best;
}

// Points every step along the outlines.
inline std::vector<DPt> SampleAlong(const std::vector<Polyline>& outlines, double step) {
  std::vector<DPt> out;
  for (const Polyline& poly : outlines)
    for (size_t i = 0; i < poly.size(); ++i) {
      const DPt a = poly[i], b = poly[(i + 1) % poly.size()];
      const double len = std::hypot(b.x - a.x, b.y - a.y);
      const int n = std::max(1, static_cast<int>(len / step));
      for (int k = 0; k < n; ++k) out.push_back({a.x + (b.x - a.x) * k / n, a.y + (b.y - a.y) * k / n});
    }
  return out;
}

}  // namespace vel::test
