/*
 * Answers geometric questions about integer points, segments, rectangles and flattened paths, and
 * moves or maps points by computed amounts. Polygon, containment and path hit tests all end in one
 * even-odd crossing test, with a bounds rectangle as a cheap filter before it in the point tests.
 * Bounds are built by resetting a rectangle to an inverted empty state and then growing it point
 * by point, so the reset must come first. Nothing is kept between calls except what the caller
 * holds in the rectangle it passes in.
 */
#include "model/geometry/primitives.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "model/geometry/bezier.h"
#include "model/geometry/numeric.h"

namespace {

using Int128 = __int128;

// Subtracts in 64 bits because two 32-bit coordinates can lie up to 2^32 - 1 apart, which
// overflows LONG; a double still holds that difference exactly.
double Diff(LONG a, LONG b) { return static_cast<double>(int64_t{a} - b); }

// Cross product of (b - a) and (d - c), exact.
Int128 ExactCross(POINT a, POINT b, POINT c, POINT d) {
  // Each factor can reach almost 2^32, so a product can pass the 64-bit range; 128 bits keep the
  // comparison with zero exact.
  return Int128{int64_t{b.x} - a.x} * (int64_t{d.y} - c.y) -
         Int128{int64_t{b.y} - a.y} * (int64_t{d.x} - c.x);
}

// The crossing test over edges (i, i + 1); the polygon is not closed implicitly.
bool CrossingTest(const POINT* pts, size_t count, int x, int y) {
  bool inside = false;
  for (size_t i = 0; i + 1 < count; ++i) {
    const POINT& a = pts[i];
    const POINT& b = pts[i + 1];
    // The lower y of an edge counts and the upper one does not, so a vertex shared by two rising
    // edges toggles once, not twice. Horizontal edges match neither half, which also keeps the
    // division below from dividing by zero.
    if ((a.y <= y && y < b.y) || (b.y <= y && y < a.y)) {
      const double offset = Diff(b.x, a.x) * Diff(y, a.y) / Diff(b.y, a.y);
      const int64_t xc = a.x + static_cast<int64_t>(offset);
      if (x < xc) inside = !inside;
    }
  }
  return inside;
}

// All zeros is the mark for bounds that have not been computed yet.
bool IsAllZero(const RECT& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }

bool InBoundsHalfOpen(const RECT& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

double AngleAt(POINT p0, POINT p1, POINT p2) {
  const double ax = Diff(p0.x, p1.x), ay = Diff(p0.y, p1.y);
  const double bx = Diff(p2.x, p1.x), by = Diff(p2.y, p1.y);
  const double cx = Diff(p2.x, p0.x), cy = Diff(p2.y, p0.y);
  const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  const double a = std::sqrt(a2), b = std::sqrt(b2);
  // A side of zero length has no angle; cosine 0 makes the result a right angle instead of
  // dividing by zero.
  double c = (a == 0.0 || b == 0.0) ? 0.0 : (a2 + b2 - c2) / (2 * a * b);
  // Rounding may carry the cosine a hair past +-1, where acos has no value.
  c = std::clamp(c, -1.0, 1.0);
  // Cosines are compared in whole millionths, so one within a millionth of 0, such as 0.0000005,
  // gives exactly kHalfPi rather than a value a hair beside it.
  const int64_t k = static_cast<int64_t>(c * 1e6);
  if (k == -1000000) return kPi;
  if (k == 1000000) return 0.0;
  if (k == 0) return kHalfPi;
  return std::acos(c);
}

}  // namespace

int HitTestPolyline(int n, const POINT* pts, int x, int y, int t, POINT* foot) {
  for (int i = 0; i + 1 < n; ++i) {
    const POINT a = pts[i], b = pts[i + 1];
    // The box of the segment grown by t rejects far segments, and it also limits how far past an
    // end a hit can lie. The 64-bit sums keep t from overflowing at extreme coordinates.
    if (x < int64_t{std::min(a.x, b.x)} - t || x > int64_t{std::max(a.x, b.x)} + t) continue;
    if (y < int64_t{std::min(a.y, b.y)} - t || y > int64_t{std::max(a.y, b.y)} + t) continue;
    if (a.x == b.x && a.y == b.y) continue;
    int64_t fx, fy;
    if (a.x == b.x) {
      fx = a.x, fy = y;
    } else if (a.y == b.y) {
      fx = x, fy = a.y;
    } else {
      // Intersects the segment's line with the perpendicular through (x, y). For (0,0)-(10,10) and
      // the point (4,6), m is 1 and den is 2, so the foot is ((4 + 6) / 2, (6 + 4) / 2) = (5,5).
      // Vertical and horizontal segments are handled above because m or 1 / m would divide by
      // zero.
      const double m = Diff(b.y, a.y) / Diff(b.x, a.x);
      const double den = m + 1 / m;
      fx = TruncToInt((a.x * m + x / m + y - a.y) / den);
      fy = TruncToInt((a.y / m + y * m - a.x + x) / den);
    }
    // The tolerance applies to each axis separately, so the reach is a square: a foot off by (1,1)
    // is a hit at t = 1.
    if (std::llabs(fx - x) <= t && std::llabs(fy - y) <= t) {
      if (foot) *foot = {static_cast<LONG>(fx), static_cast<LONG>(fy)};
      return i;
    }
  }
  return -1;
}

BOOL PtInPolygon(const POINT* pts, WORD count, int x, int y, RECT* bounds) {
  RECT r{0, 0, 0, 0};
  if (bounds) r = *bounds;
  // A caller that keeps the rectangle saves the bounds pass on later calls, but must zero it again
  // whenever the points change, or the old box goes on filtering.
  if (IsAllZero(r)) {
    if (count == 0) return FALSE;
    ResetBounds(&r);
    PointsBounds(pts, count, &r);
    if (bounds) *bounds = r;
  }
  if (!InBoundsHalfOpen(r, x, y)) return FALSE;
  return CrossingTest(pts, count, x, y) ? TRUE : FALSE;
}

BOOL IsPointInPolygon(const POINT* pts, WORD count, int x, int y, RECT* bounds) {
  return PtInPolygon(pts, count, x, y, bounds);
}

BOOL PolygonInPolygon(const POINT* a, int countA, const POINT* b, int countB) {
  // A negative count becomes 0 before the conversion to size_t; a polygon without edges then
  // contains no point.
  const size_t na = countA > 0 ? static_cast<size_t>(countA) : 0;
  for (int i = 0; i < countB; ++i)
    if (!CrossingTest(a, na, b[i].x, b[i].y)) return FALSE;
  return TRUE;
}

BOOL PtInPath(const PolyNode* nodes, int totalNodes, int subpathCount, const int* nodeCounts, int x, int y,
              RECT* bounds) {
  if (totalNodes <= 0 || subpathCount <= 0) return FALSE;
  int64_t sum = 0;
  for (int s = 0; s < subpathCount; ++s) sum += std::max(nodeCounts[s], 0);
  if (sum > totalNodes) return FALSE;  // counts that do not describe the nodes
  // The flattening call is given no capacity, so the buffer has to be large enough beforehand:
  // eleven points for each node.
  std::vector<POINT> pts(static_cast<size_t>(totalNodes) * 11);
  std::vector<int> counts(static_cast<size_t>(subpathCount));
  FlattenSubpaths(pts.data(), counts.data(), nodes, subpathCount, nodeCounts, nullptr);
  // Every subpath is tested within the same bounds rectangle, as one polygon test after another:
  // an all-zero rectangle takes the bounds of the first subpath, which then hold for the rest.
  // The path object passes its position, which holds every subpath.
  RECT local{0, 0, 0, 0};
  RECT& r = bounds ? *bounds : local;
  int inside = 0;
  size_t start = 0;
  for (int c : counts) {
    const POINT* sub = pts.data() + start;
    // Advances before any skip, so the next subpath starts at its own points even when this one is
    // empty or out of bounds.
    start += static_cast<size_t>(c);
    if (c <= 0) continue;
    if (IsAllZero(r)) {
      ResetBounds(&r);
      PointsBounds(sub, c, &r);
    }
    if (!InBoundsHalfOpen(r, x, y)) continue;
    // Each subpath is tested on its full point count; a long subpath is not cut at 65,535 points.
    if (CrossingTest(sub, static_cast<size_t>(c), x, y)) ++inside;
  }
  // A point in an outline and also in its hole counts 2 and gives 0; in the outline alone it
  // counts 1 and gives 1.
  return inside % 2;
}

int Orientation(POINT p0, POINT p1, POINT p2) {
  return Diff(p1.y, p0.y) * Diff(p2.x, p0.x) < Diff(p2.y, p0.y) * Diff(p1.x, p0.x) ? 1 : -1;
}

int ClassifyPoint(POINT p0, POINT p1, POINT p2) {
  const double a = Diff(p1.x, p0.x), b = Diff(p2.x, p0.x);
  const double c = Diff(p1.y, p0.y), d = Diff(p2.y, p0.y);
  if (d * a > c * b) return 1;
  if (d * a < c * b) return -1;
  // Only collinear points get here. With p0 = (0,0) and p1 = (10,0), p2 = (-5,0) gives 3 by the
  // sign test, (4,0) gives 3 because 16 < 100, and (12,0) gives 2.
  if (a * b < 0 || c * d < 0) return 3;
  if (b * b + d * d < a * a + c * c) return 3;
  return 2;
}

BOOL AreCollinear(POINT p0, POINT p1, POINT p2) {
  // Compares the slopes of p0-p1 and p1-p2 by cross-multiplying, so vertical segments need no
  // special case. If two of the points coincide, the result is true.
  const Int128 lhs = Int128{int64_t{p2.y} - p1.y} * (int64_t{p1.x} - p0.x);
  const Int128 rhs = Int128{int64_t{p1.y} - p0.y} * (int64_t{p2.x} - p1.x);
  return lhs == rhs;
}

BOOL IsBezierFlat(POINT p0, POINT p1, POINT p2, POINT p3) {
  return ExactCross(p0, p1, p1, p3) == 0 && ExactCross(p0, p2, p2, p3) == 0;
}

BOOL TurnDirection(POINT p0, POINT p1, POINT p2, POINT p3) {
  auto snap = [](double v) { return std::fabs(v) < 5 ? 0.0 : v; };
  const double ax = snap(Diff(p1.x, p0.x)), ay = snap(Diff(p1.y, p0.y));
  const double bx = snap(Diff(p3.x, p2.x)), by = snap(Diff(p3.y, p2.y));
  const double X = bx * ax, Y = by * ay;
  // True when no axis agrees and at least one opposes. Directions (10,3) and (-8,-40) count as
  // opposed: the 3 snaps to 0, leaving X = -80 and Y = 0.
  return (X == 0 && Y < 0) || (X < 0 && Y <= 0);
}

double VertexAngle(POINT p0, POINT p1, POINT p2, int s) {
  const double angle = AngleAt(p0, p1, p2);
  if (static_cast<int64_t>(angle * 1000) < 50) return -kPi;
  return -(kPi - (kPi - angle) * s);
}

double SignedVertexAngle(POINT p0, POINT p1, POINT p2) {
  const double angle = AngleAt(p0, p1, p2);
  // Collinear points bring the factors 2 and 3 into the product: going straight on has angle pi
  // and gives -pi, while folding back has angle 0 and factor 3 and gives 2 pi.
  return -(kPi - (kPi - angle) * ClassifyPoint(p0, p1, p2));
}

int SegmentIntersect(POINT a0, POINT a1, POINT b0, POINT b1, POINT* out) {
  // Canonical order: each segment from its end of larger y (then larger x); then the segment
  // whose first end has the larger y (then larger x) first.
  auto order = [](POINT& p, POINT& q) {
    if (q.y > p.y || (q.y == p.y && q.x > p.x)) std::swap(p, q);
  };
  order(a0, a1);
  order(b0, b1);
  // The swap on x comes first so that the swap on y can overrule it; x then decides only when the
  // y values are equal.
  if (b0.x > a0.x) std::swap(a0, b0), std::swap(a1, b1);
  if (a0.y < b0.y) std::swap(a0, b0), std::swap(a1, b1);

  const double px = a0.x, py = a0.y;
  const double dax = Diff(a1.x, a0.x), day = Diff(a1.y, a0.y);
  const double dbx = Diff(b1.x, b0.x), dby = Diff(b1.y, b0.y);
  const double wx = Diff(b0.x, a0.x), wy = Diff(b0.y, a0.y);
  const double den = dby * dax - day * dbx;
  if (den != 0) {
    // t and u are the positions of the crossing along a and b as fractions. Both ends are
    // included, so segments that merely touch still meet. For the diagonals of a square of side
    // 10, den is 200, t and u are 0.5 and the point is (5,5).
    const double t = (wx * dby - wy * dbx) / den;
    const double u = (wx * day - wy * dax) / den;
    if (t < 0 || t > 1 || u < 0 || u > 1) return 0;
    if (out) *out = {TruncToInt(t * dax + px), TruncToInt(t * day + py)};
    return 1;
  }
  if (wy * dax != wx * day) return 0;  // parallel and apart
  if (dax == 0 && day == 0) return 0;
  double t0, t1;
  // Places the ends of b on a as fractions, along x unless a is vertical. For (0,0)-(10,0) and
  // (4,0)-(14,0), ordering makes a run from 14 to 4 and b from 10 to 0, so t0 = 0.4 and t1 = 1.4:
  // an overlap, reported at (10,0).
  if (dax != 0) {
    t0 = Diff(b0.x, a0.x) / dax;
    t1 = Diff(b1.x, a0.x) / dax;
  } else {
    t0 = Diff(b0.y, a0.y) / day;
    t1 = Diff(b1.y, a0.y) / day;
  }
  if ((t0 < 0 && t1 < 0) || (t0 > 1 && t1 > 1)) return 0;
  double m = std::min(t0, t1);
  const double M = std::max(t0, t1);
  // A shared stretch that shrinks to one end of a is a touch, not an overlap.
  const int kind = (M == 0 || m == 1) ? 1 : 2;
  if (m < 0) m = std::min(M, 1.0);
  if (out) *out = {TruncToInt(px + m * dax), TruncToInt(py + m * day)};
  return kind;
}

double SegmentLength(POINT p0, POINT p1) {
  const double dx = Diff(p1.x, p0.x), dy = Diff(p1.y, p0.y);
  if (dx == 0) return std::fabs(dy);
  if (dy == 0) return std::fabs(dx);
  return std::sqrt(dx * dx + dy * dy);
}

void PointAlongSegment(POINT p0, POINT p1, double d, POINT* out) {
  if (d == 0 || (p0.x == p1.x && p0.y == p1.y)) {
    *out = p0;
    return;
  }
  // The difference is multiplied by the distance before it is divided by the length, so a point
  // that lies on whole units comes out exactly there.
  const double len = SegmentLength(p0, p1);
  // The sign of d is dropped, so a negative distance also goes toward p1, and one longer than the
  // segment runs past it. From (0,0) toward (30,40), d = 25 gives (15,20).
  const double dist = std::fabs(d);
  out->x = ClampToInt(p0.x + static_cast<int64_t>(TruncToInt(Diff(p1.x, p0.x) * dist / len)));
  out->y = ClampToInt(p0.y + static_cast<int64_t>(TruncToInt(Diff(p1.y, p0.y) * dist / len)));
}

BOOL IsNearPercent(POINT p0, POINT p1, int size) {
  // The integer division makes the limit 0 for sizes below 100, so even equal points are then not
  // near; size 250 gives a limit of 2.
  return std::llabs(int64_t{p1.x} - p0.x) + std::llabs(int64_t{p1.y} - p0.y) < size / 100;
}

void RotatePoint(int x, int y, int cx, int cy, double angle, POINT* out) {
  double s, c;
  // The computed cosine of kHalfPi is tiny but not zero; fixed values make quarter turns exact, so
  // (10,0) about the origin becomes (0,10).
  if (angle == kHalfPi) {
    s = 1.0, c = 0.0;
  } else {
    s = std::sin(angle), c = std::cos(angle);
  }
  const double dx = Diff(x, cx), dy = Diff(y, cy);
  out->x = TruncHalfUp(dx * c - dy * s + cx);
  out->y = TruncHalfUp(dy * c + dx * s + cy);
}

BOOL ChordDeviation(const POINT* pts, int n, double tolerance) {
  if (n <= 0) return FALSE;
  const POINT a = pts[0], b = pts[n - 1];
  if (a.x == b.x && a.y == b.y) return FALSE;
  const double len = SegmentLength(a, b);
  const double ux = Diff(b.x, a.x), uy = Diff(b.y, a.y);
  for (int i = 1; i < n - 1; ++i) {
    // The cross product divided by the chord length is the distance to the chord's endless line,
    // so a point beyond either end but in line with the chord still passes.
    const double cross = ux * Diff(pts[i].y, a.y) - uy * Diff(pts[i].x, a.x);
    if (std::fabs(cross) / len > tolerance) return FALSE;
  }
  return TRUE;
}

// The low sides start at the top of the range and the high sides at the bottom, so the first point
// grown in sets all four.
void ResetBounds(RECT* rc) {
  *rc = RECT{kBoundsEmptyLow, kBoundsEmptyLow, kBoundsEmptyHigh, kBoundsEmptyHigh};
}

RECT* GrowBounds(int x, int y, RECT* rc) {
  rc->left = std::min<LONG>(rc->left, x);
  rc->top = std::min<LONG>(rc->top, y);
  rc->right = std::max<LONG>(rc->right, x);
  rc->bottom = std::max<LONG>(rc->bottom, y);
  return rc;
}

void RectFromPoints(int x1, int y1, int x2, int y2, RECT* out) {
  *out = RECT{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

void PointsBounds(const POINT* pts, int count, RECT* rc) {
  // Only grows rc, so several arrays can be gathered into one box after a single reset.
  for (int i = 0; i < count; ++i) GrowBounds(pts[i].x, pts[i].y, rc);
}

void NodesBounds(const PolyNode* nodes, int count, RECT* rc) {
  // Control points count too, so the box holds every cubic but may be larger than the drawn curve.
  for (int i = 0; i < count; ++i) GrowBounds(nodes[i].x, nodes[i].y, rc);
}

BOOL RectsDisjoint(int l1, int t1, int r1, int b1, int l2, int t2, int r2, int b2) {
  return r1 < l2 || r2 < l1 || b1 < t2 || b2 < t1;
}

BOOL RectsDisjoint(const RECT& a, const RECT& b) {
  return RectsDisjoint(a.left, a.top, a.right, a.bottom, b.left, b.top, b.right, b.bottom);
}

int LowestNodeIndex(const PolyNode* nodes, int count) {
  int best = -1;
  for (int i = 0; i < count; ++i) {
    if (best < 0 || nodes[i].y < nodes[best].y || (nodes[i].y == nodes[best].y && nodes[i].x < nodes[best].x))
      best = i;
  }
  return best;
}

void MapPointsRect(const RECT& s, const RECT& d, PolyNode* nodes, int count) {
  // Scales are magnitudes only, with direction left to the mirror flags; a source without width or
  // height keeps scale 1 to avoid dividing by zero.
  const double sx =
      s.right == s.left ? 1.0 : std::fabs(Diff(d.right, d.left)) / std::fabs(Diff(s.right, s.left));
  const double sy =
      s.bottom == s.top ? 1.0 : std::fabs(Diff(d.bottom, d.top)) / std::fabs(Diff(s.bottom, s.top));
  const bool mirrorX = d.left >= s.right || d.right <= s.left;
  const bool mirrorY = d.top >= s.bottom || d.bottom <= s.top;
  for (int i = 0; i < count; ++i) {
    int64_t x = TruncToInt(Diff(nodes[i].x, s.left) * sx + d.left);
    int64_t y = TruncToInt(Diff(nodes[i].y, s.top) * sy + d.top);
    // Reflects about the target's left side. With s from 0 to 10 and d running from left 20 to
    // right 10, x = 3 first maps to 23 and then to 40 - 23 = 17.
    if (mirrorX) x = 2 * int64_t{d.left} - x;
    if (mirrorY) y = 2 * int64_t{d.top} - y;
    nodes[i].x = ClampToInt(x);
    nodes[i].y = ClampToInt(y);
  }
}

void MapRectRect(const RECT& s, const RECT& d, RECT* rc) {
  // Maps the corners as two nodes and does not sort them afterwards, so a mirrored rectangle can
  // come back with left greater than right.
  PolyNode corners[2] = {{0, rc->left, rc->top}, {0, rc->right, rc->bottom}};
  MapPointsRect(s, d, corners, 2);
  *rc = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}
