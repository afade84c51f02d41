// Paths: recording figures, stroking and filling them, and clipping to them.
#include <gtest/gtest.h>

#include "platform/gdi/dc.h"
#include "tests/platform/gdi_test_util.h"

using vel::test::kBlack;
using vel::test::kWhite;
using vel::test::MemCanvas;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

// Two rings and a triangle: ALTERNATE leaves the inner ring as a hole.
const POINT kPoints[] = {{2, 2},   {40, 2},  {40, 40}, {2, 40},  {10, 10}, {30, 10},
                         {30, 30}, {10, 30}, {35, 35}, {60, 38}, {44, 60}};
const int kCounts[] = {4, 4, 3};

void Prepare(MemCanvas& c, CPen& pen, CBrush& brush, int fillMode) {
  c.dc.SelectObject(&pen);
  c.dc.SelectObject(&brush);
  c.dc.SetPolyFillMode(fillMode);
}

}  // namespace

TEST(GdiPath, FilledAndStrokedPathDrawsAsThePolygons) {
  for (int mode : {ALTERNATE, WINDING}) {
    CPen pen(PS_SOLID, 1, kBlack);
    CBrush brush(kRed);
    MemCanvas direct(64, 64), path(64, 64);
    Prepare(direct, pen, brush, mode);
    Prepare(path, pen, brush, mode);
    direct.dc.PolyPolygon(kPoints, kCounts, 3);
    ASSERT_TRUE(path.dc.BeginPath());
    path.dc.PolyPolygon(kPoints, kCounts, 3);
    EXPECT_EQ(path.Count(kWhite), 64 * 64);  // recording draws nothing
    ASSERT_TRUE(path.dc.EndPath());
    ASSERT_TRUE(path.dc.StrokeAndFillPath());
    EXPECT_EQ(path.Snapshot(), direct.Snapshot()) << mode;
    EXPECT_EQ(path.At(20, 20), mode == ALTERNATE ? kWhite : kRed);
  }
}

TEST(GdiPath, StrokedOpenFiguresDrawAsPolylines) {
  const DWORD counts[] = {4, 4, 3};
  MemCanvas direct(64, 64), path(64, 64);
  CPen pen(PS_DOT, 1, kBlack);
  direct.dc.SelectObject(&pen);
  path.dc.SelectObject(&pen);
  int offset = 0;
  for (int n : kCounts) {
    direct.dc.Polyline(kPoints + offset, n);
    offset += n;
  }
  path.dc.BeginPath();
  path.dc.PolyPolyline(kPoints, counts, 3);
  path.dc.EndPath();
  ASSERT_TRUE(path.dc.StrokePath());
  EXPECT_EQ(path.Snapshot(), direct.Snapshot());
  // The path is used up.
  EXPECT_FALSE(path.dc.StrokePath());
}

TEST(GdiPath, FiguresAndTheBracketRules) {
  MemCanvas c(32, 32);
  EXPECT_FALSE(c.dc.EndPath());
  EXPECT_FALSE(c.dc.FillPath());
  EXPECT_FALSE(c.dc.CloseFigure());
  c.dc.BeginPath();
  c.dc.MoveTo(2, 2);
  c.dc.LineTo(20, 2);
  c.dc.LineTo(20, 20);
  EXPECT_TRUE(c.dc.CloseFigure());  // adds the side back to (2, 2)
  EXPECT_FALSE(c.dc.StrokePath());  // not ended yet
  c.dc.EndPath();
  c.dc.StrokePath();
  EXPECT_EQ(c.At(11, 11), kBlack);  // on the closing diagonal
  EXPECT_EQ(c.At(20, 11), kBlack);

  // A fill closes open figures.
  MemCanvas f(32, 32);
  f.dc.SelectStockObject(BLACK_BRUSH);
  f.dc.BeginPath();
  f.dc.MoveTo(0, 0);
  f.dc.LineTo(10, 0);
  f.dc.LineTo(10, 10);
  f.dc.LineTo(0, 10);
  f.dc.EndPath();
  f.dc.FillPath();
  EXPECT_EQ(f.BoundsOf(kBlack), CRect(0, 0, 10, 10));

  // An aborted path draws nothing.
  MemCanvas a(16, 16);
  a.dc.BeginPath();
  a.dc.Rectangle(1, 1, 10, 10);
  a.dc.AbortPath();
  EXPECT_FALSE(a.dc.StrokePath());
  EXPECT_EQ(a.Count(kWhite), 256);
}

TEST(GdiPath, ClipToAPath) {
  MemCanvas c(32, 32);
  c.dc.SetViewportOrg(4, 4);
  c.dc.BeginPath();
  const POINT tri[] = {{0, 0}, {20, 0}, {0, 20}};
  c.dc.Polygon(tri, 3);
  c.dc.EndPath();
  ASSERT_TRUE(c.dc.SelectClipPath(RGN_COPY));
  CRect box;
  EXPECT_EQ(c.dc.GetClipBox(&box), COMPLEXREGION);
  EXPECT_EQ(box, CRect(0, 0, 19, 19));  // the slanted edge is a right edge: its centres are outside
  CBrush red(kRed);
  const CRect all(-4, -4, 28, 28);
  c.dc.FillRect(&all, &red);
  EXPECT_EQ(c.BoundsOf(kRed), CRect(4, 4, 23, 23));
  EXPECT_EQ(c.At(6, 6), kRed);
  EXPECT_EQ(c.At(22, 22), kWhite);
  // The path was used up by the clip.
  EXPECT_FALSE(c.dc.SelectClipPath(RGN_AND));
}
