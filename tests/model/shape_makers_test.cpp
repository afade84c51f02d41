/*
 * Builds rectangle, ellipse, star and line shapes through the shape makers and compares nodes,
 * points and return counts with values worked out by hand. The makers fill arrays that the caller
 * provides and return how many entries count, so the tests look at the return value as well as the
 * contents. Sentinel values placed in the arrays beforehand show which entries a call left alone.
 * Several cases use negative, odd or extreme coordinates, where truncation toward zero and 32-bit
 * overflow would show.
 */
#include "model/geometry/shape_makers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace {

struct XY {
  LONG x, y;
  bool operator==(const XY&) const = default;
};
// GoogleTest finds this overload through argument-dependent lookup, so a failed comparison prints
// readable points instead of raw bytes. It must stay in the namespace of XY.
void PrintTo(const XY& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }

// Drops the flags so that a whole path compares with a list of points in one expectation; the
// flags are checked separately. The array must hold at least count nodes.
std::vector<XY> Coords(const PolyNode* n, int count) {
  std::vector<XY> v;
  for (int i = 0; i < count; ++i) v.push_back({n[i].x, n[i].y});
  return v;
}

}  // namespace

TEST(ShapeMakers, RectangleNodesAndCorners) {
  PolyNode n[5];
  MakeRectPath(n, 10, 20, 110, 220);
  EXPECT_EQ(Coords(n, 5), (std::vector<XY>{{10, 20}, {110, 20}, {110, 220}, {10, 220}, {10, 20}}));
  const DWORD flags[5] = {0x41, 1, 1, 1, 0xA1};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(n[i].flags, flags[i]);
  POINT c[4];
  RectToPolygon(c, RECT{10, 20, 110, 220});
  // The polygon has the same corner order as the path but lacks the fifth, closing point.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(CPoint(c[i]), CPoint(n[i].x, n[i].y)) << i;
}

TEST(ShapeMakers, EllipsePathNodes) {
  const DWORD flags[13] = {0x41, 2, 3, 4, 2, 3, 4, 2, 3, 4, 2, 3, 0xA4};
  PolyNode n[13];
  ASSERT_EQ(MakeEllipsePath(n, 0, 0, 1000, 2000), 13);
  // Centre (500, 1000); control offsets 11/20 of the half axes: 275 and 550.
  const std::vector<XY> want = {{0, 1000},   {0, 450},     {225, 0},     {500, 0},    {775, 0},
                                {1000, 450}, {1000, 1000}, {1000, 1550}, {775, 2000}, {500, 2000},
                                {225, 2000}, {0, 1550},    {0, 1000}};
  EXPECT_EQ(Coords(n, 13), want);
  for (int i = 0; i < 13; ++i) EXPECT_EQ(n[i].flags, flags[i]) << i;

  // Exchanged corners are normalised first.
  PolyNode m[13];
  ASSERT_EQ(MakeEllipsePath(m, 1000, 2000, 0, 0), 13);
  EXPECT_EQ(Coords(m, 13), want);

  // Odd sizes round the centre up; offsets of negative differences truncate toward zero:
  // cx = -1001 + 501 = -500, k(-501) = -5511 / 20 = -275.
  PolyNode o[13];
  ASSERT_EQ(MakeEllipsePath(o, -1001, -11, 0, 0), 13);
  EXPECT_EQ(o[3].x, -500);
  EXPECT_EQ(o[2].x, -500 - 275);
  EXPECT_EQ(o[0].y, -5);  // -11 + (12 >> 1)
}

// The flags are written even when the width or height is zero, so a caller must go by the returned
// 0 and not by the flags to tell that there is no ellipse.
TEST(ShapeMakers, EllipseOfEmptyRectangleHasNoNodesButItsFlags) {
  PolyNode n[13] = {};
  n[0].x = 77;
  EXPECT_EQ(MakeEllipsePath(n, 5, 0, 5, 100), 0);
  EXPECT_EQ(MakeEllipsePath(n, 0, 9, 100, 9), 0);
  EXPECT_EQ(n[0].flags, 0x41u);
  EXPECT_EQ(n[12].flags, 0xA4u);
  EXPECT_EQ(n[0].x, 77);  // no coordinates written
}

TEST(ShapeMakers, EllipseAtTheCoordinateLimitsDoesNotOverflow) {
  PolyNode n[13];
  ASSERT_EQ(MakeEllipsePath(n, INT_MIN, INT_MIN, INT_MAX, INT_MAX), 13);
  EXPECT_EQ(n[0].x, INT_MIN);
  EXPECT_EQ(n[6].x, INT_MAX);
  // The width here is 2^32 - 1, too large for 32 bits. Rounded up and halved it is 2^31, which
  // puts the centre at exactly 0.
  EXPECT_EQ(n[3].x, 0);  // INT_MIN + 2^31
}

TEST(ShapeMakers, EllipsePolygonAlwaysHas129PointsOnTheEllipse) {
  const RECT rects[] = {{0, 0, 1000, 2000}, {-500, -500, 500, 500},
                        {0, 0, 1, 1},       {300, 400, 0, 0},
                        {0, 0, 200000, 3},  {INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2}};
  for (const RECT& r : rects) {
    // Eight spare entries hold a sentinel, so a write just past the 129 points is noticed.
    std::vector<POINT> pts(129 + 8, POINT{12345, 12345});
    ASSERT_EQ(MakeEllipsePolygon(r.left, r.top, r.right, r.bottom, pts.data()), 129);
    EXPECT_EQ(pts[129].x, 12345) << "wrote past the 129 points";
    const double cx = (double(r.right) + r.left) / 2, cy = (double(r.bottom) + r.top) / 2;
    const double rx = std::fabs(double(r.right) - r.left) / 2, ry = std::fabs(double(r.bottom) - r.top) / 2;
    // The first point lies at the right argument even when the corners are exchanged: for {300,
    // 400, 0, 0} it is at x = 0, y = 200.
    EXPECT_EQ(pts[0].x, r.right);
    EXPECT_EQ(pts[0].y, static_cast<LONG>(cy));
    // On small axes the rounding to whole units is large compared with the radius, so the ellipse
    // equation is tested only from half axes of 100 up.
    if (rx >= 100 && ry >= 100) {
      for (int i = 0; i < 129; ++i) {
        const double u = (pts[i].x - cx) / rx, v = (pts[i].y - cy) / ry;
        EXPECT_NEAR(u * u + v * v, 1.0, 0.06) << i;
      }
      EXPECT_LE(std::fabs(double(pts[128].x) - pts[0].x) + std::fabs(double(pts[128].y) - pts[0].y),
                0.06 * (rx + ry));
    }
  }
  POINT unused[129];
  EXPECT_EQ(MakeEllipsePolygon(0, 0, 0, 100, unused), 0);
  EXPECT_EQ(MakeEllipsePolygon(0, 7, 100, 7, unused), 0);
}

TEST(ShapeMakers, EllipseAndStarPoints) {
  POINT p;
  EllipsePoint(0, 0, 1000, 2000, 0.0, &p);
  EXPECT_EQ(CPoint(p), CPoint(1000, 1000));
  EllipsePoint(-5, 0, -5, 100, 1.0, &p);  // empty: the integer midpoint, truncated
  EXPECT_EQ(CPoint(p), CPoint(-5, 50));
  EllipsePoint(-3, -3, 0, 0, 0.0, &p);             // cos 0 * 1.5 + -1.5 = 0
  EXPECT_EQ(CPoint(p), CPoint(0, -1));             // sin 0 * 1.5 - 1.5 = -1.5 -> -1
  StarPoint(0, 0, 1000, 1000, 0.0, &p, TRUE, 40);  // half axes 500 reduced by 40 %
  EXPECT_EQ(CPoint(p), CPoint(800, 500));
  // With FALSE the percentage has no effect: 500 + 500 = 1000.
  StarPoint(0, 0, 1000, 1000, 0.0, &p, FALSE, 40);
  EXPECT_EQ(CPoint(p), CPoint(1000, 500));
}

TEST(ShapeMakers, StarPolygon) {
  POINT pts[80];
  pts[0] = {-9, -9};
  // Corner counts of 2 and 37 are refused with a return of 1, although no point is written, so 1
  // must not be read as one valid point.
  EXPECT_EQ(MakeStarPolygon(pts, 0, 0, 1000, 1000, 2, 0, 0), 1);
  EXPECT_EQ(MakeStarPolygon(pts, 0, 0, 1000, 1000, 37, 1, 50), 1);
  EXPECT_EQ(CPoint(pts[0]), CPoint(-9, -9)) << "nothing written";

  // A five-pointed star: 11 points, the last repeating the first, one corner on the top edge,
  // the inner points on half the radius.
  ASSERT_EQ(MakeStarPolygon(pts, 0, 0, 1000, 1000, 5, 1, 50), 11);
  EXPECT_EQ(CPoint(pts[10]), CPoint(pts[0]));
  LONG minY = pts[0].y;
  // Corners sit at even indices and inner points at odd ones. If each coordinate is off by less
  // than one unit, the distance is off by less than 1.42, which the tolerance of 1.5 covers.
  for (int i = 0; i < 10; ++i) {
    minY = std::min(minY, pts[i].y);
    const double r = std::hypot(pts[i].x - 500.0, pts[i].y - 500.0);
    EXPECT_NEAR(r, i % 2 ? 250 : 500, 1.5) << i;
  }
  EXPECT_EQ(minY, 0);

  // Even corner counts lie symmetric to both axes (within truncation on both sides).
  ASSERT_EQ(MakeStarPolygon(pts, 0, 0, 1000, 1000, 6, 0, 0), 7);
  for (int i = 0; i < 6; ++i) {
    bool mirrored = false;
    // Looks for a partner at 1000 - x and the same y, in whatever order the points come. A corner
    // on the axis x = 500 is its own partner.
    for (int j = 0; j < 6; ++j)
      mirrored |= std::abs(pts[j].x - (1000 - pts[i].x)) <= 2 && std::abs(pts[j].y - pts[i].y) <= 2;
    EXPECT_TRUE(mirrored) << i;
  }
  // 36 corners with inner points need 2 * 36 + 1 = 73 entries, which still fit the 80 of the
  // array.
  EXPECT_EQ(MakeStarPolygon(pts, 0, 0, 1000, 1000, 36, 1, 10), 73);
}

TEST(ShapeMakers, LineToBezierPutsControlsOnTheThirds) {
  POINT p[4];
  LineToBezier(p, 0, 0, 300, -300);
  EXPECT_EQ(CPoint(p[1]), CPoint(100, -100));
  EXPECT_EQ(CPoint(p[2]), CPoint(200, -200));
  LineToBezier(p, 0, 0, -10, 10);  // -3.33 -> -3, -6.67 -> -6: toward zero
  EXPECT_EQ(CPoint(p[0]), CPoint(0, 0));
  EXPECT_EQ(CPoint(p[1]), CPoint(-3, 3));
  EXPECT_EQ(CPoint(p[2]), CPoint(-6, 6));
  EXPECT_EQ(CPoint(p[3]), CPoint(-10, 10));
  // The difference of these ends is 2^32 - 1. Wrapped to 32 bits it would be -1, a third of that
  // truncates to 0, and the first control point would fall on the start.
  LineToBezier(p, INT_MIN, INT_MAX, INT_MAX, INT_MIN);
  EXPECT_GT(p[1].x, INT_MIN);
  EXPECT_LT(p[1].x, p[2].x);
  EXPECT_GT(p[1].y, p[2].y);
}
