// The page on the screen: conversion between document units and client pixels, the painted page
// (paper, grid, sheet with its shadow, objects), and invalidation that repaints only what changed.
#include <gtest/gtest.h>

#include "platform/framework/paint_dc.h"
#include "platform/gdi/brush.h"
#include "tests/view/view_fixture.h"

namespace vtest {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);

class DrawViewPaint : public ViewTest {
 protected:
  // One device pixel a document unit, so that rounding is easy to see.
  void UnitScale() {
    view->m_screenMapper.m_pixelsPerUnitX = view->m_screenMapper.m_pixelsPerUnitY = 0.001;
    view->m_screenMapper.m_zoom = 1.0;
    view->m_screenMapper.m_originX = view->m_screenMapper.m_originY = 0;
  }
  // Whether any pixel of the row between the two x is not white.
  bool RowHasInk(int y, int x0, int x1) {
    for (int x = x0; x < x1; ++x)
      if (PixelAt(view, CPoint(x, y)) != kWhite) return true;
    return false;
  }
};

TEST_F(DrawViewPaint, ConversionsRoundHalfUpAndTowardZero) {
  UnitScale();
  struct Case {
    LONG doc;
    LONG client;
  } cases[] = {{2700, 3}, {2400, 2}, {-2700, -2}, {-2400, -1}, {0, 0}};
  for (const Case& c : cases) {
    CPoint p(c.doc, c.doc);
    view->DocToClient(p);
    EXPECT_EQ(p, CPoint(c.client, c.client)) << c.doc;
    EXPECT_EQ(view->DocToClientLength(c.doc), c.client) << c.doc;
  }
  CRect r(1000, 2000, 3000, 4000);
  view->DocToClientRect(r);
  EXPECT_EQ(r, CRect(1, 2, 3, 4));
  view->ClientToDocRect(r);
  EXPECT_EQ(r, CRect(1000, 2000, 3000, 4000));
  view->m_screenMapper.m_originX = -500;  // the document point 500 shows at client 0
  CPoint q(500, 0);
  view->DocToClient(q);
  EXPECT_EQ(q.x, 1);
  CPoint back(1, 0);
  view->ClientToDoc(back);
  EXPECT_EQ(back.x, 500);
  EXPECT_EQ(view->ClientToDocLength(3), 3000);  // lengths take no origin
}

TEST_F(DrawViewPaint, APageSmallerThanTheWindowIsCentredALargerOneStartsOneMarginIn) {
  CRect client;
  view->GetClientRect(&client);
  const LONG W = doc->m_workSize.cx, H = doc->m_workSize.cy, M = doc->GetHalfWorkSize();
  view->m_screenMapper.m_zoom = 0.1;
  CPoint origin;
  view->ComputePageOrigin(origin);
  CRect visible = client;
  view->ClientToDocRect(visible);
  EXPECT_EQ(origin,
            CPoint(LONG(((visible.Width() - W) + 1) * 0.5), LONG(((visible.Height() - H) + 1) * 0.5)));
  view->m_screenMapper.m_zoom = 4.0;
  view->ComputePageOrigin(origin);
  EXPECT_EQ(origin, CPoint(M, M));
}

TEST_F(DrawViewPaint, ThePageShowsItsSheetShadowGridAndObjects) {
  AddObject(doc, MakeRect(20000, 20000, 60000, 50000));
  Repaint(view);
  const CPoint inside = ToDevice(view, CPoint(40000, 35000));
  EXPECT_EQ(PixelAt(view, inside), kRed);
  // The sheet's frame and its black shadow, 5 pixels wide, right of the page.
  const CPoint topRight = ToDevice(view, CPoint(doc->m_workSize.cx, 100000));
  EXPECT_EQ(PixelAt(view, CPoint(topRight.x + 2, topRight.y)), RGB(0, 0, 0));
  EXPECT_EQ(PixelAt(view, CPoint(topRight.x + 9, topRight.y)), kWhite);  // the margin: paper colour
  // Grid lines every 5 mm across the page, none beyond it.
  const CPoint gridLine = ToDevice(view, CPoint(105000, 150000));
  EXPECT_TRUE(RowHasInk(gridLine.y - 3, gridLine.x - 1, gridLine.x + 2));
  const CPoint between = ToDevice(view, CPoint(107500, 152500));
  EXPECT_EQ(PixelAt(view, between), kWhite);
}

TEST_F(DrawViewPaint, TheGridShowsFromFivePixelsApart) {
  auto gridAt = [&](double pixelsApart) {
    view->m_screenMapper.m_zoom = pixelsApart / (5000 * view->m_screenMapper.m_pixelsPerUnitX);
    Repaint(view);
    const CPoint mid = ToDevice(view, CPoint(50000, 151000));  // between two horizontal lines
    const CPoint a = ToDevice(view, CPoint(2500, 150000)),
                 b = ToDevice(view, CPoint(doc->m_workSize.cx - 2500, 0));
    return RowHasInk(mid.y + 1, a.x, b.x);
  };
  EXPECT_FALSE(gridAt(4.4));  // 4 pixels after rounding
  EXPECT_TRUE(gridAt(5.0));
}

TEST_F(DrawViewPaint, AnObjectsAreaGrowsByItsLineWidthButAtLeastFiftyPixels) {
  Paint(view);
  CDrawObj* obj = AddObject(doc, MakeRect(40000, 40000, 80000, 80000));
  for (int pixels : {10, 80}) {
    obj->m_lineWidth = LONG(pixels / (view->m_screenMapper.m_pixelsPerUnitX * view->m_screenMapper.m_zoom));
    const LONG inflate = std::max<LONG>(view->DocToClientLength(obj->m_lineWidth), 50);
    view->ValidateRect(nullptr);
    view->InvalObj(obj);
    CRect expected(ToDevice(view, obj->m_position.TopLeft()), ToDevice(view, CPoint(80000, 80000)));
    expected.InflateRect(inflate, inflate);
    CRect client;
    view->GetClientRect(&client);
    expected.IntersectRect(expected, client);
    CRect update;
    ASSERT_TRUE(view->GetUpdateRect(&update));
    EXPECT_EQ(update, expected) << pixels;
    EXPECT_EQ(inflate, pixels < 50 ? 50 : pixels);
  }
}

TEST_F(DrawViewPaint, AMovedObjectRepaintsItsOldAndNewPlacesOnly) {
  CDrawObj* obj = AddObject(doc, MakeRect(20000, 20000, 40000, 40000));
  Repaint(view);
  // Points off the grid lines.
  const CPoint oldPlace = ToDevice(view, CPoint(32500, 32500));
  const CPoint newPlace = ToDevice(view, CPoint(32500, 232500));
  const CPoint far = ToDevice(view, CPoint(172500, 122500));
  {
    // Marks that only a repaint takes away.
    CClientDC dc(view);
    for (CPoint p : {newPlace, far}) dc.SetPixel(p, kGreen);
  }
  obj->MoveToRect(CRect(20000, 220000, 40000, 240000), view);
  Paint(view);
  EXPECT_EQ(PixelAt(view, oldPlace), kWhite);  // the object left
  EXPECT_EQ(PixelAt(view, newPlace), kRed);    // and arrived
  EXPECT_EQ(PixelAt(view, far), kGreen);       // the rest of the page was not painted again
}

TEST_F(DrawViewPaint, NothingIsDrawnIntoAnEmptyClientArea) {
  CBrush red(kRed);
  CClientDC dc(view);
  const CRect pixel(0, 0, 1, 1);
  dc.FillRect(&pixel, &red);
  view->MoveWindow(0, 0, 0, 0);
  view->OnDraw(&dc);  // returns before filling anything
  view->GetParentFrame()->RecalcLayout();
}

}  // namespace
}  // namespace vtest
