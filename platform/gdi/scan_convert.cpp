#include "platform/gdi/scan_convert.h"

#include <algorithm>
#include <cmath>

namespace vel::gdi {

void PolygonScanner::AddEdge(double x0, double y0, double x1, double y1) {
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1) || y0 == y1)
    return;
  int dir = 1;
  if (y1 < y0) std::swap(x0, x1), std::swap(y0, y1), dir = -1;
  // Rows whose centre y + 0.5 lies in [y0, y1).
  const double first = std::clamp(std::ceil(y0 - 0.5), double{-kScanLimit}, double{kScanLimit});
  const double end = std::clamp(std::ceil(y1 - 0.5), double{-kScanLimit}, double{kScanLimit});
  if (first >= end) return;
  const double dxdy = (x1 - x0) / (y1 - y0);
  Edge e{x0 - y0 * dxdy, dxdy, static_cast<int>(first), static_cast<int>(end), dir};
  if (edges_.empty()) firstRow_ = e.rowFirst, endRow_ = e.rowEnd;
  firstRow_ = std::min(firstRow_, e.rowFirst), endRow_ = std::max(endRow_, e.rowEnd);
  edges_.push_back(e);
}

void PolygonScanner::AddPolygon(const QPoint* p, int n) {
  if (n < 2) return;
  edges_.reserve(edges_.size() + static_cast<size_t>(n));
  const bool had = !edges_.empty();
  int lo = had ? firstRow_ : kScanLimit, hi = had ? endRow_ : -kScanLimit;
  // Integer vertices: an edge covers the rows from its upper to its lower end (the centre of row y is
  // y + 0.5), so no rounding is needed.
  auto add = [&](QPoint a, QPoint b) {
    if (a.y() == b.y()) return;
    int dir = 1;
    if (b.y() < a.y()) std::swap(a, b), dir = -1;
    const int first = std::max(a.y(), -kScanLimit), end = std::min(b.y(), kScanLimit);
    if (first >= end) return;
    // Flattened curves step one row at a time, where the slope needs no division (and is the same).
    const int dy = b.y() - a.y();
    const double dxdy = dy == 1 ? double(b.x() - a.x()) : double(b.x() - a.x()) / double(dy);
    lo = std::min(lo, first), hi = std::max(hi, end);
    edges_.push_back(Edge{double(a.x()) - double(a.y()) * dxdy, dxdy, first, end, dir});
  };
  for (int i = 0; i + 1 < n; ++i) add(p[i], p[i + 1]);
  add(p[n - 1], p[0]);
  if (!edges_.empty()) firstRow_ = lo, endRow_ = hi;
}

void PolygonScanner::Prepare(int first, int end) {
  // Bucket the edges by the row they start on (rows above first count as first).
  const size_t rows = static_cast<size_t>(end - first);
  bucketStart_.assign(rows + 1, 0);
  auto slot = [&](const Edge& e) {
    return static_cast<size_t>(std::clamp(e.rowFirst - first, 0, int(rows) - 1));
  };
  size_t used = 0;
  for (const Edge& e : edges_) {
    if (e.rowEnd <= first || e.rowFirst >= end) continue;
    ++bucketStart_[slot(e) + 1];
    ++used;
  }
  for (size_t i = 1; i <= rows; ++i) bucketStart_[i] += bucketStart_[i - 1];
  byRow_.assign(used, nullptr);
  std::vector<int> fill(bucketStart_.begin(), bucketStart_.end() - 1);
  for (Edge& e : edges_) {
    if (e.rowEnd <= first || e.rowFirst >= end) continue;
    byRow_[static_cast<size_t>(fill[slot(e)]++)] = &e;
  }
}

QRegion PolygonRegion(const std::vector<QPolygonF>& polygons, bool winding) {
  PolygonScanner scanner;
  for (const QPolygonF& poly : polygons) {
    const qsizetype n = poly.size();
    if (n < 2) continue;
    for (qsizetype i = 0; i < n; ++i) {
      const QPointF a = poly[i], b = poly[(i + 1) % n];
      scanner.AddEdge(a.x(), a.y(), b.x(), b.y());
    }
  }
  if (scanner.empty()) return QRegion();
  std::vector<QRect> rects;
  std::vector<Span> band;
  int bandTop = scanner.firstRow();
  auto flush = [&](int bottomExclusive) {
    for (const Span& s : band)
      rects.emplace_back(s.left, bandTop, s.right - s.left, bottomExclusive - bandTop);
  };
  scanner.Scan(winding, scanner.firstRow(), scanner.endRow(), [&](int y, const Span* spans, int n) {
    if (static_cast<size_t>(n) == band.size() && std::equal(spans, spans + n, band.begin())) return;
    flush(y);
    band.assign(spans, spans + n);
    bandTop = y;
  });
  flush(scanner.endRow());
  QRegion region;
  if (!rects.empty()) region.setRects(rects.data(), static_cast<int>(rects.size()));
  return region;
}

QRegion PolygonRegion(const QPoint* points, const int* counts, int polyCount, bool winding) {
  std::vector<QPolygonF> polys;
  polys.reserve(static_cast<size_t>(std::max(polyCount, 0)));
  const QPoint* p = points;
  for (int i = 0; i < polyCount; ++i) {
    QPolygonF poly;
    poly.reserve(counts[i]);
    for (int k = 0; k < counts[i]; ++k) poly.append(QPointF(p[k]));
    p += counts[i];
    polys.push_back(std::move(poly));
  }
  return PolygonRegion(polys, winding);
}

RegionTester::RegionTester(const QRegion& region) : bounds_(region.boundingRect()) {
  simple_ = region.rectCount() <= 1;
  if (!simple_) rects_.assign(region.begin(), region.end());
}

bool RegionTester::Contains(int x, int y) const {
  if (!bounds_.contains(x, y)) return false;
  if (simple_) return true;
  // Bands are sorted by their top and do not overlap, so the first rectangle reaching below y starts
  // the only band that can hold the point.
  auto it =
      std::lower_bound(rects_.begin(), rects_.end(), y, [](const QRect& r, int v) { return r.bottom() < v; });
  for (; it != rects_.end() && it->top() <= y; ++it) {
    if (x < it->left()) return false;
    if (x <= it->right()) return true;
  }
  return false;
}

}  // namespace vel::gdi
