#include "model/geometry/bezier.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "model/geometry/primitives.h"

namespace {

// Sets the printing flag for the life of the object.
class PrintingScope {
 public:
  explicit PrintingScope(BOOL on) : saved_(g_bPrinting) { g_bPrinting = on; }
  ~PrintingScope() { g_bPrinting = saved_; }

 private:
  BOOL saved_;
};

std::vector<PolyNode> Cubic(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3) {
  return {{NODE_FIRST | NODE_LINE, x0, y0}, {2, x1, y1}, {3, x2, y2}, {4, x3, y3}};
}

// floor(32768 B_k(i / d)) in exact integers: the weights the flattening must use.
int64_t Weight(int k, int64_t i, int64_t d) {
  const int64_t binom[4] = {1, 3, 3, 1};
  int64_t num = binom[k] * 32768;
  for (int j = 0; j < k; ++j) num *= i;
  for (int j = k; j < 3; ++j) num *= d - i;
  return num / (d * d * d);
}

}  // namespace

TEST(Flattening, PointCountsByLevel) {
  const struct {
    int level, points;
  } cases[] = {{0, 12}, {1, 8},   {2, 12}, {3, 22}, {4, 33}, {5, 48},
               {6, 72}, {7, 108}, {8, 12}, {9, 12}, {-1, 12}};
  const auto c = Cubic(0, 0, 1000, 5000, 9000, -3000, 10000, 0);
  for (const auto& k : cases) {
    std::vector<POINT> out(120);
    EXPECT_EQ(FlattenBezier(out.data(), c.data(), k.level), k.points) << k.level;
    EXPECT_EQ(FlattenPointCount(k.level), k.points) << k.level;
    EXPECT_EQ(CPoint(out[0]), CPoint(0, 0));
    EXPECT_EQ(CPoint(out[k.points - 1]), CPoint(10000, 0));
  }
  std::vector<POINT> out(120);
  EXPECT_LE(FlattenBezierTol(out.data(), c.data(), 0, 1, 1), 5);
  EXPECT_EQ(FlattenBezierTol(out.data(), c.data(), 0, 0, 0), 5);
}

TEST(Flattening, WeightsAreTheFlooredBernsteinValues) {
  // With P1 = (32768, 0), P2 = (0, 32768) and P3 = (0, 0) an interior point is (w1, w2); with
  // only P3 = (32768, 32768) it is (w3, w3).
  const auto probe12 = Cubic(0, 0, 32768, 0, 0, 32768, 0, 0);
  const auto probe3 = Cubic(0, 0, 0, 0, 0, 0, 32768, 32768);
  std::vector<POINT> a(120), b(120);
  FlattenBezier(a.data(), probe12.data(), 0);
  const int n5 = FlattenBezierTol(b.data(), probe12.data(), 0, 0, 0);
  ASSERT_EQ(n5, 5);
  EXPECT_EQ(b[1].x, 13824);  // the five-point table's first row: 13824, 13824, 4608, 512
  EXPECT_EQ(b[1].y, 4608);
  FlattenBezierTol(b.data(), probe3.data(), 0, 0, 0);
  EXPECT_EQ(b[1].x, 512);
  for (int level = 1; level <= 7; ++level) {
    const int n = FlattenBezier(a.data(), probe12.data(), level);
    FlattenBezier(b.data(), probe3.data(), level);
    for (int i = 1; i < n - 1; ++i) {
      ASSERT_EQ(a[i].x, Weight(1, i, n - 1)) << level << " " << i;
      ASSERT_EQ(a[i].y, Weight(2, i, n - 1)) << level << " " << i;
      ASSERT_EQ(b[i].x, Weight(3, i, n - 1)) << level << " " << i;
    }
  }
}

TEST(Flattening, PointsLieOnTheExactCurve) {
  // Oracle: the exact cubic at t = i / (n - 1). The floored weights lose at most 1/32768 of each
  // control distance, and the sum is truncated.
  const auto c = Cubic(-40000, 70000, 150000, -90000, -20000, 250000, 260000, 30000);
  std::vector<POINT> out(120);
  for (int level = 1; level <= 7; ++level) {
    const int n = FlattenBezier(out.data(), c.data(), level);
    for (int i = 0; i < n; ++i) {
      const double t = double(i) / (n - 1), s = 1 - t;
      const double b[4] = {s * s * s, 3 * t * s * s, 3 * t * t * s, t * t * t};
      double x = 0, y = 0;
      for (int k = 0; k < 4; ++k) x += b[k] * c[k].x, y += b[k] * c[k].y;
      EXPECT_NEAR(out[i].x, x, 3 * 300000.0 / 32768 + 1) << level << " " << i;
      EXPECT_NEAR(out[i].y, y, 3 * 340000.0 / 32768 + 1) << level << " " << i;
    }
  }
}

TEST(Flattening, PrintingFlagChoosesTheAutomaticLevel) {
  const auto c = Cubic(0, 0, 100, 100, 200, 100, 300, 0);
  std::vector<POINT> out(120);
  {
    PrintingScope screen(FALSE);
    EXPECT_EQ(FlattenBezierAuto(out.data(), c.data()), 12);
    EXPECT_EQ(FlattenPath(out.data(), nullptr, c.data(), 4, 0), 12);
  }
  {
    PrintingScope printing(TRUE);
    EXPECT_EQ(FlattenBezierAuto(out.data(), c.data()), 33);
    EXPECT_EQ(FlattenPath(out.data(), nullptr, c.data(), 4, 0), 33);
    EXPECT_EQ(FlattenPath(out.data(), nullptr, c.data(), 4, 2), 12);         // an explicit level holds
    EXPECT_EQ(FlattenPathIndexed(out.data(), nullptr, c.data(), 4, 0), 12);  // level 0 is not automatic here
    int counts[1];
    const int nodeCount = 4;
    EXPECT_EQ(FlattenSubpaths(out.data(), counts, c.data(), 1, &nodeCount, nullptr), 33);
  }
}

TEST(Flattening, CoincidentNodes) {
  const auto c = Cubic(7, -7, 7, -7, 7, -7, 7, -7);
  std::vector<POINT> out(120);
  ASSERT_EQ(FlattenBezier(out.data(), c.data(), 4), 33);
  for (int i = 0; i < 33; ++i) EXPECT_EQ(CPoint(out[i]), CPoint(7, -7));
  EXPECT_EQ(FlattenBezierTol(out.data(), c.data(), 4, 1, 1), 2);
  EXPECT_EQ(FlattenBezierAdaptive(nullptr, out.data(), c.data(), FALSE), 2);
}

TEST(Flattening, ToleranceDropsOnlyPointsInsideTheOpenBox) {
  // A horizontal cubic: a zero y tolerance leaves an empty box, so nothing is dropped however
  // wide the x tolerance; with both wide only the end points remain.
  const auto c = Cubic(0, 0, 1000, 0, 2000, 0, 3000, 0);
  std::vector<POINT> out(120);
  EXPECT_EQ(FlattenBezierTol(out.data(), c.data(), 7, 1000000, 0), 108);
  EXPECT_EQ(FlattenBezierTol(out.data(), c.data(), 7, 1000000, 1000000), 2);
  // Points 27 or 28 units apart (3000 / 107, truncated): a box of half-width 27 does not hold
  // the next point (the edge is open), one of 29 holds every other one.
  EXPECT_EQ(FlattenBezierTol(out.data(), c.data(), 7, 27, 1), 108);
  EXPECT_LT(FlattenBezierTol(out.data(), c.data(), 7, 28, 1), 108);
  const int kept = FlattenBezierTol(out.data(), c.data(), 7, 29, 1);
  EXPECT_GE(kept, 54);
  EXPECT_LE(kept, 56);
  for (int i = 1; i + 1 < kept; ++i) EXPECT_GE(out[i].x - out[i - 1].x, 29);
}

TEST(Flattening, LengthEstimateChoosesTheAdaptiveLevel) {
  // A straight cubic with its controls at the thirds of the chord: |M - P0| = chord / 2 and
  // |M - P1| = chord / 6, so the estimate is two thirds of the chord.
  const struct {
    int chord, length, points;
  } cases[] = {
      {300, 200, 2},          // below 500: the end points only
      {3000, 2000, 8},        // level 1, every point 428 apart stays beyond the 333 tolerance
      {18000, 12000, 12},     // level 2 by tolerance
      {30000, 20000, 22},     // level 3
      {90000, 60000, 33},     // level 4
      {150000, 100000, 48},   // level 5
      {300000, 200000, 72},   // level 6
      {600000, 400000, 108},  // level 7
  };
  for (const auto& k : cases) {
    const auto c = Cubic(0, 0, k.chord / 3, 0, 2 * k.chord / 3, 0, k.chord, 0);
    EXPECT_EQ(BezierLength(c.data(), 1.0, 1.0), k.length) << k.chord;
    std::vector<POINT> out(120);
    RECT b{-5, -5, -5, -5};
    EXPECT_EQ(FlattenBezierAdaptive(&b, out.data(), c.data(), TRUE), k.points) << k.chord;
    EXPECT_EQ(b.left, 0);
    EXPECT_EQ(b.right, k.chord);
    EXPECT_EQ(b.top, 0);
    EXPECT_EQ(b.bottom, 0);
  }
  // The scales multiply the differences of each axis.
  const auto c = Cubic(0, 0, 100, 0, 200, 0, 300, 0);
  EXPECT_EQ(BezierLength(c.data(), 10.0, 1.0), 2000);
  EXPECT_EQ(BezierLength(c.data(), 1.0, 10.0), 200);
}

TEST(Flattening, BoundsGrowAndResetOnRequest) {
  const auto c = Cubic(0, 0, 0, 900, 900, 900, 900, 0);
  std::vector<POINT> out(120);
  RECT b{-100, -100, -50, -50};
  FlattenBezierBounds(&b, out.data(), c.data(), FALSE, 2);
  EXPECT_EQ(b.left, -100);
  EXPECT_EQ(b.right, 900);
  EXPECT_GT(b.bottom, 600);  // the curve's bulge, not its control points (900)
  EXPECT_LT(b.bottom, 900);
  FlattenBezierAutoBounds(&b, out.data(), c.data(), TRUE);
  EXPECT_EQ(b.left, 0);
  EXPECT_EQ(b.top, 0);
  EXPECT_EQ(FlattenBezierBounds(nullptr, out.data(), c.data(), TRUE, 3), 22);
}

TEST(Flattening, PathOfLineAndTwoCubicsWithIndexes) {
  const std::vector<PolyNode> nodes = {{0x41, 0, 0},   {2, 100, 200},  {3, 300, 200}, {4, 400, 0},
                                       {2, 500, -200}, {3, 700, -200}, {0x24, 800, 0}};
  std::vector<POINT> out(7 * 11);
  std::vector<int> index(7, -1);
  ASSERT_EQ(FlattenPath(out.data(), index.data(), nodes.data(), 7, 2), 23);
  EXPECT_EQ(index, (std::vector<int>{0, 1, 10, 11, 12, 21, 22}));
  EXPECT_EQ(CPoint(out[11]), CPoint(400, 0));
  EXPECT_EQ(CPoint(out[22]), CPoint(800, 0));
  std::vector<int> index2(7, -1);
  EXPECT_EQ(FlattenPathIndexed(out.data(), index2.data(), nodes.data(), 7, 2), 23);
  EXPECT_EQ(index2, index);
  EXPECT_EQ(FlattenPathLevel4(out.data(), nullptr, nodes.data(), 7), 1 + 32 + 32);
}

TEST(Flattening, StrayAndIncompleteNodes) {
  // A stray end node and a cubic cut short at the end of the subpath: FlattenPath skips what is
  // not a line or a whole cubic, FlattenPathIndexed keeps every such node as a point.
  const std::vector<PolyNode> nodes = {{0x41, 0, 0}, {4, 50, 50}, {1, 100, 0}, {2, 150, 50}, {3, 200, 0}};
  std::vector<POINT> out(5 * 36);
  std::vector<int> index(5, -1);
  EXPECT_EQ(FlattenPath(out.data(), index.data(), nodes.data(), 5, 7), 2);
  EXPECT_EQ(index, (std::vector<int>{0, -1, 1, -1, -1}));
  EXPECT_EQ(FlattenPathIndexed(out.data(), nullptr, nodes.data(), 5, 7), 5);
  // A subpath that starts with a control point has no start for its cubic.
  const std::vector<PolyNode> headless = {{2, 0, 0}, {3, 1, 1}, {4, 2, 2}};
  EXPECT_EQ(FlattenPath(out.data(), nullptr, headless.data(), 3, 0), 0);
  EXPECT_EQ(FlattenPathIndexed(out.data(), nullptr, headless.data(), 3, 0), 3);
  EXPECT_EQ(FlattenPath(out.data(), nullptr, nullptr, 0, 0), 0);
}

TEST(Flattening, SubpathsAppendAndKeepEarlierBounds) {
  std::vector<PolyNode> nodes = {{0x41, 0, 0},       {1, 100, 0},     {0xA1, 0, 0},  // 3 lines
                                 {0x41, 1000, 1000}, {2, 1000, 2000}, {3, 3000, 2000}, {0x24, 3000, 1000}};
  const int nodeCounts[] = {3, 0, 4};
  std::vector<POINT> out(7 * 36);
  int counts[3] = {-1, -1, -1};
  RECT b{-5000, -5000, -4000, -4000};
  {
    PrintingScope screen(FALSE);
    EXPECT_EQ(FlattenSubpaths(out.data(), counts, nodes.data(), 3, nodeCounts, &b), 3 + 12);
  }
  EXPECT_EQ(counts[0], 3);
  EXPECT_EQ(counts[1], 0);
  EXPECT_EQ(counts[2], 12);
  EXPECT_EQ(b.left, -5000);
  EXPECT_EQ(b.top, -5000);
  EXPECT_EQ(b.right, 3000);
  EXPECT_GT(b.bottom, 1500);
  EXPECT_EQ(CPoint(out[3]), CPoint(1000, 1000));

  // The adaptive variant: the cubic's length estimate (2280) asks for level 1 by tolerance.
  std::vector<POINT> tol(120);
  const int byTolerance = FlattenBezierTol(tol.data(), nodes.data() + 3, 1, 333, 333);
  RECT b2;
  ResetBounds(&b2);
  const int total = FlattenSubpathsAdaptive(out.data(), counts, nodes.data(), 3, nodeCounts, &b2);
  EXPECT_EQ(BezierLength(nodes.data() + 3, 1.0, 1.0), 2280);
  EXPECT_EQ(counts[0], 3);
  EXPECT_EQ(counts[2], byTolerance);
  EXPECT_EQ(total, 3 + byTolerance);
  EXPECT_EQ(b2.left, 0);
  EXPECT_EQ(b2.right, 3000);
}

TEST(Flattening, CoordinatesAtThe32BitLimitsStayInsideTheHull) {
  const auto c = Cubic(INT_MIN, INT_MAX, INT_MAX, INT_MAX, INT_MIN, INT_MIN, INT_MAX, INT_MIN);
  std::vector<POINT> out(120);
  for (int level = 0; level <= 7; ++level) {
    const int n = FlattenBezier(out.data(), c.data(), level);
    EXPECT_EQ(CPoint(out[n - 1]), CPoint(INT_MAX, INT_MIN));
    // Every point keeps to the nodes' range: the sums do not wrap.
    for (int i = 1; i < n - 1; ++i) {
      EXPECT_GT(out[i].x, INT_MIN) << level << " " << i;
      EXPECT_LT(out[i].x, INT_MAX) << level << " " << i;
      EXPECT_GT(out[i].y, INT_MIN) << level << " " << i;
      EXPECT_LT(out[i].y, INT_MAX) << level << " " << i;
    }
    // y falls steadily from P0 to P3; a wrapped sum would jump.
    EXPECT_GE(out[1].y, out[n / 2].y);
  }
  EXPECT_GT(FlattenBezierAdaptive(nullptr, out.data(), c.data(), FALSE), 2);
  EXPECT_GE(BezierLength(c.data(), 1.0, 1.0), 0);
  POINT m;
  MidPoint(&m, INT_MAX, INT_MIN, INT_MAX, INT_MIN);
  EXPECT_EQ(CPoint(m), CPoint(INT_MAX, INT_MIN));
  MidPoint(&m, -3, 3, 0, 0);  // truncated toward zero
  EXPECT_EQ(CPoint(m), CPoint(-1, 1));
}
