#include "model/geometry/primitives.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "model/geometry/numeric.h"
#include "model/geometry/shape_makers.h"

namespace {

const POINT kSquare[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};

std::vector<PolyNode> RectNodes(int l, int t, int r, int b) {
  std::vector<PolyNode> n(5);
  MakeRectPath(n.data(), l, t, r, b);
  return n;
}

}  // namespace

TEST(HitTestPolyline, ToleranceBoxAndPerpendicularFoot) {
  const POINT line[] = {{0, 0}, {100, 0}};
  const POINT diag[] = {{0, 0}, {100, 100}};
  const POINT vert[] = {{10, 0}, {10, 100}};
  const struct {
    const POINT* pts;
    int x, y, t, hit;
    POINT foot;
  } cases[] = {
      {line, 50, 5, 5, 0, {50, 0}},   {line, 50, 6, 5, -1, {}},
      {line, 105, 0, 5, 0, {105, 0}},  // inside the grown box, edges included
      {line, 106, 0, 5, -1, {}},      {diag, 60, 40, 10, 0, {50, 50}},
      {diag, 60, 40, 9, -1, {}},      {vert, 13, 50, 3, 0, {10, 50}},
  };
  for (const auto& c : cases) {
    POINT foot{-1, -1};
    EXPECT_EQ(HitTestPolyline(2, c.pts, c.x, c.y, c.t, &foot), c.hit) << c.x << "," << c.y;
    if (c.hit >= 0) {
      EXPECT_EQ(CPoint(foot), CPoint(c.foot)) << c.x << "," << c.y;
    }
  }
  // The first segment hit wins; a zero-length segment is never hit.
  const POINT chain[] = {{0, 0}, {0, 0}, {100, 0}, {100, 100}, {100, 100}};
  EXPECT_EQ(HitTestPolyline(5, chain, 0, 0, 2, nullptr), 1);
  EXPECT_EQ(HitTestPolyline(5, chain, 100, 60, 2, nullptr), 2);
  EXPECT_EQ(HitTestPolyline(5, chain, 100, 100, 0, nullptr), 2);
  const POINT dot[] = {{5, 5}, {5, 5}};
  EXPECT_EQ(HitTestPolyline(2, dot, 5, 5, 10, nullptr), -1);
  EXPECT_EQ(HitTestPolyline(1, dot, 5, 5, 10, nullptr), -1);
}

TEST(PtInPolygon, EdgesAndBoundsPreTest) {
  const struct {
    int x, y;
    BOOL inside;
  } cases[] = {{50, 50, 1}, {100, 50, 0}, {0, 50, 1}, {50, 0, 1}, {50, 100, 0}, {-1, 50, 0}, {99, 99, 1}};
  for (const auto& c : cases) {
    RECT b{0, 0, 0, 0};
    EXPECT_EQ(PtInPolygon(kSquare, 5, c.x, c.y, &b), c.inside) << c.x << "," << c.y;
    EXPECT_EQ(CRect(b), CRect(0, 0, 100, 100));
  }
  // A given rectangle is used as it stands, even when it cuts the polygon.
  RECT small{0, 0, 40, 40};
  EXPECT_EQ(PtInPolygon(kSquare, 5, 50, 50, &small), 0);
  EXPECT_EQ(IsPointInPolygon(kSquare, 5, 20, 20, &small), 1);
  // The polygon is not closed implicitly: without its repeated first point the left edge is
  // missing and a point left of the square counts one crossing.
  RECT wide{-100, -100, 200, 200};
  EXPECT_EQ(PtInPolygon(kSquare, 4, -10, 50, &wide), 1);
  EXPECT_EQ(PtInPolygon(kSquare, 5, -10, 50, &wide), 0);
  RECT none{0, 0, 0, 0};
  EXPECT_EQ(PtInPolygon(kSquare, 0, 0, 0, &none), 0);
}

TEST(PtInPolygon, ConcaveShape) {
  // An L: the notch at the top right is outside.
  const POINT l[] = {{0, 0}, {50, 0}, {50, 50}, {100, 50}, {100, 100}, {0, 100}, {0, 0}};
  RECT b{0, 0, 0, 0};
  EXPECT_EQ(PtInPolygon(l, 7, 75, 25, &b), 0);
  EXPECT_EQ(PtInPolygon(l, 7, 75, 75, &b), 1);
  EXPECT_EQ(PtInPolygon(l, 7, 25, 25, &b), 1);
  EXPECT_EQ(PolygonInPolygon(l, 7, nullptr, 0), 1);
  const POINT inner[] = {{10, 10}, {40, 90}, {90, 90}};
  EXPECT_EQ(PolygonInPolygon(l, 7, inner, 3), 1);
  const POINT across[] = {{10, 10}, {75, 25}};
  EXPECT_EQ(PolygonInPolygon(l, 7, across, 2), 0);
}

TEST(PtInPolygon, LargestPolygonAtTheCoordinateLimits) {
  // 65,535 points, the most the count allows, on a circle of radius 2^30.
  std::vector<POINT> pts(65535);
  const double r = 1073741824.0;
  for (int i = 0; i < 65534; ++i) {
    const double a = 2 * M_PI * i / 65534;
    pts[i] = {TruncToInt(r * std::cos(a)), TruncToInt(r * std::sin(a))};
  }
  pts[65534] = pts[0];
  RECT b{0, 0, 0, 0};
  EXPECT_EQ(PtInPolygon(pts.data(), 65535, 0, 0, &b), 1);
  EXPECT_EQ(PtInPolygon(pts.data(), 65535, 1000000000, 1000000000, &b), 0);
  EXPECT_EQ(PtInPolygon(pts.data(), 65535, 1073000000, 0, &b), 1);
  RECT all{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
  EXPECT_EQ(PtInPolygon(pts.data(), 65535, INT_MIN, INT_MAX - 1, &all), 0);
}

TEST(PtInPath, EvenOddOverSubpaths) {
  // A square with a square hole, and an ellipse of cubics apart from it.
  std::vector<PolyNode> nodes = RectNodes(0, 0, 300, 300);
  const auto hole = RectNodes(100, 100, 200, 200);
  nodes.insert(nodes.end(), hole.begin(), hole.end());
  PolyNode ellipse[13];
  MakeEllipsePath(ellipse, 1000, 0, 2000, 500);
  nodes.insert(nodes.end(), ellipse, ellipse + 13);
  const int counts[] = {5, 5, 13};
  const struct {
    int x, y;
    BOOL inside;
  } cases[] = {{50, 50, 1}, {150, 150, 0}, {250, 150, 1}, {500, 150, 0}, {1500, 250, 1}, {1010, 10, 0}};
  for (const auto& c : cases) {
    RECT position{0, 0, 2001, 501};
    EXPECT_EQ(PtInPath(nodes.data(), 23, 3, counts, c.x, c.y, &position), c.inside) << c.x << "," << c.y;
    EXPECT_EQ(CRect(position), CRect(0, 0, 2001, 501));
    // An all-zero rectangle receives the first subpath's bounds, which then bound every subpath:
    // points of the ellipse beyond them are outside.
    RECT zero{0, 0, 0, 0};
    EXPECT_EQ(PtInPath(nodes.data(), 23, 3, counts, c.x, c.y, &zero), c.x < 300 && c.inside)
        << c.x << "," << c.y;
    EXPECT_EQ(CRect(zero), CRect(0, 0, 300, 300));
  }
  EXPECT_EQ(PtInPath(nodes.data(), 0, 0, nullptr, 50, 50, nullptr), 0);
  const int tooMany[] = {5, 5, 14};  // counts that run past the nodes are refused
  EXPECT_EQ(PtInPath(nodes.data(), 23, 3, tooMany, 50, 50, nullptr), 0);
}

TEST(PtInPath, SubpathLongerThan65535PointsIsTestedWhole) {
  // 70,000 line nodes around a circle: cut at 16 bits, only a small arc would remain and the
  // centre would be outside.
  const int n = 70000;
  std::vector<PolyNode> nodes(n);
  for (int i = 0; i < n; ++i) {
    const double a = 2 * M_PI * i / (n - 1);
    nodes[i] = {NODE_LINE, TruncToInt(1e6 * std::cos(a)), TruncToInt(1e6 * std::sin(a))};
  }
  nodes[n - 1].x = nodes[0].x, nodes[n - 1].y = nodes[0].y;
  RECT b{0, 0, 0, 0};
  EXPECT_EQ(PtInPath(nodes.data(), n, 1, &n, 0, 0, &b), 1);
  EXPECT_EQ(PtInPath(nodes.data(), n, 1, &n, 990000, 990000, &b), 0);
}

TEST(Orientation, SidesAndCollinearCases) {
  EXPECT_EQ(Orientation({0, 0}, {10, 0}, {10, 10}), 1);
  EXPECT_EQ(Orientation({0, 0}, {10, 0}, {10, -10}), -1);
  EXPECT_EQ(Orientation({0, 0}, {10, 0}, {20, 0}), -1);
  const struct {
    POINT a, b, c;
    int want;
  } classify[] = {
      {{0, 0}, {10, 0}, {20, 0}, 2},  {{0, 0}, {20, 0}, {10, 0}, 3},    {{0, 0}, {10, 0}, {-10, 0}, 3},
      {{0, 0}, {10, 0}, {10, 10}, 1}, {{0, 0}, {10, 0}, {10, -10}, -1}, {{0, 0}, {0, 10}, {0, 10}, 2},
  };
  for (const auto& k : classify) EXPECT_EQ(ClassifyPoint(k.a, k.b, k.c), k.want);
  EXPECT_TRUE(AreCollinear({0, 0}, {10, 10}, {-30, -30}));
  EXPECT_FALSE(AreCollinear({0, 0}, {10, 10}, {31, 30}));
  // Exact even where the products exceed 64 bits.
  EXPECT_TRUE(AreCollinear({INT_MIN, INT_MIN}, {0, 0}, {INT_MAX, INT_MAX}));
  EXPECT_FALSE(AreCollinear({INT_MIN, INT_MIN}, {0, 0}, {INT_MAX, INT_MAX - 1}));
  EXPECT_TRUE(IsBezierFlat({0, 0}, {30, 30}, {-10, -10}, {90, 90}));
  EXPECT_FALSE(IsBezierFlat({0, 0}, {30, 31}, {60, 60}, {90, 90}));
  EXPECT_TRUE(IsBezierFlat({INT_MIN, 0}, {0, 0}, {5, 0}, {INT_MAX, 0}));
}

TEST(Orientation, TurnDirectionIgnoresSmallComponents) {
  EXPECT_EQ(TurnDirection({0, 0}, {10, 0}, {0, 0}, {-3, 0}), 0);
  EXPECT_EQ(TurnDirection({0, 0}, {10, 0}, {0, 0}, {-10, 0}), 1);
  EXPECT_EQ(TurnDirection({0, 0}, {0, 10}, {0, 0}, {0, -10}), 1);
  EXPECT_EQ(TurnDirection({0, 0}, {10, 10}, {0, 0}, {-10, 4}), 1);
  EXPECT_EQ(TurnDirection({0, 0}, {10, 10}, {0, 0}, {-10, 10}), 0);
  EXPECT_EQ(TurnDirection({0, 0}, {10, 0}, {0, 0}, {10, 0}), 0);
}

TEST(Angles, CosineRuleAndSign) {
  const double kErr = 1e-9;
  // Right angle: the cosine is exactly 0.
  EXPECT_DOUBLE_EQ(VertexAngle({10, 0}, {0, 0}, {0, 10}, 1), -kHalfPi);
  EXPECT_NEAR(VertexAngle({10, 0}, {0, 0}, {0, 10}, -1), kHalfPi - 2 * kPi, kErr);
  // Straight through and a 45 degree bend.
  EXPECT_DOUBLE_EQ(VertexAngle({0, 0}, {10, 0}, {20, 0}, 1), -kPi);
  EXPECT_NEAR(VertexAngle({0, 0}, {10, 0}, {20, 10}, 1), -(kPi - std::acos(-1) / 4), 1e-6);
  // Folded back and very sharp angles give -pi.
  EXPECT_DOUBLE_EQ(VertexAngle({0, 0}, {10, 0}, {0, 0}, 1), -kPi);
  EXPECT_DOUBLE_EQ(VertexAngle({0, 0}, {1000, 0}, {0, 40}, 1), -kPi);
  // A zero-length arm counts as a right angle.
  EXPECT_DOUBLE_EQ(VertexAngle({0, 0}, {0, 0}, {0, 10}, 1), -kHalfPi);
  // The signed form takes its sign from the side of the turn.
  EXPECT_DOUBLE_EQ(SignedVertexAngle({0, 10}, {0, 0}, {10, 0}), -kHalfPi);
  EXPECT_NEAR(SignedVertexAngle({10, 0}, {0, 0}, {0, 10}), kHalfPi - 2 * kPi, kErr);
  // ... and has no small-angle rule.
  EXPECT_NEAR(SignedVertexAngle({0, 0}, {1000, 0}, {0, 40}), -std::atan2(40.0, 1000.0), 1e-9);
}

TEST(SegmentIntersect, ResultDoesNotDependOnOrder) {
  const struct {
    POINT a0, a1, b0, b1;
    int kind;
    POINT at;
  } cases[] = {
      {{0, 0}, {10, 10}, {0, 10}, {10, 0}, 1, {5, 5}},   // crossing
      {{0, 0}, {10, 0}, {5, 0}, {20, 0}, 2, {10, 0}},    // collinear overlap
      {{0, 0}, {10, 0}, {10, 0}, {10, 10}, 1, {10, 0}},  // touching at an end
      {{0, 0}, {10, 0}, {10, 0}, {20, 0}, 1, {10, 0}},   // collinear, end to end
      {{0, 0}, {20, 0}, {5, 0}, {10, 0}, 2, {10, 0}},    // one inside the other
      {{0, 0}, {10, 0}, {0, 1}, {10, 1}, 0, {}},         // parallel apart
      {{0, 0}, {10, 0}, {11, 0}, {20, 0}, 0, {}},        // collinear apart
      {{0, 0}, {10, 10}, {6, 0}, {20, -30}, 0, {}},      // lines cross outside both
      {{0, 0}, {10, 10}, {3, 3}, {3, 3}, 2, {3, 3}},     // a point on a segment
      {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}, 1, {0, 0}},
  };
  for (const auto& c : cases) {
    const POINT orders[8][4] = {{c.a0, c.a1, c.b0, c.b1}, {c.a1, c.a0, c.b0, c.b1}, {c.a0, c.a1, c.b1, c.b0},
                                {c.a1, c.a0, c.b1, c.b0}, {c.b0, c.b1, c.a0, c.a1}, {c.b1, c.b0, c.a0, c.a1},
                                {c.b0, c.b1, c.a1, c.a0}, {c.b1, c.b0, c.a1, c.a0}};
    for (const auto& o : orders) {
      POINT at{-77, -77};
      EXPECT_EQ(SegmentIntersect(o[0], o[1], o[2], o[3], &at), c.kind)
          << c.a0.x << "," << c.a0.y << " " << c.b0.x;
      if (c.kind) {
        EXPECT_EQ(CPoint(at), CPoint(c.at)) << c.a0.x << "," << c.a0.y << " " << c.b0.x;
      }
    }
  }
  POINT at;
  EXPECT_EQ(SegmentIntersect({5, 5}, {5, 5}, {5, 5}, {5, 5}, &at), 0);  // nothing to measure along
}

TEST(Segments, LengthsAndPointsAlong) {
  EXPECT_EQ(SegmentLength({0, 0}, {0, -7}), 7.0);
  EXPECT_EQ(SegmentLength({3, 1}, {3, 1}), 0.0);
  EXPECT_EQ(SegmentLength({0, 0}, {3, 4}), 5.0);
  EXPECT_EQ(SegmentLength({INT_MIN, 0}, {INT_MAX, 0}), 4294967295.0);
  POINT p;
  PointAlongSegment({0, 0}, {3, 4}, 2.5, &p);
  EXPECT_EQ(CPoint(p), CPoint(1, 2));  // 1.5 and 2.0 truncated
  PointAlongSegment({0, 0}, {3, 4}, -2.5, &p);
  EXPECT_EQ(CPoint(p), CPoint(1, 2));
  PointAlongSegment({0, 0}, {-3, -4}, 2.5, &p);
  EXPECT_EQ(CPoint(p), CPoint(-1, -2));
  PointAlongSegment({9, 9}, {9, 9}, 100, &p);
  EXPECT_EQ(CPoint(p), CPoint(9, 9));
  PointAlongSegment({9, 9}, {100, 9}, 0, &p);
  EXPECT_EQ(CPoint(p), CPoint(9, 9));
  // The difference is multiplied by the distance before the division by the length, so points
  // that lie on whole units are exact and not one unit short toward the start.
  const struct {
    POINT p0, p1;
    double d;
    POINT want;
  } along[] = {
      {{0, 0}, {22, 0}, 15, {15, 0}},
      {{0, 0}, {147, 196}, 5, {3, 4}},
      {{1000, -7}, {1000, -29}, -15, {1000, -22}},
      {{22, 0}, {0, 0}, 15, {7, 0}},
  };
  for (const auto& c : along) {
    PointAlongSegment(c.p0, c.p1, c.d, &p);
    EXPECT_EQ(CPoint(p), CPoint(c.want)) << c.p1.x << "," << c.p1.y << " at " << c.d;
  }
  EXPECT_TRUE(IsNearPercent({0, 0}, {4, -5}, 1000));
  EXPECT_FALSE(IsNearPercent({0, 0}, {5, -5}, 1000));
  EXPECT_FALSE(IsNearPercent({0, 0}, {0, 0}, 99));
}

TEST(Segments, RotationRoundsHalfUp) {
  POINT p;
  RotatePoint(10, 0, 0, 0, kHalfPi, &p);  // exactly pi/2: sin 1, cos 0
  EXPECT_EQ(CPoint(p), CPoint(0, 10));
  RotatePoint(1010, 500, 1000, 500, kHalfPi, &p);
  EXPECT_EQ(CPoint(p), CPoint(1000, 510));
  // A half turn lands a hair short of -10, and +0.5 then truncation gives -9.
  RotatePoint(10, 0, 0, 0, kPi, &p);
  EXPECT_EQ(CPoint(p), CPoint(-9, 0));
  RotatePoint(INT_MAX, INT_MAX, INT_MIN, INT_MIN, kPi, &p);
  EXPECT_EQ(p.x, INT_MIN);
}

TEST(Segments, ChordDeviation) {
  const POINT pts[] = {{0, 0}, {50, 10}, {100, 0}};
  EXPECT_TRUE(ChordDeviation(pts, 3, 10.0));  // within, edge included
  EXPECT_FALSE(ChordDeviation(pts, 3, 9.99));
  EXPECT_TRUE(ChordDeviation(pts, 2, 0.0));
  const POINT loop[] = {{0, 0}, {50, 0}, {0, 0}};
  EXPECT_FALSE(ChordDeviation(loop, 3, 1e9));
  EXPECT_FALSE(ChordDeviation(loop, 1, 1e9));
  EXPECT_FALSE(ChordDeviation(loop, 0, 1e9));
}

TEST(Bounds, GrowMapAndCompare) {
  RECT r;
  ResetBounds(&r);
  EXPECT_EQ(CRect(r), CRect(0x7FFFFFFF, 0x7FFFFFFF, -2147483647, -2147483647));
  GrowBounds(5, -5, &r);
  EXPECT_EQ(CRect(r), CRect(5, -5, 5, -5));
  const PolyNode nodes[] = {{0x41, 0, 0}, {2, -50, 300}, {3, 200, 300}, {4, 100, 0}};
  NodesBounds(nodes, 4, &r);
  EXPECT_EQ(CRect(r), CRect(-50, -5, 200, 300));  // control points included
  const POINT pts[] = {{1000, 1000}};
  PointsBounds(pts, 1, &r);
  EXPECT_EQ(CRect(r), CRect(-50, -5, 1000, 1000));
  RectFromPoints(10, -10, -10, 10, &r);
  EXPECT_EQ(CRect(r), CRect(-10, -10, 10, 10));

  EXPECT_FALSE(RectsDisjoint(0, 0, 10, 10, 10, 0, 20, 10));  // touching
  EXPECT_TRUE(RectsDisjoint(0, 0, 10, 10, 11, 0, 20, 10));
  EXPECT_TRUE(RectsDisjoint(RECT{0, 0, 10, 10}, RECT{0, 11, 10, 20}));
  EXPECT_FALSE(RectsDisjoint(RECT{0, 0, 10, 10}, RECT{5, 5, 6, 6}));

  const PolyNode low[] = {{1, 5, 3}, {1, 4, 1}, {3, 2, 1}, {1, 2, 1}, {1, 9, 9}};
  EXPECT_EQ(LowestNodeIndex(low, 5), 2);  // smallest y, then smallest x, first such, any type
  EXPECT_EQ(LowestNodeIndex(low, 0), -1);
}

TEST(Bounds, MapPointsRectScalesAndMirrors) {
  const RECT s{0, 0, 100, 100};
  const struct {
    RECT d;
    POINT in, out;
  } cases[] = {
      {{0, 0, -50, 100}, {100, 50}, {-50, 50}},  // right edge dragged across the left: mirrored
      {{0, 0, 200, 50}, {100, 100}, {200, 50}},  // plain scaling
      {{10, 10, 60, 60}, {-20, 30}, {0, 25}},    // points outside the source scale too
      {{0, 0, 100, -100}, {50, 25}, {50, -25}},  // bottom across the top
      {{0, 0, 100, 100}, {33, -7}, {33, -7}},    // identity
  };
  for (const auto& c : cases) {
    PolyNode n{1, c.in.x, c.in.y};
    MapPointsRect(s, c.d, &n, 1);
    EXPECT_EQ(CPoint(n.x, n.y), CPoint(c.out)) << c.d.right << "," << c.d.bottom;
  }
  // A source without width (a vertical line) keeps the x scale 1 and lands on the target's left.
  PolyNode n{1, 5, 50};
  MapPointsRect(RECT{5, 0, 5, 100}, RECT{15, 0, 40, 200}, &n, 1);
  EXPECT_EQ(CPoint(n.x, n.y), CPoint(15, 100));
  RECT r{0, 0, 100, 50};
  MapRectRect(s, RECT{0, 0, 200, 200}, &r);
  EXPECT_EQ(CRect(r), CRect(0, 0, 200, 100));
  // Scaling up from the coordinate limits saturates instead of wrapping.
  PolyNode far{1, INT_MAX, INT_MIN};
  MapPointsRect(RECT{0, 0, 1, 1}, RECT{0, 0, 1000, 1000}, &far, 1);
  EXPECT_EQ(CPoint(far.x, far.y), CPoint(INT_MAX, INT_MIN));
}
