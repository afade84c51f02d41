#include "model/geometry/contour_loops.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/model/boolean_oracle.h"

namespace {

using Nodes = std::vector<PolyNode>;

Nodes Lines(const std::vector<POINT>& pts) {
  Nodes n;
  for (const POINT& p : pts) n.push_back({NODE_LINE, p.x, p.y});
  NormalizeSubpathFlags(n.data(), static_cast<int>(n.size()));
  return n;
}

std::vector<POINT> Points(const Nodes& n) {
  std::vector<POINT> p;
  for (const PolyNode& x : n) p.push_back({x.x, x.y});
  return p;
}

bool SamePoints(const std::vector<POINT>& a, const std::vector<POINT>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
  return true;
}

TEST(ContourLoops, CleanOutlinePassesUnchanged) {
  const Nodes square = Lines({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
  Nodes o = square;
  EXPECT_EQ(ResolveSelfIntersections(o), 5);
  EXPECT_TRUE(SamePoints(Points(o), Points(square)));
  EXPECT_EQ(RemoveDuplicateNodes(o.data(), 5), 5);
  NodePieces pieces;
  ASSERT_EQ(ContourSubpath(pieces, square.data(), 5), 1);
  NodePath got, want;
  got.AddSubpath(pieces[0]);
  want.AddSubpath(square);
  EXPECT_EQ(oracle::Check(
                want, NodePath{}, got, [](bool a, bool) { return a; }, 2),
            "");
}

TEST(ContourLoops, RemoveDuplicateNodes) {
  Nodes n{{0x41, 5, 5}, {1, 5, 5}, {1, 50, 5}, {0xA1, 5, 5}};
  ASSERT_EQ(RemoveDuplicateNodes(n.data(), 4), 3);
  EXPECT_TRUE(SamePoints(Points({n.begin(), n.begin() + 3}), {{5, 5}, {50, 5}, {5, 5}}));
  EXPECT_EQ(n[2].flags, 0xA1u);

  // A cubic that ends where it starts goes with its control points; the last node's flags stay.
  Nodes c{{0x41, 0, 0}, {1, 50, 0}, {2, 60, 10}, {3, 40, 10}, {0x24, 50, 0}, {0xA1, 0, 0}};
  ASSERT_EQ(RemoveDuplicateNodes(c.data(), 6), 3);
  EXPECT_EQ(c[1].x, 50);
  EXPECT_EQ(c[2].flags, 0xA1u);
  Nodes tail{{0x41, 0, 0}, {1, 50, 0}, {0xA1, 50, 0}};
  ASSERT_EQ(RemoveDuplicateNodes(tail.data(), 3), 2);
  EXPECT_EQ(tail[1].flags, 0xA1u);
  EXPECT_EQ(RemoveDuplicateNodes(nullptr, 0), 0);
}

TEST(ContourLoops, MarkedLoopsAreCutAway) {
  // The outline overshoots at (110, 10), folds back at the marker and returns across the kept
  // bottom edge at x = 88.
  Nodes o = Lines({{0, 0}, {100, 0}, {110, 10}, {120, 10}, {90, -10}, {80, 50}, {0, 50}, {0, 0}});
  o[3].flags = kFoldMarker;
  ASSERT_EQ(ResolveSelfIntersections(o), 5);
  EXPECT_TRUE(SamePoints(Points(o), {{0, 0}, {88, 0}, {80, 50}, {0, 50}, {0, 0}}));
  for (const PolyNode& n : o) EXPECT_NE(n.flags, kFoldMarker);

  // A marked last node: the outline is kept between the crossing of its head with its tail.
  Nodes h = Lines({{0, -10}, {0, 100}, {100, 100}, {100, 0}, {-10, 0}, {0, -10}});
  h.back().flags = kFoldMarker;
  ASSERT_EQ(ResolveSelfIntersections(h), 5);
  EXPECT_TRUE(SamePoints(Points(h), {{0, 0}, {0, 100}, {100, 100}, {100, 0}, {0, 0}}));

  // An open outline is left alone.
  Nodes open = Lines({{0, 0}, {10, 0}, {10, 10}});
  EXPECT_EQ(ResolveSelfIntersections(open), 3);
}

TEST(ContourLoops, FigureEightKeepsTheLobeOfItsStart) {
  const Nodes eight = Lines({{0, 0}, {100, 100}, {100, 0}, {0, 100}, {0, 0}});
  NodePieces pieces;
  ASSERT_EQ(ContourSubpath(pieces, eight.data(), 5), 1);
  NodePath got, lobe;
  got.AddSubpath(pieces[0]);
  lobe.AddSubpath(Lines({{0, 0}, {50, 50}, {0, 100}, {0, 0}}));
  EXPECT_TRUE(oracle::AllClosed(got));
  EXPECT_EQ(oracle::Check(
                lobe, NodePath{}, got, [](bool a, bool) { return a; }, 2),
            "");
  EXPECT_EQ(got.TotalNodes(), 4);

  // A curved figure eight: the kept lobe's cut curve comes back as fitted cubics.
  const Nodes curvy{{0x41, 0, 0},        {2, 40000, 0},  {3, 60000, 100000},
                    {4, 100000, 100000}, {1, 100000, 0}, {2, 60000, 0},
                    {3, 40000, 100000},  {4, 0, 100000}, {0xA1, 0, 0}};
  ASSERT_EQ(ContourSubpath(pieces, curvy.data(), 9), 1);
  EXPECT_EQ(pieces[0].front().x, 0);
  EXPECT_EQ(pieces[0].back().flags & NODE_CLOSED, NODE_CLOSED);

  // An open subpath is the only piece, unchanged.
  const Nodes open = Lines({{0, 0}, {100, 100}, {100, 0}, {0, 100}});
  ASSERT_EQ(ContourSubpath(pieces, open.data(), 4), 1);
  EXPECT_TRUE(SamePoints(Points(pieces[0]), Points(open)));
}

}  // namespace
