/*
 * Builds small contours node by node, runs one clean-up step of CObjPoly on each, and compares the
 * surviving points, flags and per-subpath counts with exact values. Closed outlines made only of
 * lines mostly come from one helper, while cases that need curves, a repeated end point or several
 * subpaths write their nodes out. The steps edit the object in place, so the checks read m_nodes
 * and m_counts after the call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/obj_poly.h"
#include "tests/model/model_test_util.h"

namespace {

// A closed subpath through the points (the first point again at the end).
CObjPoly Closed(std::vector<POINT> pts) {
  // Needs at least one point, because front() on an empty vector is undefined.
  pts.push_back(pts.front());
  std::vector<PolyNode> nodes;
  for (POINT p : pts) nodes.push_back({NODE_LINE, p.x, p.y});
  // The repeated point guarantees two or more nodes, so the start and end flags fall on different
  // nodes.
  nodes.front().flags = NODE_FIRST | NODE_LINE;
  nodes.back().flags = NODE_LINE | NODE_LAST | NODE_CLOSED;
  return CObjPoly(nodes.data(), int(nodes.size()));
}

}  // namespace

TEST(PathCleanUp, SimplifyDropsCollinearNodesAndRestartsAtTheTopLeft) {
  CObjPoly p = Closed({{100, 100}, {50, 100}, {0, 100}, {0, 50}, {0, 0}, {50, 0}, {100, 0}, {100, 50}});
  p.SimplifyContours();
  const std::vector<CPoint> expected{CPoint(0, 0), CPoint(100, 0), CPoint(100, 100), CPoint(0, 100),
                                     CPoint(0, 0)};
  EXPECT_EQ(vel::test::NodePoints(p), expected);
  // Nine nodes go in: eight points plus the closing one. The four edge midpoints go, leaving four
  // corners and the closing point.
  EXPECT_EQ(p.m_counts, std::vector<int>{5});
  // The start moves from (100, 100) to (0, 0), so the first and last flags have to follow the new
  // order.
  EXPECT_EQ(p.m_nodes.front().flags, NODE_FIRST | NODE_LINE);
  EXPECT_EQ(p.m_nodes.back().flags, NODE_LINE | NODE_LAST | NODE_CLOSED);
  EXPECT_TRUE(p.IsClosed());

  // Once per object: a second run changes nothing, even after an edit.
  p.m_nodes[1].x = 50;
  const auto before = vel::test::NodePoints(p);
  p.SimplifyContours();
  EXPECT_EQ(vel::test::NodePoints(p), before);
}

TEST(PathCleanUp, StraightCubicBecomesALine) {
  // Both control points lie on the chord from (0, 0) to (90, 0), so they go and six nodes become
  // four.
  std::vector<PolyNode> nodes{
      {NODE_FIRST | NODE_LINE, 0, 0}, {NODE_BEZIER1, 30, 0}, {NODE_BEZIER2, 60, 0},
      {NODE_BEZIER_END, 90, 0},       {NODE_LINE, 90, 90},   {NODE_LINE | NODE_LAST | NODE_CLOSED, 0, 0}};
  CObjPoly p(nodes.data(), int(nodes.size()));
  p.SimplifyContours();
  ASSERT_EQ(p.NodeCount(), 4);
  for (const PolyNode& n : p.m_nodes) EXPECT_EQ(NodeType(n), NODE_LINE);
}

TEST(PathCleanUp, RestartRunsThePositiveWay) {
  // The same square drawn the other way round comes out in the same order.
  CObjPoly p = Closed({{100, 100}, {100, 0}, {0, 0}, {0, 100}});
  p.SimplifyContours();
  const std::vector<CPoint> expected{CPoint(0, 0), CPoint(100, 0), CPoint(100, 100), CPoint(0, 100),
                                     CPoint(0, 0)};
  EXPECT_EQ(vel::test::NodePoints(p), expected);
  // A count of 3 stops before the node at index 4 that carries NODE_CLOSED.
  EXPECT_EQ(FindLowestNode(p.m_nodes.data(), 3), -1);  // not closed
}

TEST(PathCleanUp, RepeatedClosingPointIsDroppedAndMarksTheLastNode) {
  std::vector<PolyNode> nodes{{NODE_FIRST | NODE_LINE, 0, 0},
                              {NODE_LINE, 100, 0},
                              {NODE_LINE, 100, 100},
                              {NODE_LINE, 0, 0},
                              {NODE_LINE | NODE_LAST | NODE_CLOSED, 0, 0}};
  CObjPoly p(nodes.data(), int(nodes.size()));
  p.DropRepeatedNodes();
  ASSERT_EQ(p.NodeCount(), 4);
  // Nodes 3 and 4 are both (0, 0); the survivor was a plain line node and must take over the end
  // flags.
  EXPECT_EQ(p.m_nodes[3].flags, NODE_LINE | NODE_LAST | NODE_CLOSED);
  EXPECT_EQ(p.m_counts, std::vector<int>{4});
}

TEST(PathCleanUp, CloseNodesMergeIntoTheirPredecessor) {
  CObjPoly p = Closed({{0, 0}, {5, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
  p.MergeCloseNodes();
  // The survivor keeps its own position: (5, 0) vanishes and (0, 0) isn't averaged with it.
  const std::vector<CPoint> expected{CPoint(0, 0), CPoint(1000, 0), CPoint(1000, 1000), CPoint(0, 1000),
                                     CPoint(0, 0)};
  EXPECT_EQ(vel::test::NodePoints(p), expected);
}

TEST(PathCleanUp, TinySubpathsGoByTheirShareOfTheArea) {
  // The object is 100000 x 100000; a 1000 x 2000 subpath is 1/5000 of it, 1000 x 500 is 1/20000.
  auto subpath = [](int l, int t, int r, int b, int extra) {
    std::vector<PolyNode> v{{NODE_FIRST | NODE_LINE, l, t}};
    // Extra nodes along the top edge raise the count to extra + 5 without changing the area.
    // Integer division may repeat points, as in the 10-wide subpath.
    for (int i = 1; i <= extra; ++i) v.push_back({NODE_LINE, l + (r - l) * i / (extra + 1), t});
    v.push_back({NODE_LINE, r, t});
    v.push_back({NODE_LINE, r, b});
    v.push_back({NODE_LINE, l, b});
    v.push_back({NODE_LINE | NODE_LAST | NODE_CLOSED, l, t});
    return v;
  };
  std::vector<PolyNode> nodes;
  std::vector<int> counts;
  for (const auto& s :
       {subpath(0, 0, 100000, 100000, 0), subpath(10, 10, 1010, 2010, 35), subpath(10, 10, 1010, 510, 35),
        subpath(10, 10, 20, 20, 55), subpath(5, 5, 5, 900, 0)}) {
    nodes.insert(nodes.end(), s.begin(), s.end());
    counts.push_back(int(s.size()));
  }
  CObjPoly p(nodes.data(), int(nodes.size()));
  // The nodes were passed as one flat array, so the subpath lengths are set here; they must add up
  // to the node total, 155.
  p.m_counts = counts;
  p.RecalcBounds();
  EXPECT_TRUE(p.DropTinyContours());
  // From 5, 40, 40, 60 and 5 nodes, one 40 and the zero-width 5 go. The 60-node subpath stays
  // although it covers just 10 x 10, so area alone doesn't decide.
  EXPECT_EQ(p.m_counts, (std::vector<int>{5, 40, 60}));
  EXPECT_EQ(p.NodeCount(), 105);
}
