// Laying copies of objects along a path and the preparation of the path every placement walks:
// the start node of a closed path by side, the middle of a rectangle's side, the reversal, the
// finest flattening and its length, measured against an outline sampled far more finely.
#include "model/fit_along_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/obj_poly.h"
#include "tests/model/path_walk_oracle.h"
#include "text/obj_text.h"

namespace {

std::unique_ptr<CObjPoly> PathOf(const std::vector<PolyNode>& nodes) {
  return std::make_unique<CObjPoly>(nodes.data(), static_cast<int>(nodes.size()));
}

POINT Centre(const CRect& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

}  // namespace

TEST(FitAlongPath, VectorAngleInWholeDegreesTurningClockwiseDownward) {
  const struct {
    int x0, y0, x1, y1, degrees;
  } cases[] = {{0, 0, 10, 10, 45}, {0, 0, -10, 0, 180},  {0, 0, 0, -10, -90},  {0, 0, 0, 10, 90},
               {5, 5, 5, 5, 0},    {0, 0, 10, -10, -45}, {0, 0, 1000, 577, 29}};  // 29.99...: truncated
  for (const auto& c : cases)
    EXPECT_EQ(VectorAngleDeg(c.x0, c.y0, c.x1, c.y1), c.degrees) << c.x1 << "," << c.y1;
}

TEST(FitAlongPath, PathLengthOfOneSubpathOnly) {
  auto open = PathOf({{0x41, 0, 0}, {1, 300, 400}, {0x21, 300, 1400}});
  EXPECT_DOUBLE_EQ(GetPathLength(open.get()), 1500.0);

  std::vector<PolyNode> two = vel::test::RectOutline(0, 0, 1000, 1000);
  const std::vector<PolyNode> second = vel::test::RectOutline(2000, 0, 3000, 1000);
  two.insert(two.end(), second.begin(), second.end());
  CObjPoly pieces;
  pieces.m_nodes = two;
  pieces.m_counts = {5, 5};
  EXPECT_EQ(GetPathLength(&pieces), 0.0);

  // A curve measures as the finest flattening does: within a few units of its true length.
  const std::vector<PolyNode> ellipse = vel::test::EllipseOutline(0, 0, 100000, 60000);
  auto curved = PathOf(ellipse);
  EXPECT_NEAR(GetPathLength(curved.get()), vel::test::DenseOutline(ellipse).Length(), 5.0);
}

TEST(FitAlongPath, ClosedRectangleStartsInTheMiddleOfTheSideOppositeItsCentredText) {
  // From its top-left corner, clockwise: (0, 0) (4000, 0) (4000, 2000) (0, 2000).
  const struct {
    int side;
    BOOL reverse;
    POINT first, second;
  } cases[] = {
      {1, FALSE, {2000, 2000}, {0, 2000}},     // bottom middle, on to the bottom-left corner
      {2, FALSE, {4000, 1000}, {4000, 2000}},  // right middle
      {3, FALSE, {0, 1000}, {0, 0}},           // leftmost: left middle
      {4, FALSE, {2000, 0}, {4000, 0}},        // top middle
      {7, FALSE, {0, 1000}, {0, 0}},           // any other value: leftmost
      {1, TRUE, {2000, 2000}, {4000, 2000}},   // against the node order
  };
  auto rect = PathOf(vel::test::RectOutline(0, 0, 4000, 2000));
  for (const auto& c : cases) {
    PathPolyline line;
    PreparePathPolyline(*rect, c.side, c.reverse, &line);
    ASSERT_EQ(line.points.size(), 6u) << c.side;
    EXPECT_TRUE(line.closed);
    EXPECT_EQ(line.points.front().x, c.first.x) << c.side << " " << c.reverse;
    EXPECT_EQ(line.points.front().y, c.first.y) << c.side << " " << c.reverse;
    EXPECT_EQ(line.points.back().x, c.first.x);
    EXPECT_EQ(line.points[1].x, c.second.x) << c.side << " " << c.reverse;
    EXPECT_EQ(line.points[1].y, c.second.y) << c.side << " " << c.reverse;
    EXPECT_DOUBLE_EQ(line.length, 12000.0);
  }
}

TEST(FitAlongPath, CurvesKeepTheirShapeWhenRestartedAndReversed) {
  const std::vector<PolyNode> ellipse = vel::test::EllipseOutline(10000, 20000, 110000, 80000);
  const vel::test::DenseOutline oracle(ellipse);
  auto path = PathOf(ellipse);
  const struct {
    int side;
    BOOL reverse;
    POINT start;
  } cases[] = {{1, FALSE, {60000, 80000}},
               {2, FALSE, {110000, 50000}},
               {4, TRUE, {60000, 20000}},
               {3, TRUE, {10000, 50000}}};
  for (const auto& c : cases) {
    PathPolyline line;
    PreparePathPolyline(*path, c.side, c.reverse, &line);
    EXPECT_EQ(line.points.front().x, c.start.x) << c.side;
    EXPECT_EQ(line.points.front().y, c.start.y) << c.side;
    EXPECT_EQ(line.points.back().x, c.start.x) << c.side;
    EXPECT_NEAR(line.length, oracle.Length(), 5.0);
    // The finest level weighs the nodes in 1/32768 steps: a few units off the exact curve.
    for (const POINT& p : line.points) {
      double s = 0, d = 0;
      oracle.Nearest(p.x, p.y, &s, &d);
      ASSERT_LT(d, 5.0) << "side " << c.side << " point " << p.x << "," << p.y;
    }
    // The walk runs clockwise on the screen in node order and against it when reversed.
    double s1 = 0, s2 = 0, d = 0;
    oracle.Nearest(line.points[10].x, line.points[10].y, &s1, &d);
    oracle.Nearest(line.points[20].x, line.points[20].y, &s2, &d);
    double forward = std::fmod(s2 - s1 + oracle.Length(), oracle.Length());
    EXPECT_EQ(forward < oracle.Length() / 2, !c.reverse) << c.side;
  }

  // An open curve reversed starts at its last node and keeps every point on the curve.
  const std::vector<PolyNode> s = vel::test::SCurveOutline(0, 0);
  const vel::test::DenseOutline sOracle(s);
  auto open = PathOf(s);
  PathPolyline line;
  PreparePathPolyline(*open, 1, TRUE, &line);
  EXPECT_FALSE(line.closed);
  EXPECT_EQ(line.points.front().x, 120000);
  EXPECT_EQ(line.points.back().x, 0);
  EXPECT_EQ(line.points.size(), 1u + 2u * 107u);
  for (const POINT& p : line.points) {
    double at = 0, d = 0;
    sOracle.Nearest(p.x, p.y, &at, &d);
    ASSERT_LT(d, 5.0);
  }
}

TEST(FitAlongPath, CopiesSpreadEvenlyOrByTheirSpacing) {
  auto line = PathOf(vel::test::LineOutline({10000, 50000}, {11000, 50000}));  // 1000 long
  std::vector<std::unique_ptr<CObjPoly>> owned;
  CDrawObjList copies;
  for (int i = 0; i < 4; ++i) {
    owned.push_back(PathOf(vel::test::RectOutline(0, 0, 100, 40)));
    copies.push_back(owned.back().get());
  }
  ASSERT_EQ(FitObjectsToPath(copies, line.get(), 1, FALSE, kPathOnLine, 0.0, FALSE, -1.0), 1);
  const LONG centres[] = {50, 350, 650, 950};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(owned[i]->m_position,
              CRect(10000 + centres[i] - 50, 50000 - 20, 10000 + centres[i] + 50, 50000 + 20))
        << i;
  }

  // Above and below the line by the gap; copies the walk does not reach keep their place.
  const struct {
    int position;
    double spacing;
    LONG top0;
  } sides[] = {{kPathAbove, 0.0, 50000 - 10 - 40}, {kPathBelow, 0.0, 50000 + 10}};
  for (const auto& s : sides) {
    std::vector<std::unique_ptr<CObjPoly>> wide;
    CDrawObjList list;
    for (int i = 0; i < 5; ++i) {
      wide.push_back(PathOf(vel::test::RectOutline(0, 0, 300, 40)));
      list.push_back(wide.back().get());
    }
    FitObjectsToPath(list, line.get(), 1, FALSE, s.position, 10.9, FALSE, s.spacing);
    EXPECT_EQ(wide[0]->m_position.top, s.top0);
    EXPECT_EQ(Centre(wide[0]->m_position).x, 10150);
    EXPECT_EQ(Centre(wide[2]->m_position).x, 10750);
    EXPECT_EQ(wide[3]->m_position, CRect(0, 0, 300, 40));  // centre at 1050: beyond the end
    EXPECT_EQ(wide[4]->m_position, CRect(0, 0, 300, 40));
  }
}

TEST(FitAlongPath, CopiesOnAClosedPathShareTheSpaceAndTurnWithIt) {
  // 12000 around, the walk from the bottom middle (2000, 2000) left, up, right, down and back.
  auto rect = PathOf(vel::test::RectOutline(0, 0, 4000, 2000));
  const struct {
    int count;
    std::vector<POINT> centres;
    std::vector<LONG> widths;  // 200: turned upright on a vertical side
  } cases[] = {
      // Step (12000 - 800) / 2 = 5600: centres 3000 and 9000 from the start, on the vertical sides.
      {2, {{0, 1000}, {4000, 1000}}, {200, 200}},
      // Step 3600: centres 2000, 6000, 10000. The first and the last fall exactly on a corner,
      // the start of the next side, whose direction turns them.
      {3, {{0, 2000}, {2000, 0}, {4000, 2000}}, {200, 400, 400}},
  };
  for (const auto& c : cases) {
    std::vector<std::unique_ptr<CObjPoly>> owned;
    CDrawObjList copies;
    for (int i = 0; i < c.count; ++i) {
      owned.push_back(PathOf(vel::test::RectOutline(0, 0, 400, 200)));
      copies.push_back(owned.back().get());
    }
    FitObjectsToPath(copies, rect.get(), 1, FALSE, kPathOnLine, 0.0, TRUE, -1.0);
    for (int i = 0; i < c.count; ++i) {
      const POINT at = Centre(owned[i]->m_position);
      EXPECT_NEAR(at.x, c.centres[i].x, 1) << c.count << " copies, copy " << i;
      EXPECT_NEAR(at.y, c.centres[i].y, 1) << c.count << " copies, copy " << i;
      EXPECT_NEAR(owned[i]->m_position.Width(), c.widths[i], 2) << c.count << " copies, copy " << i;
    }
  }
}

TEST(FitAlongPath, CopyPlacementEarlyExitsAndCopyCounts) {
  auto line = PathOf(vel::test::LineOutline({0, 0}, {1000, 0}));
  CDrawObjList none;
  EXPECT_EQ(FitObjectsToPath(none, line.get(), 1, FALSE, 1, 0, FALSE, -1), 1);
  CObjText text;
  text.m_position = CRect(5, 5, 50, 50);
  CDrawObjList lone{&text};
  EXPECT_EQ(FitObjectsToPath(lone, line.get(), 1, FALSE, 1, 0, FALSE, -1), 0);
  EXPECT_EQ(text.m_position, CRect(5, 5, 50, 50));

  const struct {
    double length;
    LONG width;
    double interval;
    int count;
  } counts[] = {{1000, 100, 0, 10},
                {1000, 100, 100, 5},
                {1000, 100, -100, 0},  // no room per copy
                {1000, 0, 0, 0},
                {1000, 100, -150, 0},
                {950, 100, 0, 9},
                // 100 mm of path, 20 mm objects 5 mm apart: (100 + 5) / (20 + 5) = 4.2; wider than the path.
                {100000, 20000, 5000, 4},
                {100000, 120000, 5000, 0}};
  for (const auto& c : counts)
    EXPECT_EQ(CountCopiesAlongPath(c.length, c.width, c.interval), c.count) << c.width << " " << c.interval;
}
