/*
 * Offsets a closed outline through a tagged ring of points. The ring is built from flattened
 * nodes, then walked corner by corner to place one mitre point each, and finally turned back into
 * lines and fitted cubics. The tags link the steps: they travel from source corner to offset
 * point, so the refit can tell which points came from one cubic. Where an offset edge runs
 * backwards, a fold marker is inserted for the later loop removal.
 */
#include "model/geometry/contour_offset.h"

#include <cmath>
#include <cstdint>

#include "model/geometry/curve_fit.h"
#include "model/geometry/numeric.h"
#include "model/geometry/primitives.h"

namespace {

POINT Pt(const PolyNode& n) { return {n.x, n.y}; }
bool SamePoint(const PolyNode& a, const PolyNode& b) { return a.x == b.x && a.y == b.y; }
bool SamePoint(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

}  // namespace

int RebuildContourNodes(std::vector<PolyNode>& ring, const PolyNode* nodes, int n, const int* index,
                        const POINT* points, int pointCount) {
  ring.clear();
  if (n <= 0 || pointCount <= 0) return 0;
  ring.reserve(static_cast<size_t>(pointCount) + 1);
  DWORD cubic = 0;
  for (int i = 0; i < n;) {
    if (NodeType(nodes[i]) == NODE_BEZIER1 && i >= 1 && i + 2 < n) {
      // Cubics are counted from 0, so points of the second cubic carry the tag kTagCubic + 1,
      // which is 11.
      for (int k = index[i]; k <= index[i + 2] && k < pointCount; ++k)
        ring.push_back({kTagCubic + cubic, points[k].x, points[k].y});
      ++cubic;
      i += 3;
    } else {
      const int k = index[i];
      if (k >= 0 && k < pointCount) ring.push_back({kTagLine, points[k].x, points[k].y});
      ++i;
    }
  }
  const int count = static_cast<int>(ring.size());
  int r = 0;
  // The strict comparison keeps the first of several equal top points, so the closing repeat of
  // entry 0 is never chosen.
  for (int i = 1; i < count; ++i)
    if (ring[i].y < ring[r].y || (ring[i].y == ring[r].y && ring[i].x < ring[r].x)) r = i;
  if (r > 0 && r < count && count >= 2 && SamePoint(ring.front(), ring.back())) {
    // The ring of distinct points from r on; the old first point is reached by the last segment,
    // so it takes that segment's tag, and the new first point is repeated at the end.
    std::vector<PolyNode> rotated;
    // With the ring A B C D A and r = 2 the result is C D A B C: the old closing entry is left out
    // and C is repeated.
    rotated.reserve(static_cast<size_t>(count));
    const DWORD closingTag = ring.back().flags;
    ring.front().flags = closingTag;
    for (int i = r; i < count - 1; ++i) rotated.push_back(ring[i]);
    for (int i = 0; i < r; ++i) rotated.push_back(ring[i]);
    rotated.push_back(rotated.front());
    ring = std::move(rotated);
  }
  return static_cast<int>(ring.size());
}

POINT OffsetPoint(POINT p0, POINT p1, double d, double a, int side) {
  if (SamePoint(p0, p1)) return p0;
  const double dx = double(p0.x) - p1.x, dy = double(p0.y) - p1.y;
  const double L = std::sqrt(dx * dx + dy * dy);
  const LONG qx = TruncToInt(p1.x + double(TruncToInt(d * dx / L)));
  const LONG qy = TruncToInt(p1.y + double(TruncToInt(d * dy / L)));
  POINT r;
  RotatePoint(qx, qy, p1.x, p1.y, a * 0.5, &r);
  // Reflecting through p1 gives the point on the opposite side at the same distance.
  if (side < 0) r = {ClampToInt(2 * int64_t{p1.x} - r.x), ClampToInt(2 * int64_t{p1.y} - r.y)};
  return r;
}

double OffsetCorner(POINT p0, POINT p1, POINT p2, double D, int side, POINT* out) {
  double a = VertexAngle(p0, p1, p2, Orientation(p0, p1, p2));
  const double m = (SegmentLength(p0, p1) + SegmentLength(p1, p2)) * 0.5;
  // The mitre length D / sin(a / 2) grows without bound as a nears 0. With D = 100, an angle of
  // -0.6 gives -338 after truncation, so short-edged sharp corners reach no farther than that.
  if (m < D && a > -0.6 && a < 0) a = -0.6;
  *out = OffsetPoint(p0, p1, std::trunc(D / std::sin(a * 0.5)), a, side);
  return a;
}

void FindNeighbours(const PolyNode* ring, int n, int i, int* previous, int* current, int* next) {
  // Entry n - 1 repeats entry 0, so the walk skips one of them when it wraps: backwards from 0 to
  // n - 2, forwards from n - 1 to 1. For n = 5 and i = 3 the start is p = 3, c = 4, q = 1.
  int p = i, c = i + 1, q = i < n - 2 ? i + 2 : 1;
  // Every step moves to another index, so n steps visit the whole ring: a ring of one repeated
  // point stops there.
  for (int guard = 0; guard < n && p != c && SamePoint(ring[p], ring[c]); ++guard)
    if (--p < 0) p = n - 2;
  for (int guard = 0; guard < n && SamePoint(ring[q], ring[c]); ++guard)
    if (++q >= n) q = 1;
  *previous = p, *current = c, *next = q;
}

BOOL SegmentsReversed(POINT a0, POINT a1, POINT b0, POINT b1) {
  // One reversed axis is enough. An axis on which either segment has no extent gives 0 and does
  // not count.
  return (double(b1.x) - b0.x) * (double(a1.x) - a0.x) < 0 ||
         (double(b1.y) - b0.y) * (double(a1.y) - a0.y) < 0;
}

int OffsetPolyline(std::vector<PolyNode>& out, const std::vector<PolyNode>& T, int side, double D) {
  out.clear();
  const int n = static_cast<int>(T.size());
  if (n < 3) return 0;
  out.reserve(static_cast<size_t>(n) + 1024);
  out.push_back({kTagLine, 0, 0});  // slot 0 is filled at the end
  const double D2 = std::trunc(D / std::sin(kHalfPi));
  for (int i = 0; i <= n - 2; ++i) {
    int p, c, q;
    FindNeighbours(T.data(), n, i, &p, &c, &q);
    POINT P;
    OffsetCorner(Pt(T[p]), Pt(T[c]), Pt(T[q]), D, side, &P);
    const DWORD tag = T[c].flags;
    if (i == 0) {
      out.push_back({tag, P.x, P.y});
      continue;
    }
    // The edge from the last output point to P is compared with its source edge from p to c; the
    // same direction means that the plain mitre point holds.
    const POINT last = Pt(out.back());
    if (!SegmentsReversed(last, P, Pt(T[p]), Pt(T[c]))) {
      out.push_back({tag, P.x, P.y});
      continue;
    }
    // The new offset edge runs against its source edge: a loop is forming.
    const POINT P2 = OffsetPoint(Pt(T[p]), Pt(T[c]), D2, kPi, side);
    if (TurnDirection(last, P, last, P2)) {
      out.push_back({tag, P2.x, P2.y});
      // The next edge is measured backwards here, from c toward q, so -side puts the marker on the
      // same side of the outline as the other offset points.
      const POINT F = OffsetPoint(Pt(T[q]), Pt(T[c]), D2, kPi, -side);
      out.push_back({kFoldMarker, F.x, F.y});
    } else {
      const int pp = p - 1 < 0 ? n - 2 : p - 1;
      const POINT L = OffsetPoint(Pt(T[pp]), Pt(T[p]), D2, kPi, side);
      // Here the fold sits at the earlier corner: its mitre point is replaced by the square end of
      // the edge before it, and the marker is the square start of the current edge.
      out.back().x = L.x, out.back().y = L.y;
      const POINT F = OffsetPoint(Pt(T[c]), Pt(T[p]), D2, kPi, -side);
      out.push_back({kFoldMarker, F.x, F.y});
      out.push_back({kTagLine, P.x, P.y});
    }
  }
  // The last corner visited is entry n - 1, which is also the ring's first point, so its offset
  // closes the ring in slot 0.
  out[0] = {kTagLine, out.back().x, out.back().y};
  return static_cast<int>(out.size());
}

int RefitBeziers(std::vector<PolyNode>& out, const PolyNode* T, int n, int divisor) {
  const size_t first = out.size();
  if (n <= 0) return 0;
  std::vector<POINT> pts(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) pts[i] = Pt(T[i]);
  for (int i = 0; i < n;) {
    const DWORD tag = T[i].flags;
    // kFoldMarker is larger than kTagCubic and would pass for a cubic tag without the second test.
    if (tag >= kTagCubic && tag != kFoldMarker) {
      int j = i + 1;
      while (j < n && T[j].flags == tag) ++j;
      // A cubic tag standing alone has nothing to fit and falls through to a line node.
      if (j > i + 1) {
        FitPointRun(T[i].x, T[i].y, pts.data(), i + 1, j - 1, T[j - 1].x, T[j - 1].y, out, divisor, 1.0);
        i = j;
        continue;
      }
    }
    out.push_back({NODE_LINE, T[i].x, T[i].y});
    ++i;
  }
  if (out.size() > first) {
    out[first].flags |= NODE_FIRST;
    out.back().flags |= NODE_LAST | NODE_CLOSED;
  }
  return static_cast<int>(out.size() - first);
}
