#include "platform/gdi/smooth_raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vel::gdi {

void CoverageRasterizer::Begin(const QRect& area) {
  area_ = area;
  width_ = std::max(area.width(), 0) + 2;
  const size_t need = static_cast<size_t>(width_) * static_cast<size_t>(std::max(area.height(), 0));
  // Paint leaves every cell it reads at zero, so only a shape that was never painted needs clearing.
  if (!clean_) std::fill(cells_.begin(), cells_.end(), 0.0f);
  if (cells_.size() < need) cells_.resize(need, 0.0f);
  clean_ = false;
  const size_t rows = static_cast<size_t>(std::max(area.height(), 0));
  rowFirst_.assign(rows, width_);
  rowLast_.assign(rows, -1);
}

inline void CoverageRasterizer::Cover(int r, double u, double v, double d) {
  if (u > v) std::swap(u, v);
  float* row = &cells_[static_cast<size_t>(r) * width_];
  const int c0 = static_cast<int>(u), c1 = std::min(static_cast<int>(v), width_ - 2);
  rowFirst_[static_cast<size_t>(r)] = std::min(rowFirst_[static_cast<size_t>(r)], c0);
  rowLast_[static_cast<size_t>(r)] = std::max(rowLast_[static_cast<size_t>(r)], std::max(c0, c1) + 1);
  if (c0 >= c1 || v - u < 1e-12) {
    const double m = (u + v) / 2 - c0;
    row[c0] += static_cast<float>(d * (1 - m));
    row[c0 + 1] += static_cast<float>(d * m);
    return;
  }
  // Across several cells: each cell takes the height of the part of the line over it.
  const double perX = d / (v - u);
  for (int c = c0; c <= c1; ++c) {
    const double a = std::max(u, double(c)), b = std::min(v, double(c + 1));
    if (b <= a) continue;
    const double dh = perX * (b - a), m = (a + b) / 2 - c;
    row[c] += static_cast<float>(dh * (1 - m));
    row[c + 1] += static_cast<float>(dh * m);
  }
}

void CoverageRasterizer::AddPolygon(const QPoint* p, int n) {
  if (n < 2 || area_.isEmpty()) return;
  // Level edges leave no area; flattened curves have many. Edges inside the area (most of them)
  // need no cutting or clamping: their rows are whole and their ends integers.
  const int left = area_.left(), top = area_.top(), w = area_.width(), h = area_.height();
  auto edge = [&](QPoint a, QPoint b) {
    if (a.y() == b.y()) return;
    const int x0 = a.x() - left, y0 = a.y() - top, x1 = b.x() - left, y1 = b.y() - top;
    if (std::min(x0, x1) < 0 || std::max(x0, x1) > w || std::min(y0, y1) < 0 || std::max(y0, y1) > h) {
      AddEdge(a.x(), a.y(), b.x(), b.y());
      return;
    }
    const bool down = y1 > y0;
    const int ya = down ? y0 : y1, yb = down ? y1 : y0, xa = down ? x0 : x1, xb = down ? x1 : x0;
    const double dir = down ? 1 : -1;
    if (yb - ya == 1) {
      // One whole row between integer columns (the commonest edge): each cell between them takes
      // half the share of the row's height in itself and half in the next, as Cover gives.
      const int u = std::min(xa, xb), v = std::max(xa, xb);
      float* row = &cells_[static_cast<size_t>(ya) * width_];
      int& first = rowFirst_[static_cast<size_t>(ya)];
      int& last = rowLast_[static_cast<size_t>(ya)];
      first = std::min(first, u), last = std::max(last, v + 1);
      if (u == v) {
        row[u] += static_cast<float>(dir);
        row[u + 1] += 0.0f;
        return;
      }
      const float half = static_cast<float>(dir / (v - u) * 0.5);
      for (int c = u; c < v; ++c) row[c] += half, row[c + 1] += half;
      return;
    }
    const double step = double(xb - xa) / (yb - ya);
    for (int r = ya; r < yb; ++r) {
      const double u = xa + (r - ya) * step, v = xa + (r + 1 - ya) * step;
      Cover(r, std::min(u, v), std::max(u, v), dir);
    }
  };
  for (int i = 0; i + 1 < n; ++i) edge(p[i], p[i + 1]);
  edge(p[n - 1], p[0]);
}

void CoverageRasterizer::AddEdge(double x0, double y0, double x1, double y1) {
  if (area_.isEmpty() || !std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
    return;
  // Into the area's own coordinates.
  x0 -= area_.left(), x1 -= area_.left(), y0 -= area_.top(), y1 -= area_.top();
  if (y0 == y1) return;
  double dir = 1;
  if (y1 < y0) std::swap(x0, x1), std::swap(y0, y1), dir = -1;
  const double h = area_.height(), w = area_.width();
  if (y1 <= 0 || y0 >= h) return;
  // Flattened curves mostly step one row, where dividing by the height changes nothing.
  const double dxdy = y1 - y0 == 1 ? x1 - x0 : (x1 - x0) / (y1 - y0);
  // Rows above and below the area do not matter.
  if (y0 < 0) x0 -= y0 * dxdy, y0 = 0;
  if (y1 > h) x1 -= (y1 - h) * dxdy, y1 = h;
  // Parts left of the area act as an edge on its left side; parts right of it only reach the spare
  // cell after the last column, which no pixel reads.
  auto piece = [&](double xa, double ya, double xb, double yb) {
    xa = std::clamp(xa, 0.0, w), xb = std::clamp(xb, 0.0, w);
    const int rowFirst = static_cast<int>(ya),
              rowLast = std::min(static_cast<int>(std::ceil(yb)) - 1, area_.height() - 1);
    const double slope = yb - ya == 1 ? xb - xa : (xb - xa) / (yb - ya);
    for (int r = rowFirst; r <= rowLast; ++r) {
      const double top = std::max(ya, double(r)), bottom = std::min(yb, double(r + 1));
      if (bottom <= top) continue;
      Cover(r, std::clamp(xa + (top - ya) * slope, 0.0, w), std::clamp(xa + (bottom - ya) * slope, 0.0, w),
            (bottom - top) * dir);
    }
  };
  // Split where the edge leaves the area sideways, so the part outside lies along the area's side.
  double cuts[4] = {y0, y1, y1, y1};
  int n = 2;
  if (x0 != x1) {
    for (double bound : {0.0, w}) {
      // Only an edge with an end on each side can be cut (which spares most edges the division).
      if (!(std::min(x0, x1) < bound && bound < std::max(x0, x1))) continue;
      const double t = (bound - x0) / (x1 - x0);
      if (t > 0 && t < 1) {
        // Keep the cuts in order: y grows along the edge, and so does t.
        double y = y0 + t * (y1 - y0);
        int k = n - 1;
        cuts[n++] = y1;
        while (k > 0 && cuts[k - 1] > y) cuts[k] = cuts[k - 1], --k;
        cuts[k] = y;
      }
    }
  }
  for (int i = 0; i + 1 < n; ++i) {
    const double ya = cuts[i], yb = cuts[i + 1];
    if (yb <= ya) continue;
    piece(x0 + (ya - y0) * dxdy, ya, x0 + (yb - y0) * dxdy, yb);
  }
}

namespace {

// The first cell from x on (up to end) that holds anything. The cells are compared as bits, four
// at a time while they last: a cell of -0 (which no sum of shares leaves on its own) would only end
// a run early, with the same coverage after it.
int ZeroRunEnd(const float* row, int x, int end) {
  for (; x + 4 <= end; x += 4) {
    uint64_t a, b;
    std::memcpy(&a, row + x, sizeof a);
    std::memcpy(&b, row + x + 2, sizeof b);
    if ((a | b) != 0) break;
  }
  for (; x < end; ++x) {
    uint32_t bits;
    std::memcpy(&bits, row + x, sizeof bits);
    if (bits != 0) break;
  }
  return x;
}

}  // namespace

void CoverageRasterizer::Paint(uint32_t* bits, int stride, uint32_t colour, bool winding,
                               const RegionTester& clip) {
  const int w = area_.width();
  const bool simple = clip.simple();
  for (int r = 0; r < area_.height(); ++r) {
    const int y = area_.top() + r;
    float* row = &cells_[static_cast<size_t>(r) * width_];
    uint32_t* out = bits + static_cast<ptrdiff_t>(y) * stride + area_.left();
    const int first = rowFirst_[static_cast<size_t>(r)], last = rowLast_[static_cast<size_t>(r)];
    if (first > last) continue;  // no edge crossed the row: nothing covered, nothing to clear
    float sum = 0;
    int x = first;
    while (x < w) {
      sum += row[x];
      // The cells after this one that add nothing keep its coverage: one decision for the whole run
      // (and past the last touched cell, for the rest of the row).
      int end = x + 1;
      if (end > last)
        end = w;
      else
        end = ZeroRunEnd(row, end, w);
      float cover = sum < 0 ? -sum : sum;
      if (cover >= 1.0f / 512) {
        if (cover > 1) {
          if (winding) {
            cover = 1;
          } else {
            // Even-odd: the coverage folds back every second winding.
            cover -= 2.0f * static_cast<float>(static_cast<int>(cover * 0.5f));
            if (cover > 1) cover = 2 - cover;
          }
        }
        const uint32_t c = static_cast<uint32_t>(cover * 256 + 0.5f);
        if (simple && c >= 256) {
          std::fill(out + x, out + end, colour);
        } else {
          for (int i = x; i < end; ++i) {
            if (!simple && !clip.Contains(area_.left() + i, y)) continue;
            out[i] = BlendOver(out[i], colour, c);
          }
        }
      }
      x = end;
    }
    std::fill(row + first, row + last + 1, 0.0f);
  }
  clean_ = true;
}

}  // namespace vel::gdi
