#include "platform/gdi/scan_convert.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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
  if (empty()) firstRow_ = e.rowFirst, endRow_ = e.rowEnd;
  firstRow_ = std::min(firstRow_, e.rowFirst), endRow_ = std::max(endRow_, e.rowEnd);
  edges_.push_back(e);
}

void PolygonScanner::AddPolygon(const QPoint* p, int n) {
  if (n < 2) return;
  int top = p[0].y(), bottom = top;
  for (int i = 1; i < n; ++i) top = std::min(top, p[i].y()), bottom = std::max(bottom, p[i].y());
  AddPolygon(p, n, top, bottom);
}

void PolygonScanner::AddPolygon(const QPoint* p, int n, int top, int bottom) {
  if (n < 2) return;
  // An edge covers the rows from its upper end to its lower one (the centre of row y is y + 0.5);
  // rows beyond the scan limit are never scanned.
  top = std::max(top, -kScanLimit), bottom = std::min(bottom, kScanLimit);
  if (top >= bottom) return;  // level, or wholly beyond the limit: no crossings
  if (empty())
    firstRow_ = top, endRow_ = bottom;
  else
    firstRow_ = std::min(firstRow_, top), endRow_ = std::max(endRow_, bottom);
  // Every edge is written and a level one (most of a flattened curve's) then written over: no branch.
  const size_t had = sides_.size();
  sides_.resize(had + static_cast<size_t>(n));
  Side* out = sides_.data() + had;
  for (int i = 0; i + 1 < n; ++i) {
    *out = Side{p[i], p[i + 1]};
    out += p[i].y() != p[i + 1].y();
  }
  *out = Side{p[n - 1], p[0]};
  out += p[n - 1].y() != p[0].y();
  sides_.resize(static_cast<size_t>(out - sides_.data()));
}

void PolygonScanner::GeneraliseSides() {
  for (const Side& e : sides_) AddEdge(e.a.x(), e.a.y(), e.b.x(), e.b.y());
  sides_.clear();
}

namespace {

// Rows whose crossings fit this room each are taken in one band without counting them first.
constexpr int kRowRoom = 32;
constexpr int64_t kRoomCells = int64_t{1} << 16;

}  // namespace

void PolygonScanner::StartBands(const QRect& bounds) {
  scanFirst_ = std::max(firstRow_, bounds.top()), scanEnd_ = std::min(endRow_, bounds.bottom() + 1);
  scanLeft_ = bounds.left(), scanRight_ = bounds.right() + 1;
  scanNext_ = scanFirst_;
  counted_ = false;
}

bool PolygonScanner::NextBand(Band* band) {
  if (scanNext_ >= scanEnd_) return false;
  if (!counted_) {
    // Most shapes cross a row only a few times: every row gets the same room at first, which spares
    // counting the crossings; a row that overflows its room sends the shape to the counted bands.
    const int rows = scanEnd_ - scanFirst_;
    if (int64_t{rows} * kRowRoom <= kRoomCells) {
      const size_t n = static_cast<size_t>(rows);
      rowStart_.resize(n + 1), rowEnd_.resize(n), crossings_.resize(n * kRowRoom);
      for (size_t k = 0; k <= n; ++k) rowStart_[k] = static_cast<int>(k) * kRowRoom;
      std::copy(rowStart_.begin(), rowStart_.end() - 1, rowEnd_.begin());
      *band = Band{scanFirst_, rows};
      if (CrossBand(*band)) {
        scanNext_ = scanEnd_;
        return true;
      }
    }
    // Crossings per row, from the rows each edge starts and stops on.
    const int first = scanFirst_, end = scanEnd_;
    rowCount_.assign(static_cast<size_t>(rows) + 1, 0);
    auto count = [&](int a, int b) {
      a = std::max(a, first), b = std::min(b, end);
      if (a >= b) return;
      ++rowCount_[static_cast<size_t>(a - first)];
      --rowCount_[static_cast<size_t>(b - first)];
    };
    for (const Edge& e : edges_) count(e.rowFirst, e.rowEnd);
    for (const Side& e : sides_) count(std::min(e.a.y(), e.b.y()), std::max(e.a.y(), e.b.y()));
    for (size_t i = 1; i < static_cast<size_t>(rows); ++i) rowCount_[i] += rowCount_[i - 1];
    counted_ = true;
  }
  // Rows are taken in bands whose crossings fit a buffer no larger than the edges need (a row has at
  // most one crossing per edge), however many rows tall edges span.
  const int64_t budget =
      std::max<int64_t>(static_cast<int64_t>(edges_.size() + sides_.size()), int64_t{1} << 16);
  const size_t rows = static_cast<size_t>(scanEnd_ - scanFirst_);
  const size_t bandFirst = static_cast<size_t>(scanNext_ - scanFirst_);
  size_t bandEnd = bandFirst;
  int64_t sum = 0;
  while (bandEnd < rows && (bandEnd == bandFirst || sum + rowCount_[bandEnd] <= budget))
    sum += rowCount_[bandEnd++];
  const size_t bandRows = bandEnd - bandFirst;
  rowStart_.resize(bandRows + 1), rowEnd_.resize(bandRows);
  int pos = 0;
  for (size_t k = 0; k < bandRows; ++k) {
    rowStart_[k] = rowEnd_[k] = pos;
    pos += rowCount_[bandFirst + k];
  }
  rowStart_[bandRows] = pos;
  crossings_.resize(static_cast<size_t>(pos));
  *band = Band{scanNext_, static_cast<int>(bandRows)};
  CrossBand(*band);
  scanNext_ += static_cast<int>(bandRows);
  return true;
}

bool PolygonScanner::CrossBand(const Band& band) {
  const int top = band.top, bottom = band.top + band.rows;
  const int left = scanLeft_, right = scanRight_;
  int* const next = rowEnd_.data();
  const int* const room = rowStart_.data() + 1;
  int32_t* const out = crossings_.data();
  bool fits = true;
  auto put = [&](int y, int32_t v) {
    const size_t k = static_cast<size_t>(y - top);
    if (next[k] < room[k])
      out[next[k]++] = v;
    else
      fits = false;
  };
  const double lo = left - 1.0, hi = right;
  for (const Edge& e : edges_) {
    const int a = std::max(e.rowFirst, top), b = std::min(e.rowEnd, bottom);
    const int32_t down = e.dir > 0;
    for (int y = a; y < b; ++y) {
      // A crossing left of bounds counts at the left side; one right of it ends a run there.
      // Clamped before rounding up, which gives the same pixel as clamping after.
      const double v = std::clamp(e.base + (y + 0.5) * e.dxdy - 0.5, lo, hi);
      const int i = static_cast<int>(v);
      put(y, std::max(i < v ? i + 1 : i, left) * 2 + down);
    }
  }
  // Edges between integer corners are crossed exactly, in integers.
  auto vertexEdge = [&](QPoint p, QPoint q) {
    const int32_t down = q.y() > p.y();
    const QPoint t = down ? p : q, u = down ? q : p;
    const int a = std::max(t.y(), top), b = std::min(u.y(), bottom);
    if (a >= b) return;
    const int dy = u.y() - t.y();
    // Row y is crossed at x0 + (2k + 1) dx / 2dy with k = y - y0, and the first pixel at or right of
    // that is x0 + ceil(((2k + 1) dx - dy) / 2dy): kept as q * den - r (0 <= r < den) and stepped by
    // 2dx a row without dividing.
    const int64_t dx = int64_t{u.x()} - t.x(), den = 2 * int64_t{dy};
    auto floorDiv = [](int64_t num, int64_t d) {
      const int64_t f = num / d;
      return f * d > num ? f - 1 : f;
    };
    const int64_t num = (2 * int64_t{a - t.y()} + 1) * dx - dy;
    int64_t x = -floorDiv(-num, den), r = x * den - num;
    const int64_t xs = floorDiv(2 * dx, den), rs = 2 * dx - xs * den;
    x += t.x();
    for (int y = a; y < b; ++y) {
      put(y, static_cast<int32_t>(std::clamp<int64_t>(x, left, right)) * 2 + down);
      r -= rs, x += xs;
      if (r < 0) r += den, ++x;
    }
  };
  // An edge of one row is crossed at its centre halfway along: the first pixel whose centre is at or right of
  // (x0 + x1) / 2.
  auto edge = [&](QPoint p, QPoint q) {
    const int dy = q.y() - p.y();
    if (dy == 1 || dy == -1) {
      const int y = std::min(p.y(), q.y());
      if (y >= top && y < bottom) put(y, std::clamp((p.x() + q.x()) >> 1, left, right) * 2 + (dy > 0));
      return;
    }
    vertexEdge(p, q);
  };
  for (const Side& e : sides_) edge(e.a, e.b);
  return fits;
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
