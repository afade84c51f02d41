#include "model/geometry/curve_fit.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "tests/common/stroke.h"

namespace {

constexpr int kSamples = 32;

DPoint Cubic(const DPoint* c, double t) {
  const double s = 1 - t;
  const double b[4] = {s * s * s, 3 * t * s * s, 3 * t * t * s, t * t * t};
  DPoint p{0, 0};
  for (int k = 0; k < 4; ++k) p.x += b[k] * c[k].x, p.y += b[k] * c[k].y;
  return p;
}

// A chain of cubics sampled densely into a polyline (lines between on-curve nodes stay lines).
std::vector<DPoint> SampleNodes(DPoint start, const std::vector<PolyNode>& nodes, int samples = kSamples) {
  std::vector<DPoint> poly{start};
  for (size_t i = 0; i < nodes.size();) {
    if (NodeType(nodes[i]) == NODE_BEZIER1 && i + 2 < nodes.size()) {
      const DPoint c[4] = {poly.back(),
                           {double(nodes[i].x), double(nodes[i].y)},
                           {double(nodes[i + 1].x), double(nodes[i + 1].y)},
                           {double(nodes[i + 2].x), double(nodes[i + 2].y)}};
      for (int k = 1; k <= samples; ++k) poly.push_back(Cubic(c, double(k) / samples));
      i += 3;
    } else {
      poly.push_back({double(nodes[i].x), double(nodes[i].y)});
      ++i;
    }
  }
  return poly;
}

std::vector<DPoint> SampleBuffer(const FitBuffer& b, int segments, int samples = kSamples) {
  std::vector<DPoint> poly;
  for (int s = 0; s < segments; ++s) {
    DPoint c[4];
    for (int k = 0; k < 4; ++k) c[k] = {double(b.points[4 * s + k].x), double(b.points[4 * s + k].y)};
    for (int k = s == 0 ? 0 : 1; k <= samples; ++k) poly.push_back(Cubic(c, double(k) / samples));
  }
  return poly;
}

double DistToSegment(DPoint p, DPoint a, DPoint b) {
  const DPoint ab = V2Sub(b, a), ap = V2Sub(p, a);
  const double len2 = V2SquaredLength(ab);
  const double t = len2 > 0 ? std::clamp(V2Dot(ap, ab) / len2, 0.0, 1.0) : 0.0;
  return V2DistanceBetween(p, V2Add(a, V2ScaleBy(ab, t)));
}

// The largest distance of the points from the polyline. Both run the same way, so each point is
// looked for within a few segments' samples of where the previous one was found (a window too
// small could only overstate the distance, never hide one).
double MaxDeviation(const std::vector<DPoint>& pts, const std::vector<DPoint>& poly,
                    size_t samplesPerSegment) {
  const size_t window = 3 * samplesPerSegment + 16;
  size_t j = 0;
  double worst = 0;
  for (const DPoint& p : pts) {
    double best = std::numeric_limits<double>::infinity();
    size_t bestJ = j;
    const size_t lo = j > window ? j - window : 0, hi = std::min(j + window, poly.size() - 1);
    for (size_t k = lo; k < hi; ++k) {
      const double d = DistToSegment(p, poly[k], poly[k + 1]);
      if (d < best) best = d, bestJ = k;
    }
    j = bestJ;
    worst = std::max(worst, best);
  }
  return worst;
}

std::vector<DPoint> ToDouble(const std::vector<POINT>& pts) {
  std::vector<DPoint> d;
  for (const POINT& p : pts) d.push_back({double(p.x), double(p.y)});
  return d;
}

using vel::test::Stroke;

void ExpectNodePattern(const std::vector<PolyNode>& nodes, size_t from) {
  for (size_t i = from; i < nodes.size(); ++i)
    ASSERT_EQ(nodes[i].flags, static_cast<DWORD>(2 + (i - from) % 3)) << i;
}

}  // namespace

TEST(FitBuffer, AcquireReleaseAppendAndTruncation) {
  FitBuffer* b = AcquireFitBuffer();
  EXPECT_EQ(AcquireFitBuffer(), b);
  EXPECT_GE(b->points.size(), 8192u);
  AppendFitPoints(0, nullptr, FALSE);
  EXPECT_EQ(b->count, 0);
  const DPoint pts[] = {{-2.7, 2.7}, {1e12, -1e12}, {0.5, -0.5}};
  AppendFitPoints(3, pts, TRUE);
  AppendFitPoints(1, pts, TRUE);
  EXPECT_EQ(b->count, 4);
  EXPECT_EQ(CPoint(b->points[0]), CPoint(-2, 2));  // toward zero
  EXPECT_EQ(CPoint(b->points[1]), CPoint(INT_MAX, INT_MIN));
  EXPECT_EQ(CPoint(b->points[2]), CPoint(0, 0));
  EXPECT_EQ(CPoint(b->points[3]), CPoint(-2, 2));
  const DPoint other[] = {{7.9, -7.9}};
  StoreFitPoints(1, other);
  EXPECT_EQ(b->count, 4);  // the running count stays
  EXPECT_EQ(CPoint(b->points[0]), CPoint(7, -7));
  // Appending past the initial room grows the buffer.
  std::vector<DPoint> many(10000, DPoint{1, 1});
  AppendFitPoints(10000, many.data(), TRUE);
  EXPECT_EQ(b->count, 10004);
  EXPECT_EQ(CPoint(b->points[10003]), CPoint(1, 1));
  ReleaseFitBuffer();
  EXPECT_EQ(AcquireFitBuffer()->count, 0);
  ReleaseFitBuffer();
}

TEST(FitCurve, TwoPointsGiveHandlesOnTheTangentsAtAThirdOfTheChord) {
  const DPoint pts[] = {{0, 0}, {300, 400}};
  int segments = 0;
  const FitBuffer* b = FitCurveToBuffer(pts, 2, 4.0, &segments);
  ASSERT_EQ(segments, 1);
  EXPECT_EQ(CPoint(b->points[0]), CPoint(0, 0));
  // A third of the chord is 500 x 0.3333333333333333, a hair below 166.67, along (0.6, 0.8);
  // the control points are truncated toward zero.
  EXPECT_EQ(CPoint(b->points[1]), CPoint(99, 133));
  EXPECT_EQ(CPoint(b->points[2]), CPoint(200, 266));
  EXPECT_EQ(CPoint(b->points[3]), CPoint(300, 400));
  ReleaseFitBuffer();
}

TEST(FitCurve, EvenlySpacedCollinearPointsFitOneSegmentOnTheChord) {
  for (int n : {3, 4, 10, 200}) {
    std::vector<DPoint> pts;
    for (int i = 0; i < n; ++i) pts.push_back({900.0 * i / (n - 1), 0});
    int segments = 0;
    const FitBuffer* b = FitCurveToBuffer(pts.data(), n, 0.01, &segments);
    ASSERT_EQ(segments, 1) << n;
    EXPECT_EQ(b->points[1].y, 0);
    EXPECT_EQ(b->points[2].y, 0);
    if (n >= 4) {
      // Uniform speed along a line: the least-squares handles are a third of the chord.
      EXPECT_NEAR(b->points[1].x, 300, 1) << n;
      EXPECT_NEAR(b->points[2].x, 600, 1) << n;
    } else {
      // One inner point leaves the least-squares system singular; the determinant rule gives
      // handles of length 0, still a straight segment through the point.
      EXPECT_EQ(b->points[1].x, 0);
      EXPECT_EQ(b->points[2].x, 900);
    }
  }
  ReleaseFitBuffer();
}

TEST(FitCurve, ExactCurveIsMatchedWithinTolerance) {
  // Samples of one cubic at uneven parameters; the fit with tolerance 1 (one unit) stays within
  // a unit of every sample and of the curve between them, plus the truncation of its control
  // points to integers.
  const DPoint c[4] = {{0, 0}, {30000, 80000}, {70000, -40000}, {100000, 50000}};
  std::vector<DPoint> pts, dense;
  for (int i = 0; i < 400; ++i) pts.push_back(Cubic(c, std::pow(i / 399.0, 1.3)));
  for (int i = 0; i <= 1000; ++i) dense.push_back(Cubic(c, i / 1000.0));
  for (double tol : {1.0, 100.0}) {
    int segments = 0;
    const FitBuffer* b = FitCurveToBuffer(pts.data(), 400, tol, &segments);
    ASSERT_GE(segments, 1);
    const auto fitted = SampleBuffer(*b, segments, 128);
    EXPECT_LE(MaxDeviation(pts, fitted, 128), std::sqrt(tol) + 1.5) << tol;
    EXPECT_LE(MaxDeviation(dense, fitted, 128), std::sqrt(tol) + 1.5) << tol;
    EXPECT_EQ(CPoint(b->points[0]), CPoint(0, 0));
    EXPECT_EQ(CPoint(b->points[4 * segments - 1]), CPoint(100000, 50000));
    for (int s = 1; s < segments; ++s) EXPECT_EQ(CPoint(b->points[4 * s]), CPoint(b->points[4 * s - 1]));
  }
  ReleaseFitBuffer();
}

TEST(FitCurve, TiesForTheLargestErrorSplitAtTheLaterPoint) {
  // A straight cubic along the x axis and two inner points one unit off it on either side.
  const BezierCurve line = {DPoint{0, 0}, DPoint{1, 0}, DPoint{2, 0}, DPoint{3, 0}};
  const DPoint pts[] = {{0, 0}, {1, 1}, {2, -1}, {3, 0}};
  const double u[] = {0, 1.0 / 3, 2.0 / 3, 1};
  int split = -1;
  EXPECT_NEAR(ComputeMaxError(pts, 0, 3, line, u, &split), 1.0, 1e-12);
  EXPECT_EQ(split, 2);
}

TEST(FitCurve, NegativeHandleLengthsFallBackToAThirdOfTheChord) {
  // Tangents pointing away from the run make the least-squares handles negative.
  const DPoint pts[] = {{0, 0}, {10, 0}, {20, 0}, {30, 0}};
  double u[4];
  ChordLengthParameterize(pts, 0, 3, u);
  EXPECT_DOUBLE_EQ(u[1], 1.0 / 3);
  EXPECT_EQ(u[3], 1.0);
  const BezierCurve b = GenerateBezier(pts, 0, 3, u, DPoint{-1, 0}, DPoint{1, 0});
  EXPECT_DOUBLE_EQ(b[1].x, -10);
  EXPECT_DOUBLE_EQ(b[2].x, 40);
  // That segment misses the inner points by more than the tolerance, so the run is split.
  AppendFitPoints(0, nullptr, FALSE);
  EXPECT_GT(FitCubic(pts, 0, 3, DPoint{-1, 0}, DPoint{1, 0}, 4.0), 1);
  ReleaseFitBuffer();
}

TEST(FitCurve, ToleranceOfOneOrLessSplitsAtOnceWithoutReparameterising) {
  // Samples of one cubic at parameters bunched toward its start: the chord-length parameters miss
  // the samples by 1.44 times the tolerance, and one Newton step would bring the error below it.
  // A tolerance of 1.0 or less is below its own square only when the error is below it too, so
  // such a run is split at once at its point of largest error.
  const DPoint c[4] = {{0, 0}, {10, 30}, {50, 30}, {60, 0}};
  for (double tol : {1.0, 0.5}) {
    const double scale = 0.5 * std::sqrt(tol);
    std::vector<DPoint> pts;
    for (int i = 0; i < 12; ++i) pts.push_back(V2ScaleBy(Cubic(c, std::pow(i / 11.0, 1.5)), scale));
    const int last = 11;
    const DPoint t1 = ComputeLeftTangent(pts.data(), 0), t2 = ComputeRightTangent(pts.data(), last);
    double u[12];
    ChordLengthParameterize(pts.data(), 0, last, u);
    BezierCurve bez = GenerateBezier(pts.data(), 0, last, u, t1, t2);
    int split = 0;
    const double first = ComputeMaxError(pts.data(), 0, last, bez, u, &split);
    ASSERT_GE(first, tol) << tol;  // the first try misses
    Reparameterize(pts.data(), 0, last, u, bez);
    bez = GenerateBezier(pts.data(), 0, last, u, t1, t2);
    int ignored = 0;
    ASSERT_LT(ComputeMaxError(pts.data(), 0, last, bez, u, &ignored), tol) << tol;  // one step would do

    int segments = 0;
    const FitBuffer* b = FitCurveToBuffer(pts.data(), 12, tol, &segments);
    ASSERT_GE(segments, 2) << tol;
    const std::vector<POINT> fitted(b->points.begin(), b->points.begin() + 4 * segments);
    // The same as splitting the run at once, with the centre tangent at the split point.
    AppendFitPoints(0, nullptr, FALSE);
    const DPoint tc = ComputeCenterTangent(pts.data(), split);
    int expected = FitCubic(pts.data(), 0, split, t1, tc, tol);
    expected += FitCubic(pts.data(), split, last, V2Negate(tc), t2, tol);
    ASSERT_EQ(segments, expected) << tol;
    for (int k = 0; k < 4 * segments; ++k)
      EXPECT_EQ(CPoint(fitted[k]), CPoint(b->points[k])) << tol << " " << k;
  }
  // With a tolerance whose square lies above the first error, the same run (at tolerance 1's
  // scale) is reparameterised and fits one segment.
  std::vector<DPoint> pts;
  for (int i = 0; i < 12; ++i) pts.push_back(V2ScaleBy(Cubic(c, std::pow(i / 11.0, 1.5)), 0.5));
  int segments = 0;
  FitCurveToBuffer(pts.data(), 12, 1.25, &segments);
  EXPECT_EQ(segments, 1);
  ReleaseFitBuffer();
}

TEST(FitCurve, OneCubicIsAlwaysOneSegment) {
  const DPoint zigzag[] = {{0, 0}, {10, 50}, {20, -50}, {30, 50}, {40, -50}, {50, 0}};
  int segments = 0;
  FitCurveToBuffer(zigzag, 6, 1.0, &segments);
  EXPECT_GT(segments, 1);  // the error is well above the tolerance
  POINT out[4];
  FitSingleCubic(out, zigzag, 6, 1.0);
  EXPECT_EQ(CPoint(out[0]), CPoint(0, 0));
  EXPECT_EQ(CPoint(out[3]), CPoint(50, 0));
  const DPoint one[] = {{5.5, -5.5}};
  FitSingleCubic(out, one, 1, 1.0);
  for (const POINT& p : out) EXPECT_EQ(CPoint(p), CPoint(5, -5));
  FitSingleCubic(out, one, 0, 1.0);
  for (const POINT& p : out) EXPECT_EQ(CPoint(p), CPoint(0, 0));
}

TEST(FitPolylineToBeziers, ShortRunsAndNodeLayout) {
  const std::vector<POINT> p = {{0, 0}, {10, 5}, {20, 0}, {30, 8}, {40, 0}};
  std::vector<PolyNode> nodes{{0x41, 0, 0}};
  EXPECT_EQ(FitPolylineToBeziers(p.data(), 1, nodes, 4.0), 0);
  EXPECT_EQ(FitPolylineToBeziers(p.data(), 2, nodes, 4.0), 1);
  EXPECT_EQ(nodes.back().flags, NODE_LINE);
  EXPECT_EQ(CPoint(nodes.back().x, nodes.back().y), CPoint(10, 5));
  nodes.resize(1);
  EXPECT_EQ(FitPolylineToBeziers(p.data(), 3, nodes, 4.0), 2);
  EXPECT_EQ(nodes[1].flags, NODE_LINE);
  EXPECT_EQ(nodes[2].flags, NODE_LINE);
  EXPECT_EQ(CPoint(nodes[2].x, nodes[2].y), CPoint(20, 0));
  nodes.resize(1);
  const int written = FitPolylineToBeziers(p.data(), 5, nodes, 0.5);
  EXPECT_EQ(written % 3, 0);
  EXPECT_EQ(nodes.size(), 1u + written);
  ExpectNodePattern(nodes, 1);
  EXPECT_EQ(CPoint(nodes.back().x, nodes.back().y), CPoint(40, 0));
}

TEST(FitPolylineToBeziers, HandleLongerThanTwiceTheChordMovesToTheThirds) {
  // A loop that comes back close to its start: the fitted handles are far longer than the
  // ten-unit chord.
  const std::vector<POINT> p = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 10}};
  const auto d = ToDouble(p);
  int segments = 0;
  const FitBuffer* raw = FitCurveToBuffer(d.data(), 5, 1e12, &segments);
  ASSERT_EQ(segments, 1);
  const double handle = std::hypot(raw->points[1].x - raw->points[0].x, raw->points[1].y - raw->points[0].y);
  ASSERT_GT(handle, 20.0);
  ReleaseFitBuffer();
  std::vector<PolyNode> nodes;
  ASSERT_EQ(FitPolylineToBeziers(p.data(), 5, nodes, 1e12), 3);
  EXPECT_EQ(CPoint(nodes[0].x, nodes[0].y), CPoint(0, 3));
  EXPECT_EQ(CPoint(nodes[1].x, nodes[1].y), CPoint(0, 6));
  EXPECT_EQ(CPoint(nodes[2].x, nodes[2].y), CPoint(0, 10));
}

TEST(FitPolylineToBeziers, NoisyStrokeStaysWithinTolerance) {
  const auto p = Stroke(2000, 7);
  std::vector<PolyNode> nodes;
  const int written = FitPolylineToBeziers(p.data(), 2000, nodes, 4.0);
  ASSERT_GT(written, 0);
  ExpectNodePattern(nodes, 0);
  EXPECT_LT(written / 3, 2000 / 10);  // the jitter is smoothed, not followed
  const auto fitted = SampleNodes({double(p[0].x), double(p[0].y)}, nodes);
  // Tolerance 4 is a squared distance: two pixels, plus the truncation of the control points.
  EXPECT_LE(MaxDeviation(ToDouble(p), fitted, kSamples), 2.0 + 1.5);
}

TEST(FitPolylineToBeziers, LongStrokeIsFittedInChunksWithinTolerance) {
  // Three chunks of at most 4,096 points; the shared points keep the tolerance across joins.
  const auto p = Stroke(8200, 11);
  std::vector<PolyNode> nodes{{0x41, p[0].x, p[0].y}};
  const int written = FitPolylineToBeziers(p.data(), 8200, nodes, 4.0);
  ASSERT_GT(written, 0);
  ExpectNodePattern(nodes, 1);
  EXPECT_EQ(CPoint(nodes.back().x, nodes.back().y), CPoint(p.back()));
  // The chunks meet at input points 2733 and 5466 (8199 spans in three), which end segments.
  for (int join : {2733, 5466}) {
    bool found = false;
    for (size_t i = 3; i < nodes.size(); i += 3) found |= CPoint(nodes[i].x, nodes[i].y) == CPoint(p[join]);
    EXPECT_TRUE(found) << join;
  }
  nodes.erase(nodes.begin());
  EXPECT_LE(MaxDeviation(ToDouble(p), SampleNodes({double(p[0].x), double(p[0].y)}, nodes), kSamples),
            2.0 + 1.5);
}

TEST(FitPolylineToBeziers, MoreSegmentsThanTheInitialBufferHolds) {
  // Every point a corner and a tiny tolerance: thousands of segments (the initial buffer holds
  // 2,048), whose end nodes are input points in order, the last on the last point.
  std::vector<POINT> p;
  for (int i = 0; i < 6000; ++i) p.push_back({i * 10, (i % 2) ? 40 : -40});
  std::vector<PolyNode> nodes;
  const int written = FitPolylineToBeziers(p.data(), 6000, nodes, 0.01);
  ASSERT_GT(written / 3, 2048);
  ExpectNodePattern(nodes, 0);
  size_t next = 1;
  for (size_t s = 2; s < nodes.size(); s += 3) {
    while (next < p.size() && CPoint(p[next]) != CPoint(nodes[s].x, nodes[s].y)) ++next;
    ASSERT_LT(next, p.size()) << "end node " << s << " is not a later input point";
  }
  EXPECT_EQ(next, p.size() - 1);
}

TEST(FitPolylineToBeziers, DegenerateRunsGiveDefinedNodes) {
  std::vector<PolyNode> nodes;
  const std::vector<POINT> same(10, POINT{42, -42});
  EXPECT_EQ(FitPolylineToBeziers(same.data(), 10, nodes, 4.0), 3);
  for (const PolyNode& n : nodes) EXPECT_EQ(CPoint(n.x, n.y), CPoint(42, -42));
  // Repeated points inside a run and a zero-length start.
  nodes.clear();
  const std::vector<POINT> repeats = {{0, 0}, {0, 0}, {0, 0}, {50, 50}, {50, 50}, {100, 0}, {100, 0}};
  const int written = FitPolylineToBeziers(repeats.data(), 7, nodes, 1.0);
  ASSERT_GT(written, 0);
  ExpectNodePattern(nodes, 0);
  EXPECT_EQ(CPoint(nodes.back().x, nodes.back().y), CPoint(100, 0));
  // Coordinates at the 32-bit limits.
  nodes.clear();
  const std::vector<POINT> huge = {
      {INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MIN, INT_MAX}, {INT_MAX, INT_MAX}, {0, 0}, {INT_MIN, 0}};
  ASSERT_GT(FitPolylineToBeziers(huge.data(), 6, nodes, 4.0), 0);
  EXPECT_EQ(CPoint(nodes.back().x, nodes.back().y), CPoint(INT_MIN, 0));
}

TEST(FitPointRun, RepeatsAndShortRuns) {
  const POINT same[] = {{5, 5}, {5, 5}, {5, 5}};
  std::vector<PolyNode> nodes{{0x41, 5, 5}};
  EXPECT_EQ(FitPointRun(5, 5, same, 0, 2, 5, 5, nodes, 16000, 2.0), 1);  // already at the end
  std::vector<PolyNode> none;
  EXPECT_EQ(FitPointRun(5, 5, same, 0, 2, 5, 5, none, 16000, 2.0), 1);
  EXPECT_EQ(none[0].flags, NODE_LINE);
  EXPECT_EQ(FitPointRun(5, 5, same, 0, 2, 90, 5, nodes, 16000, 2.0), 2);  // start and end only
  EXPECT_EQ(CPoint(nodes[1].x, nodes[1].y), CPoint(90, 5));
  EXPECT_EQ(FitPointRun(0, 0, same, 3, 2, 7, 7, nodes, 0, 2.0), 3);  // no inner points, divisor 0
}

TEST(FitPointRun, InnerControlPointsLandOnMultiplesOfTheDivisor) {
  // An arc in the boolean engine's scaled units, fitted at 1/16000 of them.
  std::vector<POINT> p;
  for (int i = 1; i < 99; ++i) {
    const double a = 3.0 * i / 99;
    p.push_back({static_cast<LONG>(1.6e8 * std::cos(a)), static_cast<LONG>(1.6e8 * std::sin(a))});
  }
  const double endA = 3.0;
  const int ex = static_cast<int>(1.6e8 * std::cos(endA)), ey = static_cast<int>(1.6e8 * std::sin(endA));
  std::vector<PolyNode> nodes{{0x41, 160000000, 0}};
  const int count = FitPointRun(160000000, 0, p.data(), 0, 97, ex, ey, nodes, 16000, 2.0);
  ASSERT_EQ(count, static_cast<int>(nodes.size()));
  ASSERT_GE(count, 4);
  ExpectNodePattern(nodes, 1);
  for (size_t i = 1; i + 1 < nodes.size(); ++i) {
    EXPECT_EQ(nodes[i].x % 16000, 0) << i;
    EXPECT_EQ(nodes[i].y % 16000, 0) << i;
  }
  EXPECT_EQ(CPoint(nodes.back().x, nodes.back().y), CPoint(ex, ey));
  // The fit is within sqrt(2) of the arc in the divided units.
  std::vector<DPoint> arc;
  for (const POINT& q : p) arc.push_back({q.x / 16000.0, q.y / 16000.0});
  std::vector<PolyNode> scaled(nodes.begin() + 1, nodes.end());
  for (PolyNode& n : scaled) n.x /= 16000, n.y /= 16000;
  EXPECT_LE(MaxDeviation(arc, SampleNodes({10000, 0}, scaled), kSamples), std::sqrt(2.0) + 1.5);
}

TEST(FitPathToCubic, TwoNodesAndRuns) {
  const PolyNode two[] = {{0x41, 0, 0}, {1, 10, -10}};
  PolyNode out[4] = {two[0]};
  ASSERT_EQ(FitPathToCubic(two, 2, out), 3);
  EXPECT_EQ(CPoint(out[1].x, out[1].y), CPoint(3, -3));
  EXPECT_EQ(CPoint(out[2].x, out[2].y), CPoint(6, -6));  // 2 * -10 / 3, not twice -3
  EXPECT_EQ(CPoint(out[3].x, out[3].y), CPoint(10, -10));
  EXPECT_EQ(out[1].flags, 2u);
  EXPECT_EQ(out[3].flags, 4u);
  EXPECT_EQ(FitPathToCubic(two, 1, out), 0);

  // A line, a cubic and a line along an arc become one cubic; control points on multiples of 4.
  const PolyNode run[] = {{0x41, 0, 0},     {1, 10000, 4000}, {2, 20000, 8000},
                          {3, 30000, 9000}, {4, 40000, 9000}, {1, 50001, 5003}};
  PolyNode fit[4] = {run[0]};
  ASSERT_EQ(FitPathToCubic(run, 6, fit), 3);
  EXPECT_EQ(CPoint(fit[3].x, fit[3].y), CPoint(50001, 5003));
  for (int k = 1; k <= 2; ++k) {
    EXPECT_EQ(fit[k].x % 4, 0);
    EXPECT_EQ(fit[k].y % 4, 0);
  }
  const DPoint c[4] = {
      {0, 0}, {double(fit[1].x), double(fit[1].y)}, {double(fit[2].x), double(fit[2].y)}, {50001, 5003}};
  EXPECT_NEAR(Cubic(c, 0.5).y, 8500, 1500);  // the bulge of the run is kept

  // Nodes that all coincide after the division by 4 give a defined cubic at that point.
  const PolyNode dot[] = {{0x41, 401, 401}, {1, 402, 402}, {1, 403, 403}};
  PolyNode d[4] = {dot[0]};
  ASSERT_EQ(FitPathToCubic(dot, 3, d), 3);
  EXPECT_EQ(CPoint(d[1].x, d[1].y), CPoint(400, 400));
  EXPECT_EQ(CPoint(d[3].x, d[3].y), CPoint(403, 403));
}
