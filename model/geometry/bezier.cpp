/*
 * Turns cubic segments, and node arrays that contain them, into integer points by weighting the
 * nodes with Bernstein tables computed at compile time. A level selects a table, CubicDeltas
 * evaluates the interior points from it, and the single-cubic functions differ in how they choose
 * the level and which points they keep. The array functions run through WalkSubpath, which hands
 * each cubic to one of these, and FlattenAll repeats that for consecutive subpaths in one output
 * array. The only mutable state is g_bPrinting, read on each automatic flattening, so the same
 * nodes can give different point counts. Nothing checks the output's size, so callers must allow
 * for the largest count.
 */
#include "model/geometry/bezier.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "model/geometry/numeric.h"
#include "model/geometry/primitives.h"

BOOL g_bPrinting = FALSE;

namespace {

// Row i (1 .. n - 1) holds floor(32768 x B_k(i / (n - 1))) for the cubic Bernstein polynomials,
// computed exactly in integers: C(3, k) i^k (d - i)^(3 - k) 32768 / d^3 with d = n - 1.
template <int N>
constexpr std::array<std::array<uint32_t, 4>, N - 1> MakeWeights() {
  // There are N - 1 rows for N points: P0 needs none, and the last row (i = d) puts the whole
  // weight on P3.
  std::array<std::array<uint32_t, 4>, N - 1> rows{};
  constexpr int64_t d = N - 1;
  constexpr int64_t binom[4] = {1, 3, 3, 1};
  for (int64_t i = 1; i <= d; ++i) {
    for (int k = 0; k < 4; ++k) {
      // The product needs 64 bits: for N = 108 it reaches about 98304 x 107^3, or 1.2 x 10^11.
      int64_t num = binom[k] * 32768;
      for (int j = 0; j < k; ++j) num *= i;
      for (int j = k; j < 3; ++j) num *= d - i;
      // Dividing once, after all factors are in, keeps the result an exact floor. With N = 5 and i
      // = 1, k = 0 gives 32768 x 27 / 64 = 13824.
      rows[i - 1][k] = static_cast<uint32_t>(num / (d * d * d));
    }
  }
  return rows;
}

constexpr auto kW5 = MakeWeights<5>();
constexpr auto kW8 = MakeWeights<8>();
constexpr auto kW12 = MakeWeights<12>();
constexpr auto kW22 = MakeWeights<22>();
constexpr auto kW33 = MakeWeights<33>();
constexpr auto kW48 = MakeWeights<48>();
constexpr auto kW72 = MakeWeights<72>();
constexpr auto kW108 = MakeWeights<108>();
static_assert(kW5[0][0] == 13824 && kW5[0][1] == 13824 && kW5[0][2] == 4608 && kW5[0][3] == 512);
static_assert(kW108[106][3] == 32768);

// n counts points, so rows has n - 1 entries and point i uses rows[i - 1]. The rows belong to the
// constant tables above and are not copied.
struct WeightTable {
  int n;
  const std::array<uint32_t, 4>* rows;
};

WeightTable TableForLevel(int level) {
  switch (level) {
    case 1:
      return {8, kW8.data()};
    case 3:
      return {22, kW22.data()};
    case 4:
      return {33, kW33.data()};
    case 5:
      return {48, kW48.data()};
    case 6:
      return {72, kW72.data()};
    case 7:
      return {108, kW108.data()};
    // Level 2 lands here along with 0, negative and too large levels, so no level is rejected.
    default:
      return {12, kW12.data()};
  }
}

// Interior point i of the cubic. The weighted sums are exact in 64-bit integers (weights below
// 2^15, differences below 2^33), so they equal the double-precision sums truncated toward zero.
struct CubicDeltas {
  // x0 and y0 must stay declared first: members are initialized in declaration order, and the
  // differences read them.
  int64_t x0, y0, d1x, d1y, d2x, d2y, d3x, d3y;
  explicit CubicDeltas(const PolyNode* p)
      : x0(p[0].x),
        y0(p[0].y),
        d1x(p[1].x - x0),
        d1y(p[1].y - y0),
        d2x(p[2].x - x0),
        d2y(p[2].y - y0),
        d3x(p[3].x - x0),
        d3y(p[3].y - y0) {}
  // w[0] is not used: working from P0 gives it whatever weight the other three leave. Weight lost
  // by rounding the rows down therefore falls to P0 and does not pull the point toward the origin.
  POINT At(const std::array<uint32_t, 4>& w) const {
    const int64_t sx = int64_t{w[1]} * d1x + int64_t{w[2]} * d2x + int64_t{w[3]} * d3x;
    const int64_t sy = int64_t{w[1]} * d1y + int64_t{w[2]} * d2y + int64_t{w[3]} * d3y;
    // The weights are at most 32768 together, so the point lies between P0 and a convex
    // combination of the nodes: inside the coordinate range.
    return {static_cast<LONG>(x0 + sx / 32768), static_cast<LONG>(y0 + sy / 32768)};
  }
};

void GrowByPoints(RECT* bounds, const POINT* pts, int n) {
  if (bounds) PointsBounds(pts, n, bounds);
}

// A type-2 node at i starts a cubic only with an on-curve node before it, a point already
// stored for that node, and its two successors inside the subpath.
bool StartsCubic(const PolyNode* nodes, int i, int n, int pointsSoFar) {
  // i >= 1 protects the read of nodes[i - 1], pointsSoFar >= 1 the write at the previous point,
  // and i + 2 < n the read of the end node. The types of the two successors are not tested.
  return NodeType(nodes[i]) == NODE_BEZIER1 && i >= 1 && pointsSoFar >= 1 && i + 2 < n;
}

}  // namespace

int FlattenPointCount(int level) { return TableForLevel(level).n; }

int FlattenBezier(POINT* out, const PolyNode* nodes, int level) {
  const WeightTable t = TableForLevel(level);
  const CubicDeltas c(nodes);
  out[0] = {nodes[0].x, nodes[0].y};
  // The table's last row is not used, because P3 is copied below.
  for (int i = 1; i < t.n - 1; ++i) out[i] = c.At(t.rows[i - 1]);
  out[t.n - 1] = {nodes[3].x, nodes[3].y};
  return t.n;
}

int FlattenBezierTol(POINT* out, const PolyNode* nodes, int level, int tx, int ty) {
  const WeightTable t = level == 0 ? WeightTable{5, kW5.data()} : TableForLevel(level);
  const CubicDeltas c(nodes);
  out[0] = {nodes[0].x, nodes[0].y};
  int kept = 1;
  int64_t lx = nodes[0].x, ly = nodes[0].y;
  for (int i = 1; i < t.n - 1; ++i) {
    const POINT p = c.At(t.rows[i - 1]);
    // The comparisons are strict: with tx = 333 and the last kept point at x = 1000, a point at
    // 1332 on the same y is dropped and one at 1333 is kept. A zero tx or ty makes the box empty,
    // so every point stays. The 64-bit lx and ly keep the box edges from overflowing.
    const bool inside = lx - tx < p.x && p.x < lx + tx && ly - ty < p.y && p.y < ly + ty;
    if (inside) continue;
    out[kept++] = p;
    lx = p.x;
    ly = p.y;
  }
  // P3 is added without the box test, so at least two points result, and the last two may lie
  // close together.
  out[kept++] = {nodes[3].x, nodes[3].y};
  return kept;
}

int FlattenBezierAuto(POINT* out, const PolyNode* nodes) {
  return FlattenBezier(out, nodes, g_bPrinting ? 4 : 2);
}

int FlattenBezierBounds(RECT* bounds, POINT* out, const PolyNode* nodes, BOOL reset, int level) {
  if (bounds && reset) ResetBounds(bounds);
  const int n = FlattenBezier(out, nodes, level);
  // Only the flattened points count, so control nodes that lie off the curve do not widen bounds.
  GrowByPoints(bounds, out, n);
  return n;
}

int FlattenBezierAutoBounds(RECT* bounds, POINT* out, const PolyNode* nodes, BOOL reset) {
  if (bounds && reset) ResetBounds(bounds);
  const int n = FlattenBezierAuto(out, nodes);
  GrowByPoints(bounds, out, n);
  return n;
}

int FlattenBezierAdaptive(RECT* bounds, POINT* out, const PolyNode* nodes, BOOL reset) {
  if (bounds && reset) ResetBounds(bounds);
  const int length = BezierLength(nodes, 1.0, 1.0);
  int n;
  if (length < 500) {
    out[0] = {nodes[0].x, nodes[0].y};
    out[1] = {nodes[3].x, nodes[3].y};
    n = 2;
  } else {
    // Integer division sets the steps: a length of 5999 gives k = 5 and level 1, 6000 gives level
    // 2, and 14000 is the first to skip the tolerance test.
    const int k = length / 1000;
    if (k < 6) {
      n = FlattenBezierTol(out, nodes, 1, 333, 333);
    } else if (k < 14) {
      n = FlattenBezierTol(out, nodes, 2, 333, 333);
    } else {
      const int level = k < 34 ? 3 : k < 90 ? 4 : k < 160 ? 5 : k < 300 ? 6 : 7;
      n = FlattenBezier(out, nodes, level);
    }
  }
  GrowByPoints(bounds, out, n);
  return n;
}

void MidPoint(POINT* out, int x1, int y1, int x2, int y2) {
  // The sum is taken in 64 bits, since two large int coordinates could overflow before the
  // halving.
  out->x = static_cast<LONG>((int64_t{x1} + x2) / 2);
  out->y = static_cast<LONG>((int64_t{y1} + y2) / 2);
}

// For nodes at x = 0, 300, 600 and 900 on one line, M is 450 and the result is 450 + 150 = 600,
// not the true 900. The thresholds in FlattenBezierAdaptive are compared with this estimate, so
// changing it moves them too.
int BezierLength(const PolyNode* p, double sx, double sy) {
  POINT m01, m12, m23, a, b, m;
  MidPoint(&m01, p[0].x, p[0].y, p[1].x, p[1].y);
  MidPoint(&m12, p[1].x, p[1].y, p[2].x, p[2].y);
  MidPoint(&m23, p[2].x, p[2].y, p[3].x, p[3].y);
  MidPoint(&a, m01.x, m01.y, m12.x, m12.y);
  MidPoint(&b, m12.x, m12.y, m23.x, m23.y);
  MidPoint(&m, a.x, a.y, b.x, b.y);
  // The second distance is taken to the first control point: the estimate only picks a level.
  const double dx0 = static_cast<double>(int64_t{m.x} - p[0].x) * sx;
  const double dy0 = static_cast<double>(int64_t{m.y} - p[0].y) * sy;
  const double dx1 = static_cast<double>(int64_t{m.x} - p[1].x) * sx;
  const double dy1 = static_cast<double>(int64_t{m.y} - p[1].y) * sy;
  return TruncToInt(std::sqrt(dx0 * dx0 + dy0 * dy0) + std::sqrt(dx1 * dx1 + dy1 * dy1));
}

namespace {

// The walk shared by the subpath flatteners. A cubic's points are written from the position of
// its start node's point on, so its first point replaces that (equal) point.
template <typename FlattenCubic>
int WalkSubpath(POINT* out, int* index, const PolyNode* nodes, int n, bool strayNodesArePoints,
                FlattenCubic flatten) {
  int c = 0;
  for (int i = 0; i < n;) {
    if (StartsCubic(nodes, i, n, c)) {
      const int first = c;
      // The cubic rewrites the point at c - 1, so k points advance c by only k - 1. After one
      // start point, a 12-point cubic gives c = 12 and index entries 1, 10 and 11 for its three
      // nodes.
      c = c - 1 + flatten(out + c - 1, nodes + i - 1);
      // The entries assume at least three points per cubic. The callers that pass an index use
      // fixed levels, which give 8 or more; the adaptive caller, which can get two, passes none.
      if (index) {
        index[i] = first;
        index[i + 1] = c - 2;
        index[i + 2] = c - 1;
      }
      i += 3;
    } else if (NodeType(nodes[i]) == NODE_LINE || strayNodesArePoints) {
      out[c] = {nodes[i].x, nodes[i].y};
      if (index) index[i] = c;
      ++c;
      ++i;
    } else {
      // A skipped node adds no point, and its index entry keeps whatever the caller had there.
      ++i;
    }
  }
  return c;
}

}  // namespace

int FlattenPath(POINT* out, int* index, const PolyNode* nodes, int n, int level) {
  return WalkSubpath(out, index, nodes, n, false, [level](POINT* o, const PolyNode* cubic) {
    // Level 0 has to be caught here, because FlattenBezier would take it as 12 points even while
    // printing.
    return level == 0 ? FlattenBezierAuto(o, cubic) : FlattenBezier(o, cubic, level);
  });
}

int FlattenPathIndexed(POINT* out, int* index, const PolyNode* nodes, int n, int level) {
  return WalkSubpath(out, index, nodes, n, true,
                     [level](POINT* o, const PolyNode* cubic) { return FlattenBezier(o, cubic, level); });
}

int FlattenPathLevel4(POINT* out, int* index, const PolyNode* nodes, int n) {
  return FlattenPathIndexed(out, index, nodes, n, 4);
}

namespace {

template <typename FlattenOne>
int FlattenAll(POINT* out, int* pointCounts, const PolyNode* nodes, int subpathCount, const int* nodeCounts,
               RECT* bounds, FlattenOne flattenOne) {
  int total = 0;
  for (int s = 0; s < subpathCount; ++s) {
    const int n = nodeCounts[s];
    // An empty subpath still gets its count, keeping pointCounts aligned with nodeCounts, and
    // nodes does not move.
    if (n <= 0) {
      pointCounts[s] = 0;
      continue;
    }
    const int k = flattenOne(out + total, nodes, n);
    pointCounts[s] = k;
    total += k;
    nodes += n;
  }
  // The subpaths lie back to back in out, so one pass over total points covers them all.
  GrowByPoints(bounds, out, total);
  return total;
}

}  // namespace

int FlattenSubpaths(POINT* out, int* pointCounts, const PolyNode* nodes, int subpathCount,
                    const int* nodeCounts, RECT* bounds) {
  return FlattenAll(out, pointCounts, nodes, subpathCount, nodeCounts, bounds,
                    [](POINT* o, const PolyNode* sub, int n) { return FlattenPath(o, nullptr, sub, n, 0); });
}

int FlattenSubpathsAdaptive(POINT* out, int* pointCounts, const PolyNode* nodes, int subpathCount,
                            const int* nodeCounts, RECT* bounds) {
  return FlattenAll(out, pointCounts, nodes, subpathCount, nodeCounts, bounds,
                    [](POINT* o, const PolyNode* sub, int n) {
                      return WalkSubpath(o, nullptr, sub, n, false, [](POINT* oo, const PolyNode* cubic) {
                        // No bounds are passed per cubic, as FlattenAll grows them once at the
                        // end.
                        return FlattenBezierAdaptive(nullptr, oo, cubic, FALSE);
                      });
                    });
}
