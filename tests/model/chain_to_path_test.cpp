#include "model/geometry/chain_to_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

std::vector<POINT> Ring(int distinct, double radius) {
  std::vector<POINT> pts;
  for (int i = 0; i < distinct; ++i) {
    const double a = 6.283185307 * i / distinct;
    pts.push_back({static_cast<LONG>(std::lround(50 + radius * std::cos(a))),
                   static_cast<LONG>(std::lround(50 + radius * std::sin(a)))});
  }
  pts.push_back(pts.front());
  return pts;
}

TEST(ChainToPath, QualitiesSetTheParameters) {
  struct Case {
    int quality, step;
    double straightness, fit;
  };
  for (const Case c :
       {Case{0, 3, 1.3, 2.0}, Case{1, 5, 1.7, 3.0}, Case{2, 3, 1.3, 2.0}, Case{3, 3, 1.0, 1.6}}) {
    SetTraceQuality(c.quality);
    EXPECT_EQ(GetTraceParams().step, c.step);
    EXPECT_EQ(GetTraceParams().straightness, c.straightness);
    EXPECT_EQ(GetTraceParams().fitTolerance, c.fit);
  }
  SetTraceQuality(7);  // not a quality: the last one stays
  EXPECT_EQ(GetTraceParams().step, 3);
  EXPECT_EQ(GetTraceParams().fitTolerance, 1.6);
  SetTraceQuality(0);
}

// A small round outline is one curved run all round. It is fitted as two halves, since one cubic
// from a point back to itself would collapse onto that point.
TEST(ChainToPath, AClosedCurvedRunIsFittedInTwoHalves) {
  SetTraceQuality(0);
  // 13 points with step 3: the samples 0, 3, 6, 9, 12, one curved run; its halves of three samples
  // are two lines each.
  const std::vector<POINT> small = Ring(12, 20);
  std::vector<PolyNode> out;
  ASSERT_EQ(ContourToPath(out, small.data(), static_cast<int>(small.size()), FALSE), 5);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(out[i].x, small[3 * i].x) << i;
    EXPECT_EQ(out[i].y, small[3 * i].y) << i;
  }
  // A longer ring: both halves are fitted cubics that start and end on samples.
  const std::vector<POINT> ring = Ring(36, 20);
  const int n = ContourToPath(out, ring.data(), static_cast<int>(ring.size()), FALSE);
  ASSERT_GE(n, 7);
  EXPECT_EQ(out.front().flags, NODE_FIRST | NODE_LINE);
  for (int i = 1; i < n; ++i) EXPECT_NE(NodeType(out[i]), NODE_LINE) << i;
  EXPECT_EQ(out.back().flags & (NODE_LAST | NODE_CLOSED), NODE_LAST | NODE_CLOSED);
  EXPECT_EQ(out.back().x, out.front().x);
  EXPECT_EQ(out.back().y, out.front().y);
  bool throughOpposite = false;
  for (const PolyNode& p : out)
    throughOpposite |= NodeType(p) == NODE_BEZIER_END && p.x == ring[18].x && p.y == ring[18].y;
  EXPECT_TRUE(throughOpposite);
}

TEST(ChainToPath, StraightChainsBecomeLinesAndSmoothingMakesThemCubics) {
  SetTraceQuality(0);
  // A 60 x 30 rectangle walked pixel by pixel.
  std::vector<POINT> chain;
  for (int x = 0; x < 60; ++x) chain.push_back({x, 0});
  for (int y = 0; y < 30; ++y) chain.push_back({60, y});
  for (int x = 60; x > 0; --x) chain.push_back({x, 30});
  for (int y = 30; y >= 0; --y) chain.push_back({0, y});
  std::vector<PolyNode> lines;
  ContourToPath(lines, chain.data(), static_cast<int>(chain.size()), FALSE);
  int lineNodes = 0;
  for (const PolyNode& p : lines) lineNodes += NodeType(p) == NODE_LINE;
  EXPECT_EQ(lineNodes, static_cast<int>(lines.size()));
  EXPECT_LE(lines.size(), 8u);
  std::vector<PolyNode> smooth;
  ContourToPath(smooth, chain.data(), static_cast<int>(chain.size()), TRUE);
  EXPECT_EQ(smooth.size(), 1 + 3 * (lines.size() - 1));
  for (size_t i = 1; i < smooth.size(); ++i) EXPECT_NE(NodeType(smooth[i]), NODE_LINE);
  EXPECT_EQ(smooth.back().flags & 0xA0u, 0xA0u);

  std::vector<PolyNode> none;
  EXPECT_EQ(ContourToPath(none, chain.data(), 1, FALSE), 0);
  EXPECT_EQ(ContourToPath(none, nullptr, 5, FALSE), 0);
}

TEST(ChainToPath, NearlyAxisAlignedLinesAreSnapped) {
  struct Case {
    int x0, y0, x1, y1;
    bool horizontal, vertical;
  };
  for (const Case c :
       {Case{0, 0, 100, 5, true, false}, Case{0, 0, 100, 6, false, false}, Case{0, 0, 5, 100, false, true},
        Case{0, 0, 100, 0, false, false}, Case{0, 0, 0, 100, false, false}}) {
    EXPECT_EQ(IsNearlyHorizontal(c.x0, c.y0, c.x1, c.y1) != 0, c.horizontal) << c.x1 << "," << c.y1;
    EXPECT_EQ(IsNearlyVertical(c.x0, c.y0, c.x1, c.y1) != 0, c.vertical) << c.x1 << "," << c.y1;
  }
  // The first line snaps with the closing node; the last snaps node 0 with it.
  std::vector<PolyNode> n{{0x41, 0, 0}, {1, 100, 3}, {1, 102, 60}, {1, 2, 61}, {0xA1, 0, 0}};
  SnapNearAxisLines(n.data(), static_cast<int>(n.size()));
  EXPECT_EQ(n[0].y, 1);
  EXPECT_EQ(n[1].y, 1);
  EXPECT_EQ(n[1].x, 101);  // then the nearly vertical line: (100 + 102) / 2
  EXPECT_EQ(n[2].x, 101);
  EXPECT_EQ(n[2].y, 60);  // (60 + 61) / 2
  EXPECT_EQ(n[3].y, 60);
  EXPECT_EQ(n[3].x, 1);  // the closing line: (2 + 0) / 2, into node 0 too
  EXPECT_EQ(n[0].x, n[4].x);
  EXPECT_EQ(n[0].y, n[4].y);
}

TEST(ChainToPath, LinesBecomeStraightCubicsAtTheThirds) {
  std::vector<PolyNode> n{{0x41, 0, 0}, {1, 10, -5}, {0xA1, 0, 0}};
  EXPECT_EQ(LinesToBeziers(n), 7);
  const std::vector<PolyNode> want{{0x41, 0, 0}, {2, 3, -1}, {3, 6, -3},  {4, 10, -5},
                                   {2, 6, -3},   {3, 3, -1}, {0xA4, 0, 0}};
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(n[i].flags, want[i].flags) << i;
    EXPECT_EQ(n[i].x, want[i].x) << i;
    EXPECT_EQ(n[i].y, want[i].y) << i;
  }
}

TEST(ChainToPath, NearlyStraightNeighbourLinesMerge) {
  // Samples along a line that bends by a small angle at sample 10 and sharply at sample 20.
  std::vector<POINT> s;
  for (int i = 0; i <= 10; ++i) s.push_back({i * 10, 0});
  for (int i = 1; i <= 10; ++i) s.push_back({100 + i * 10, i});   // a turn of about 0.1 rad
  for (int i = 1; i <= 10; ++i) s.push_back({200, 10 + i * 10});  // a right angle
  std::vector<TraceRun> runs{{0, 0}, {1, 10}, {1, 20}, {1, 30}};
  EXPECT_EQ(MergeStraightRuns(runs, s), 3);
  EXPECT_EQ(runs[1].end, 20);
  EXPECT_EQ(runs[2].end, 30);
  // A turn beyond 0.1 radians stays.
  std::vector<POINT> t = s;
  for (int i = 1; i <= 10; ++i) t[10 + i].y = 3 * i;
  std::vector<TraceRun> kept{{0, 0}, {1, 10}, {1, 20}};
  EXPECT_EQ(MergeStraightRuns(kept, t), 3);
  std::vector<TraceRun> two{{0, 0}, {1, 10}};
  EXPECT_EQ(MergeStraightRuns(two, s), 2);
}

}  // namespace
