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

// A run of pixels left .. right - 1 on one row.
struct Span {
  int left, right;
  bool operator==(const Span&) const = default;
};

// Turns polygon edges into the rows of pixels whose centres lie inside. Reusable: Reset() keeps the
// buffers.
class PolygonScanner {
 public:
  void Reset() { edges_.clear(), sides_.clear(); }
  void AddEdge(double x0, double y0, double x1, double y1);
  // A closed polygon with integer corners; its points are copied. The second form is told the
  // polygon's least and greatest y.
  void AddPolygon(const QPoint* points, int count);
  void AddPolygon(const QPoint* points, int count, int top, int bottom);
  bool empty() const { return edges_.empty() && sides_.empty(); }
  int firstRow() const { return firstRow_; }
  int endRow() const { return endRow_; }
  // Calls row(y, spans, n) for every row from first to end - 1 (clamped to the rows that have edges)
  // with its merged, sorted spans (n may be 0).
  template <class Row>
  void Scan(bool winding, int first, int end, Row&& row);
  // The same pixels as maximal runs run(y, left, right) cut to bounds, found by bucketing each
  // edge's crossings by row and sorting each row's few crossings: the work follows the outline and
  // the filled pixels, not the box around them.
  template <class Run>
  void ScanRuns(bool winding, const QRect& bounds, Run&& run);

 private:
  // x = base + (row centre) * dxdy on the rows rowFirst .. rowEnd - 1.
  struct Edge {
    double base, dxdy;
    int rowFirst, rowEnd;
    int dir;
  };
  // An edge crossing the rows being scanned: x = base + row centre * dxdy.
  struct Active {
    double x, base, dxdy;
    int rowEnd, dir;
  };
  // The rows of crossings that ScanRuns sorts and walks.
  struct Band {
    int top = 0, rows = 0;
  };
  std::vector<Edge> edges_;
  // AddPolygon's edges between integer corners, level ones left out, in their polygon's direction.
  struct Side {
    QPoint a, b;
  };
  std::vector<Side> sides_;
  std::vector<Active> active_;
  // ScanRuns: the crossings of a band's row k lie at crossings_[rowStart_[k] .. rowEnd_[k]), each
  // as pixel * 2 + (edge goes down); rowStart_[k + 1] bounds the row's room.
  std::vector<int> rowCount_, rowStart_, rowEnd_;
  std::vector<int32_t> crossings_;
  std::vector<Span> spans_;
  std::vector<int> bucketStart_;
  std::vector<Edge*> byRow_;
  int firstRow_ = 0, endRow_ = 0;
  // ScanRuns' rows (first .. end - 1), columns (left .. right - 1), and the first row not yet taken.
  int scanFirst_ = 0, scanEnd_ = 0, scanLeft_ = 0, scanRight_ = 0, scanNext_ = 0;
  bool counted_ = false;
  void Prepare(int first, int end);
  // Turns the sides into general edges (for Scan, which steps general edges only).
  void GeneraliseSides();
  // Starts ScanRuns' rows, and gives the next band of rows with their crossings (false when none is
  // left).
  void StartBands(const QRect& bounds);
  bool NextBand(Band* band);
  // Writes every edge's crossings of the band's rows; false when a row has more than its room.
  bool CrossBand(const Band& band);
  // The first pixel whose centre is at or right of x.
  static int PixelFromEdge(double x) {
    const double v = std::clamp(x - 0.5, -1073741824.0, 1073741824.0);
    const int i = static_cast<int>(v);
    return i < v ? i + 1 : i;
  }
};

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
      if (i == 0) {  // the usual, unclipped start needs no division
        q = start, r = n;
        return;
      }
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

template <class Row>
void PolygonScanner::Scan(bool winding, int first, int end, Row&& row) {
  GeneraliseSides();
  if (edges_.empty()) return;
  first = std::max(first, firstRow_);
  end = std::min(end, endRow_);
  if (first >= end) return;
  Prepare(first, end);
  active_.clear();
  size_t next = 0;
  for (int y = first; y < end; ++y) {
    const double yc = y + 0.5;
    // Edges starting at or before this row (those that start above the first row come in at once).
    const size_t until = static_cast<size_t>(bucketStart_[static_cast<size_t>(y - first) + 1]);
    for (; next < until; ++next) {
      const Edge* e = byRow_[next];
      if (e->rowEnd > y) active_.push_back(Active{0, e->base, e->dxdy, e->rowEnd, e->dir});
    }
    size_t live = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
      Active a = active_[i];
      if (a.rowEnd <= y) continue;
      a.x = a.base + yc * a.dxdy;
      // Nearly sorted from the row before: insertion sort as the live edges are packed.
      size_t j = live++;
      while (j > 0 && active_[j - 1].x > a.x) active_[j] = active_[j - 1], --j;
      active_[j] = a;
    }
    active_.resize(live);
    spans_.clear();
    auto add = [&](double xa, double xb) {
      const int l = PixelFromEdge(xa), r = PixelFromEdge(xb);
      if (r <= l) return;
      if (!spans_.empty() && l <= spans_.back().right)
        spans_.back().right = std::max(spans_.back().right, r);
      else
        spans_.push_back({l, r});
    };
    if (winding) {
      int w = 0;
      double start = 0;
      for (const Active& a : active_) {
        const int before = w;
        w += a.dir;
        if (before == 0 && w != 0)
          start = a.x;
        else if (before != 0 && w == 0)
          add(start, a.x);
      }
    } else {
      for (size_t i = 0; i + 1 < active_.size(); i += 2) add(active_[i].x, active_[i + 1].x);
    }
    row(y, spans_.data(), static_cast<int>(spans_.size()));
  }
}

template <class Run>
void PolygonScanner::ScanRuns(bool winding, const QRect& bounds, Run&& run) {
  if (empty() || bounds.isEmpty()) return;
  StartBands(bounds);
  const int right = scanRight_;
  Band band;
  while (NextBand(&band)) {
    for (int k = 0; k < band.rows; ++k) {
      int32_t* c = crossings_.data() + rowStart_[static_cast<size_t>(k)];
      const int n = rowEnd_[static_cast<size_t>(k)] - rowStart_[static_cast<size_t>(k)];
      if (n == 0) continue;
      const int y = band.top + k;
      if (n == 2 && (!winding || ((c[0] ^ c[1]) & 1))) {
        // The commonest row: in once and out again.
        const int a = std::min(c[0], c[1]) >> 1, b = std::max(c[0], c[1]) >> 1;
        if (a < b) run(y, a, b);
        continue;
      }
      if (n <= 32) {
        // Walking round an outline meets a row's crossings in order or in reverse, depending on the
        // half of the outline: reversed ones are turned round first, so the sort has little to do.
        if (c[0] > c[n - 1]) std::reverse(c, c + n);
        for (int m = 1; m < n; ++m) {
          const int32_t v = c[m];
          int j = m;
          while (j > 0 && c[j - 1] > v) c[j] = c[j - 1], --j;
          c[j] = v;
        }
      } else {
        std::sort(c, c + n);
      }
      int runLeft = 0, runRight = 0;
      bool open = false;
      // The pixels from crossing m to the next are inside; runs that meet are joined.
      auto inside = [&](int m) {
        const int x = c[m] >> 1, next = m + 1 < n ? c[m + 1] >> 1 : right;
        if (next <= x) return;
        if (open && runRight == x) {
          runRight = next;
          return;
        }
        if (open) run(y, runLeft, runRight);
        runLeft = x, runRight = next, open = true;
      };
      if (winding) {
        int32_t w = 0;
        for (int m = 0; m < n; ++m) {
          w += (c[m] & 1) * 2 - 1;
          if (w != 0) inside(m);
        }
      } else {
        // Alternate: inside after every second crossing, whichever way the edges go.
        for (int m = 0; m < n; m += 2) inside(m);
      }
      if (open) run(y, runLeft, runRight);
    }
  }
}

// Fast membership tests on a region's rectangles (which Qt keeps sorted in bands).
class RegionTester {
 public:
  explicit RegionTester(const QRegion& region);
  explicit RegionTester(const QRect& rect) : bounds_(rect) {}
  bool Contains(int x, int y) const;
  // Calls part(l, r) for the pieces of the span [left, right) on row y inside the region.
  template <class Part>
  void ForEachPart(int y, int left, int right, Part&& part) const {
    if (y < bounds_.top() || y > bounds_.bottom()) return;
    if (simple_) {
      const int l = std::max(left, bounds_.left()), r = std::min(right, bounds_.right() + 1);
      if (l < r) part(l, r);
      return;
    }
    auto it = std::lower_bound(rects_.begin(), rects_.end(), y,
                               [](const QRect& q, int v) { return q.bottom() < v; });
    for (; it != rects_.end() && it->top() <= y; ++it) {
      const int l = std::max(left, it->left()), r = std::min(right, it->right() + 1);
      if (l < r) part(l, r);
    }
  }
  bool simple() const { return simple_; }
  const QRect& bounds() const { return bounds_; }

 private:
  std::vector<QRect> rects_;
  QRect bounds_;
  bool simple_ = true;
};

}  // namespace vel::gdi
