/*
 * Checks the clipping of polygons and node paths against a rectangle, both on small shapes whose
 * result can be worked out by hand and on shapes that need a general comparison. For the latter,
 * helpers turn the input, the rectangle and the output into closed node paths, and the oracle
 * compares the output with the points that lie in both input and rectangle. The polygon tests fill
 * the output buffer with a marker value beforehand, so that they can tell which entries a call
 * wrote.
 */
#include "model/geometry/rect_clip.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>
#include <vector>

#include "model/geometry/shape_makers.h"
#include "tests/model/boolean_oracle.h"

namespace {

using PointSet = std::set<std::pair<LONG, LONG>>;

// Compares corners without regard to start point or direction, since a set drops both. The closing
// point merges with the first one, so five points of a clipped square give four entries.
PointSet Points(const std::vector<POINT>& v, int n) {
  PointSet s;
  for (int i = 0; i < n; ++i) s.insert({v[static_cast<size_t>(i)].x, v[static_cast<size_t>(i)].y});
  return s;
}

// A polygon ends where its first point comes up again, at least three entries later, so A B C A is
// the shortest one accepted. Points after the last closing point are dropped.
NodePath FromPolygons(const POINT* pts, int total) {
  // Splits the clip output into its closed polygons.
  NodePath path;
  int start = 0;
  for (int i = 1; i < total; ++i) {
    if (pts[i].x == pts[start].x && pts[i].y == pts[start].y && i - start >= 3) {
      std::vector<PolyNode> sub;
      for (int k = start; k <= i; ++k) sub.push_back({NODE_LINE, pts[k].x, pts[k].y});
      NormalizeSubpathFlags(sub.data(), static_cast<int>(sub.size()));
      path.AddSubpath(sub);
      start = i + 1;
      // Together with the loop's own increment this steps past the new start, which would
      // otherwise be compared with itself. With a first polygon in entries 0 to 4, start becomes 5
      // and the next i is 6.
      ++i;
    }
  }
  return path;
}

// Repeats the first point at the end to close the outline, so the list must not be empty.
NodePath ClosedPath(const std::vector<POINT>& pts) {
  std::vector<PolyNode> sub;
  for (const POINT& p : pts) sub.push_back({NODE_LINE, p.x, p.y});
  sub.push_back({NODE_LINE, pts[0].x, pts[0].y});
  NormalizeSubpathFlags(sub.data(), static_cast<int>(sub.size()));
  NodePath path;
  path.AddSubpath(sub);
  return path;
}

NodePath RectPath(const RECT& r) {
  PolyNode n[5];
  MakeRectPath(n, r.left, r.top, r.right, r.bottom);
  NodePath path;
  path.AddSubpath(n, 5);
  return path;
}

TEST(ClipPolylineToRect, InsideOutsideAndPartlyInside) {
  std::vector<POINT> out(64, POINT{-999, -999});
  const POINT square[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};

  // Wholly inside: the polygon itself with its closing point.
  ASSERT_EQ(ClipPolylineToRect(square, 4, out.data(), 64, -10, -10, 200, 200), 5);
  EXPECT_EQ(Points(out, 5), (PointSet{{0, 0}, {100, 0}, {100, 100}, {0, 100}}));
  EXPECT_TRUE(out[0].x == out[4].x && out[0].y == out[4].y);

  // Outside the bounds: nothing written.
  std::fill(out.begin(), out.end(), POINT{-999, -999});
  EXPECT_EQ(ClipPolylineToRect(square, 4, out.data(), 64, 200, 200, 300, 300), 0);
  EXPECT_EQ(out[0].x, -999);

  // Partly inside: the outline of the common part.
  ASSERT_EQ(ClipPolylineToRect(square, 4, out.data(), 64, 50, -10, 200, 200), 5);
  EXPECT_EQ(Points(out, 5), (PointSet{{50, 0}, {100, 0}, {100, 100}, {50, 100}}));
}

TEST(ClipPolylineToRect, CrossingsMapBackTowardMinusInfinity) {
  // The triangle's edges cross the rectangle's top at x = -5 and x = -12.5; in boolean space the
  // crossings lie at -154 and -402, which map back to -5 and -13 (not -4 and -12).
  const POINT tri[] = {{-10, -10}, {0, 10}, {-15, 10}};
  std::vector<POINT> out(32);
  const int n = ClipPolylineToRect(tri, 3, out.data(), 32, -20, 0, 20, 20);
  ASSERT_GT(n, 3);
  const PointSet got = Points(out, n);
  EXPECT_TRUE(got.count({-5, 0})) << "right crossing";
  EXPECT_TRUE(got.count({-13, 0})) << "left crossing";
}

TEST(ClipPolylineToRect, WritesOnlyWholePolygonsThatFit) {
  // A U shape clipped below its bend leaves two legs.
  const POINT u[] = {{0, 0}, {30, 0}, {30, 100}, {70, 100}, {70, 0}, {100, 0}, {100, 130}, {0, 130}};
  std::vector<POINT> out(64, POINT{-999, -999});
  // The return value covers the first polygon only: 5 here, although both legs are written and
  // fill entries 0 to 9. That is why the oracle below is given 10 points.
  const int first = ClipPolylineToRect(u, 8, out.data(), 64, -10, -10, 110, 50);
  ASSERT_EQ(first, 5);
  EXPECT_NE(out[5].x, -999) << "the second leg follows the first";
  EXPECT_EQ(oracle::Check(
                ClosedPath({u, u + 8}), RectPath({-10, -10, 110, 50}), FromPolygons(out.data(), 10),
                [](bool a, bool b) { return a && b; }, 2),
            "");

  std::fill(out.begin(), out.end(), POINT{-999, -999});
  // Room for 7 takes the first leg's 5 points and leaves 2, too few for the second leg. With room
  // for 4 not even the first fits, and the result is 0.
  EXPECT_EQ(ClipPolylineToRect(u, 8, out.data(), 7, -10, -10, 110, 50), 5);
  EXPECT_EQ(out[5].x, -999) << "the second leg does not fit";
  EXPECT_EQ(ClipPolylineToRect(u, 8, out.data(), 4, -10, -10, 110, 50), 0);

  // This triangle overlaps the rectangle, so the 0 comes from the size of its coordinate and not
  // from an empty intersection.
  const POINT huge[] = {{0, 0}, {1 << 28, 0}, {0, 100}};
  EXPECT_EQ(ClipPolylineToRect(huge, 3, out.data(), 64, 0, 0, 100, 100), 0);
}

TEST(ClipPolylineToRect, RandomPolygonsAgreeWithTheSamplingOracle) {
  for (unsigned seed = 1; seed <= 3; ++seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> c(0, 10000);
    std::vector<POINT> pts(40);
    for (POINT& p : pts) p = {c(rng), c(rng)};
    const RECT r{2000, 3000, 8000, 7000};
    std::vector<POINT> out(4000, POINT{-1, -1});
    ClipPolylineToRect(pts.data(), 40, out.data(), 4000, r.left, r.top, r.right, r.bottom);
    // The result may be several polygons and the return value counts just the first, so the total
    // is found by looking for the first untouched entry. The marker -1 cannot be mistaken for a
    // result, as clipped x values lie between 2000 and 8000.
    int total = 0;
    while (total < 4000 && out[static_cast<size_t>(total)].x != -1) ++total;
    EXPECT_EQ(oracle::Check(
                  ClosedPath(pts), RectPath(r), FromPolygons(out.data(), total),
                  [](bool a, bool b) { return a && b; }, 3),
              "")
        << seed;
  }
}

TEST(ClipPathToRect, KeepsInsidePathsAndOpenPieces) {
  // A path inside the rectangle comes back exactly, curves included.
  PolyNode ellipse[32];
  const int en = MakeEllipsePath(ellipse, 0, 0, 1000, 600);
  NodePath out;
  ASSERT_TRUE(ClipPathToRect(ellipse, &en, 1, en, {-10, -10, 2000, 2000}, out));
  ASSERT_EQ(out.TotalNodes(), en);
  for (int i = 0; i < en; ++i) {
    EXPECT_EQ(out.nodes[i].flags, ellipse[i].flags);
    EXPECT_EQ(out.nodes[i].x, ellipse[i].x);
  }

  // One that crosses it comes back as lines only and covers the common part.
  const int bn = MakeEllipsePath(ellipse, 0, 0, 100000, 60000);
  ASSERT_TRUE(ClipPathToRect(ellipse, &bn, 1, bn, {50000, -10000, 200000, 30000}, out));
  // The path still held the small ellipse before this call, so a count of 1 also shows that old
  // contents are replaced.
  ASSERT_EQ(out.SubpathCount(), 1);
  for (const PolyNode& n : out.nodes) EXPECT_EQ(NodeType(n), NODE_LINE);
  NodePath e;
  e.AddSubpath(ellipse, bn);
  EXPECT_EQ(oracle::Check(
                e, RectPath({50000, -10000, 200000, 30000}), out, [](bool a, bool b) { return a && b; }, 100),
            "");

  // An open zigzag that leaves the rectangle and comes back keeps both inside pieces.
  const PolyNode zig[] = {{0x41, 0, 50}, {1, 100, 50}, {1, 150, 200}, {1, 200, 50}, {0x21, 300, 50}};
  const int zn = 5;
  // The zigzag crosses y = 100 at x of about 117 on the way out and 183 on the way back, which
  // leaves one piece on each side. Its end points lie on the rectangle's border at x = 0 and x =
  // 300 and must survive, in the original order.
  ASSERT_TRUE(ClipPathToRect(zig, &zn, 1, zn, {0, 0, 300, 100}, out));
  ASSERT_EQ(out.SubpathCount(), 2);
  EXPECT_EQ(out.nodes.front().x, 0);
  EXPECT_EQ(out.nodes.back().x, 300);
  for (const PolyNode& n : out.nodes) EXPECT_LE(n.y, 100);
}

TEST(ClipPathToRect, ShapesWithHolesKeepTheirHoles) {
  PolyNode ring[10];
  MakeRectPath(ring, 0, 0, 10000, 10000);
  MakeRectPath(ring + 5, 3000, 3000, 7000, 7000);
  const int counts[] = {5, 5};
  // The rectangle's corner (5000, 5000) lies inside the hole, so both outlines are cut. What
  // remains is the square from (5000, 0) to (10000, 5000) without its part x < 7000, y > 3000: an
  // L shape.
  const RECT r{5000, -1000, 12000, 5000};
  NodePath out;
  ASSERT_TRUE(ClipPathToRect(ring, counts, 2, 10, r, out));
  NodePath in;
  in.AddSubpath(ring, 5);
  in.AddSubpath(ring + 5, 5);
  EXPECT_TRUE(oracle::AllClosed(out));
  EXPECT_EQ(oracle::Check(
                in, RectPath(r), out, [](bool a, bool b) { return a && b; }, 3),
            "");
}

TEST(ClipPathToRect, RefusesWhatBooleanSpaceCannotHold) {
  const PolyNode big[] = {{0x41, 0, 0}, {1, 1 << 28, 0}, {1, 0, 100}, {0xA1, 0, 0}};
  const int n = 4;
  NodePath out;
  EXPECT_FALSE(ClipPathToRect(big, &n, 1, n, {10, 10, 50, 50}, out));
  // A count of 9 against a total of 4 nodes: following the count alone would read past the array.
  const int bad = 9;
  EXPECT_FALSE(ClipPathToRect(big, &bad, 1, n, {10, 10, 50, 50}, out));
}

}  // namespace
