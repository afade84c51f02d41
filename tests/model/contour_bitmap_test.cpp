#include "model/contour_bitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/geometry/shape_makers.h"
#include "model/obj_poly.h"
#include "tests/model/model_test_util.h"
#include "tests/model/trace_test_util.h"

namespace {

using vel::test::DistanceToOutlines;
using vel::test::DPt;
using vel::test::Flatten;
using vel::test::Polyline;
using vel::test::SampleAlong;

std::unique_ptr<CObjPoly> Square(int l, int t, int r, int b, int extraNodes = 0) {
  std::vector<PolyNode> n(5);
  MakeRectPath(n.data(), l, t, r, b);
  // Nodes along the top edge change only the picture size.
  for (int i = 0; i < extraNodes; ++i)
    n.insert(n.begin() + 1, PolyNode{NODE_LINE, r - (r - l) * (i + 1) / (extraNodes + 2), t});
  auto p = std::make_unique<CObjPoly>(n.data(), static_cast<int>(n.size()));
  p->RecalcBounds();
  p->m_bClosed = p->IsClosed();
  return p;
}

std::vector<Polyline> Outlines(const CObjPoly& p) {
  std::vector<std::vector<PolyNode>> subs;
  size_t at = 0;
  for (int c : p.m_counts) {
    subs.emplace_back(p.m_nodes.begin() + at, p.m_nodes.begin() + at + c);
    at += c;
  }
  return Flatten(subs);
}

TEST(BitmapContour, PictureSizeFollowsTheWorkRectangleAndTheNodeCount) {
  struct Case {
    int64_t w, h;
    int nodes;
    LONG bw, bh;
  };
  for (const Case c :
       {Case{120000, 70000, 300, 1333, 777}, Case{120000, 70000, 60, 333, 194},
        Case{120000, 70000, 200, 666, 388}, Case{100000, 100000, 300, 1000, 1000},
        Case{200000, 100000, 300, 1428, 714}, Case{100000, 400, 300, 4000, 16}, Case{0, 100000, 300, 0, 0}}) {
    const SIZE s = ContourBitmapSize(c.w, c.h, c.nodes);
    EXPECT_EQ(s.cx, c.bw) << c.w << " x " << c.h << ", " << c.nodes;
    EXPECT_EQ(s.cy, c.bh) << c.w << " x " << c.h << ", " << c.nodes;
  }
}

// The picture has about 250 pixels across the work rectangle for a path of few nodes; the traced
// outline keeps within a few pixels of the drawn one.
TEST(BitmapContour, OutlinesRoundTheCornersInlinesKeepThemSharp) {
  const auto square = Square(10000, 10000, 30000, 30000);
  const double pixel = 28000.0 / 250;  // the work rectangle is the square grown by the pen width
  const double tol = 3 * pixel;
  for (const BOOL outward : {TRUE, FALSE}) {
    std::unique_ptr<CObjPoly> c(MakeContourBitmap(square.get(), outward, 4000, nullptr));
    ASSERT_NE(c, nullptr) << outward;
    const std::vector<Polyline> src = Outlines(*square), got = Outlines(*c);
    double low = 1e300, high = 0, reach = 0;
    for (DPt p : SampleAlong(got, 100)) {
      const double d = DistanceToOutlines(p, src);
      low = std::min(low, d), high = std::max(high, d);
    }
    for (DPt p : SampleAlong(src, 100)) reach = std::max(reach, DistanceToOutlines(p, got));
    EXPECT_GE(low, 2000 - tol) << outward;
    // Round corners keep the distance all round; an inline's sharp corner lies sqrt(2) times the
    // distance from the source's corner.
    EXPECT_LE(high, 2000 + tol) << outward;
    if (outward)
      EXPECT_LE(reach, 2000 + tol);
    else
      EXPECT_NEAR(reach, 2000 * std::sqrt(2.0), tol);
    // The nodes are in document units within the work rectangle.
    EXPECT_GE(c->m_position.left, 6000);
    EXPECT_LE(c->m_position.right, 34000);
    EXPECT_EQ(c->m_logpen.lopnColor, CObjPoly().m_logpen.lopnColor);
  }
}

TEST(BitmapContour, WhatCannotBeDrawnOrTracedGivesNone) {
  auto open = std::make_unique<CObjPoly>();
  open->m_nodes = {{0x41, 0, 0}, {1, 20000, 0}, {0x21, 20000, 20000}};
  open->m_counts = {3};
  open->RecalcBounds();
  EXPECT_EQ(MakeContourBitmap(open.get(), TRUE, 2000, nullptr), nullptr);
  const auto square = Square(0, 0, 20000, 20000);
  EXPECT_EQ(MakeContourBitmap(square.get(), FALSE, 30000, nullptr), nullptr);  // eroded away
  EXPECT_EQ(MakeContourBitmap(square.get(), TRUE, -10, nullptr), nullptr);
  EXPECT_EQ(MakeContourBitmap(square.get(), TRUE, 2147483000, nullptr), nullptr);  // beyond the range
  EXPECT_EQ(MakeContourBitmap(nullptr, TRUE, 2000, nullptr), nullptr);
  auto empty = std::make_unique<CObjPoly>();
  EXPECT_EQ(MakeContourBitmap(empty.get(), TRUE, 2000, nullptr), nullptr);
  // With a zero distance the shape fills its picture to the edges, where the tracer does not look.
  EXPECT_EQ(MakeContourBitmap(Square(0, 0, 20000, 20000, 300).get(), TRUE, 0, nullptr), nullptr);
  // A huge distance outward still fits the picture and gives a rounded blob around the source.
  std::unique_ptr<CObjPoly> huge(MakeContourBitmap(square.get(), TRUE, 2000000, nullptr));
  ASSERT_NE(huge, nullptr);
  EXPECT_NEAR(huge->m_position.right - huge->m_position.left, 2 * 1000000 + 20000,
              6 * 16080);  // three pixels a side
}

TEST(BitmapContour, AnOpenPathDrawsNothing) {
  vel::test::Canvas canvas(50, 50);
  canvas.dc.FillSolidRect(0, 0, 50, 50, RGB(10, 20, 30));
  CObjPoly open;
  open.m_nodes = {{0x41, 0, 0}, {1, 20000, 0}, {0x21, 20000, 20000}};
  open.m_counts = {3};
  open.m_bClosed = FALSE;
  DrawFatPath(&open, &canvas.dc, CRect(0, 0, 50, 50), 1000, CRect(0, 0, 20000, 20000), TRUE);
  EXPECT_EQ(canvas.At(25, 25), RGB(10, 20, 30));
  // A closed one whitens the target and draws itself black.
  const auto square = Square(5000, 5000, 15000, 15000);
  DrawFatPath(square.get(), &canvas.dc, CRect(0, 0, 50, 50), 4000, CRect(0, 0, 20000, 20000), TRUE);
  EXPECT_EQ(canvas.At(25, 25), RGB(0, 0, 0));
  EXPECT_EQ(canvas.At(2, 2), RGB(255, 255, 255));
  EXPECT_EQ(canvas.At(9, 25), RGB(0, 0, 0));  // the pen's band of 10 pixels about the edge at 12
  // An inline's white pen eats into the black fill.
  DrawFatPath(square.get(), &canvas.dc, CRect(0, 0, 50, 50), 4000, CRect(0, 0, 20000, 20000), FALSE);
  EXPECT_EQ(canvas.At(25, 25), RGB(0, 0, 0));
  EXPECT_EQ(canvas.At(15, 25), RGB(255, 255, 255));
}

}  // namespace
