/*
 * Computes outlines of simple shapes inside a bounding rectangle and writes them to arrays the
 * caller owns, keeping no state between calls. Ellipses come either as cubic path nodes or as a
 * traced polygon, while regular polygons and stars take their points from the same formula as
 * EllipsePoint, in PointOnAxes. Widths and sums of coordinates are formed in 64 bits or in double,
 * so that edges far apart do not overflow.
 */
#include "model/geometry/shape_makers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "model/geometry/numeric.h"

void MakeRectPath(PolyNode* nodes, int left, int top, int right, int bottom) {
  nodes[0] = {NODE_FIRST | NODE_LINE, left, top};
  nodes[1] = {NODE_LINE, right, top};
  nodes[2] = {NODE_LINE, right, bottom};
  nodes[3] = {NODE_LINE, left, bottom};
  // The first corner is repeated so that the outline ends where it began, and this node alone
  // carries the closing flags.
  nodes[4] = {NODE_CLOSED | NODE_LAST | NODE_LINE, left, top};
}

void RectToPolygon(POINT* points, const RECT& rc) {
  points[0] = {rc.left, rc.top};
  points[1] = {rc.right, rc.top};
  points[2] = {rc.right, rc.bottom};
  points[3] = {rc.left, rc.bottom};
}

int MakeEllipsePath(PolyNode* nodes, int left, int top, int right, int bottom) {
  static constexpr DWORD kFlags[13] = {
      NODE_FIRST | NODE_LINE, 2, 3, 4, 2, 3, 4, 2, 3, 4, 2, 3, NODE_CLOSED | NODE_LAST | NODE_BEZIER_END};
  for (int i = 0; i < 13; ++i) nodes[i].flags = kFlags[i];
  const int64_t x0 = std::min(left, right), x1 = std::max(left, right);
  const int64_t y0 = std::min(top, bottom), y1 = std::max(top, bottom);
  if (x0 == x1 || y0 == y1) return 0;
  // The half size rounds up: edges 0 and 5 give a centre of 3.
  const int64_t cx = x0 + ((x1 - x0 + 1) >> 1);
  const int64_t cy = y0 + ((y1 - y0 + 1) >> 1);
  // Control offset: eleven twentieths of the half axis, in integers truncated toward zero.
  auto k = [](int64_t d) { return d * 11 / 20; };
  // For a box from 0 to 100 the centre is 50 and k(-50) is -27, so the control points lie at 23
  // and 77.
  const int64_t coords[13][2] = {{x0, cy}, {x0, cy + k(y0 - cy)}, {cx + k(x0 - cx), y0},
                                 {cx, y0}, {cx + k(x1 - cx), y0}, {x1, cy + k(y0 - cy)},
                                 {x1, cy}, {x1, cy + k(y1 - cy)}, {cx + k(x1 - cx), y1},
                                 {cx, y1}, {cx + k(x0 - cx), y1}, {x0, cy + k(y1 - cy)},
                                 {x0, cy}};
  for (int i = 0; i < 13; ++i) {
    nodes[i].x = static_cast<LONG>(coords[i][0]);
    nodes[i].y = static_cast<LONG>(coords[i][1]);
  }
  return 13;
}

int MakeEllipsePolygon(int left, int top, int right, int bottom, POINT* points) {
  if (left == right || top == bottom) return 0;
  const double rx = static_cast<double>(static_cast<int64_t>(right) - left) * 0.5;
  const double ry = static_cast<double>(static_cast<int64_t>(bottom) - top) * 0.5;
  const double cx = static_cast<double>(static_cast<int64_t>(right) + left) * 0.5;
  const double cy = static_cast<double>(static_cast<int64_t>(bottom) + top) * 0.5;
  // 128 such steps go once round, which brings point 129 back close to the first.
  const double step = kPi / 64;
  const double kx = rx * step / ry;
  const double ky = ry * step / rx;
  double x = right, y = cy;
  // A fixed count of points, so the result always fits the callers' 129-point buffers whatever
  // the rounding of an accumulated angle would say.
  for (int i = 0; i < kEllipsePolygonPoints; ++i) {
    points[i] = {TruncToInt(x), TruncToInt(y)};
    x = x + (cy - y) * kx;
    // Uses the x just updated. With the old x the radius would grow at every step, and the outline
    // would spiral outward by about a sixth over the full turn.
    y = y + (x - cx) * ky;
  }
  return kEllipsePolygonPoints;
}

namespace {

void PointOnAxes(int left, int top, int right, int bottom, double angle, POINT* pt, double reduce) {
  if (left == right || top == bottom) {
    *pt = {static_cast<LONG>((static_cast<int64_t>(left) + right) / 2),
           static_cast<LONG>((static_cast<int64_t>(top) + bottom) / 2)};
    return;
  }
  double hx = static_cast<double>(static_cast<int64_t>(right) - left) * 0.5;
  double hy = static_cast<double>(static_cast<int64_t>(bottom) - top) * 0.5;
  if (reduce != 0.0) {
    // The reduction is a percentage: a half axis of 50 with reduce 40 becomes 30.
    hx = hx - reduce * hx * 0.01;
    hy = hy - reduce * hy * 0.01;
  }
  pt->x = TruncToInt(std::cos(angle) * hx + static_cast<double>(static_cast<int64_t>(right) + left) * 0.5);
  pt->y = TruncToInt(std::sin(angle) * hy + static_cast<double>(static_cast<int64_t>(bottom) + top) * 0.5);
}

}  // namespace

void EllipsePoint(int left, int top, int right, int bottom, double angle, POINT* pt) {
  PointOnAxes(left, top, right, bottom, angle, pt, 0.0);
}

void StarPoint(int left, int top, int right, int bottom, double angle, POINT* pt, BOOL inner, int reduction) {
  PointOnAxes(left, top, right, bottom, angle, pt, inner ? reduction : 0.0);
}

int MakeStarPolygon(POINT* points, int left, int top, int right, int bottom, int corners, int star,
                    int reduction) {
  if (corners < 3 || corners > 36) return 1;
  const int s = star ? 1 : 0;
  double angle;
  if (corners % 2 != 0) {
    // One corner at the top of the rectangle.
    const double step = 6.283185307 / corners;
    // With five corners the step is 72 degrees and the start 72 - (90 - 72) = 54, so the fourth
    // corner falls on 270 degrees, the top when y grows downward.
    angle = step - (kHalfPi - (corners / 4) * step);
  } else {
    angle = kPi / corners;
  }
  const int m = s ? 2 * corners : corners;
  const double advance = 6.283185307 / m;
  for (int i = 0; i < m; ++i) {
    // In a star the odd points are the inner ones; without a star s is 0 and no point is reduced.
    StarPoint(left, top, right, bottom, angle, &points[i], i & s, reduction);
    angle += advance;
  }
  points[m] = points[0];
  return m + 1;
}

void LineToBezier(POINT* points, int x0, int y0, int x1, int y1) {
  const double dx = static_cast<double>(static_cast<int64_t>(x1) - x0);
  const double dy = static_cast<double>(static_cast<int64_t>(y1) - y0);
  points[0] = {x0, y0};
  // Control points at equal thirds make the curve parameter advance evenly along the line.
  points[1] = {TruncToInt(x0 + dx * 0.3333333333333333), TruncToInt(y0 + dy * 0.3333333333333333)};
  points[2] = {TruncToInt(x0 + dx * 0.6666666666666666), TruncToInt(y0 + dy * 0.6666666666666666)};
  points[3] = {x1, y1};
}
