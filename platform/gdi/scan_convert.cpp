#include "platform/gdi/scan_convert.h"

#include <algorithm>
#include <cmath>

namespace vel::gdi {
namespace {

struct Edge {
  double x0, y0, x1, y1;  // y0 < y1
  int dir;
};

struct Crossing {
  double x;
  int dir;
};

struct Span {
  int left, right;  // pixels left .. right - 1
  bool operator==(const Span&) const = default;
};

int PixelFromEdge(double x) {
  // The first pixel whose centre is at or right of x.
  const double v = std::ceil(x - 0.5);
  return static_cast<int>(std::clamp(v, -1073741824.0, 1073741824.0));
}

}  // namespace

QRegion PolygonRegion(const std::vector<QPolygonF>& polygons, bool winding) {
  std::vector<Edge> edges;
  double minY = 0, maxY = 0;
  bool any = false;
  for (const QPolygonF& poly : polygons) {
    const qsizetype n = poly.size();
    if (n < 2) continue;
    for (qsizetype i = 0; i < n; ++i) {
      const QPointF a = poly[i], b = poly[(i + 1) % n];
      if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) || !std::isfinite(b.y())) {
        continue;
      }
      if (a.y() == b.y()) continue;
      Edge e = a.y() < b.y() ? Edge{a.x(), a.y(), b.x(), b.y(), 1} : Edge{b.x(), b.y(), a.x(), a.y(), -1};
      if (!any) minY = e.y0, maxY = e.y1, any = true;
      minY = std::min(minY, e.y0), maxY = std::max(maxY, e.y1);
      edges.push_back(e);
    }
  }
  if (edges.empty()) return QRegion();
  const int rowFirst = static_cast<int>(std::max(std::ceil(minY - 0.5), double{-kScanLimit}));
  const int rowEnd = static_cast<int>(std::min(std::ceil(maxY - 0.5), double{kScanLimit}));
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });

  std::vector<QRect> rects;
  std::vector<Span> band, row;
  int bandTop = rowFirst;
  auto flush = [&](int bottomExclusive) {
    for (const Span& s : band)
      rects.emplace_back(s.left, bandTop, s.right - s.left, bottomExclusive - bandTop);
  };
  std::vector<const Edge*> active;
  std::vector<Crossing> crossings;
  size_t nextEdge = 0;
  for (int y = rowFirst; y < rowEnd; ++y) {
    const double yc = y + 0.5;
    while (nextEdge < edges.size() && edges[nextEdge].y0 <= yc) active.push_back(&edges[nextEdge++]);
    std::erase_if(active, [yc](const Edge* e) { return e->y1 <= yc; });
    crossings.clear();
    for (const Edge* e : active) {
      if (e->y0 > yc) continue;
      const double t = (yc - e->y0) / (e->y1 - e->y0);
      crossings.push_back({e->x0 + t * (e->x1 - e->x0), e->dir});
    }
    std::sort(crossings.begin(), crossings.end(),
              [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
    row.clear();
    auto addSpan = [&](double xa, double xb) {
      const int l = PixelFromEdge(xa), r = PixelFromEdge(xb);
      if (r <= l) return;
      if (!row.empty() && l <= row.back().right)
        row.back().right = std::max(row.back().right, r);
      else
        row.push_back({l, r});
    };
    if (winding) {
      int w = 0;
      double start = 0;
      for (const Crossing& c : crossings) {
        const int before = w;
        w += c.dir;
        if (before == 0 && w != 0)
          start = c.x;
        else if (before != 0 && w == 0)
          addSpan(start, c.x);
      }
    } else {
      for (size_t i = 0; i + 1 < crossings.size(); i += 2) addSpan(crossings[i].x, crossings[i + 1].x);
    }
    if (row != band) {
      flush(y);
      band = row;
      bandTop = y;
    }
  }
  flush(rowEnd);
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
