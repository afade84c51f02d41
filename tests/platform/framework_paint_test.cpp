// Painting: invalidated areas collect until the next paint, which erases and paints exactly them
// into the persistent back image.
#include <gtest/gtest.h>

#include <vector>

#include "platform/framework/view.h"
#include "platform/framework/window_seams.h"
#include "platform/framework/wnd.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class PaintWnd : public CWnd {
 public:
  std::vector<CRect> painted;
  std::vector<BOOL> erased;
  int erases = 0;
  void OnPaint() override {
    PAINTSTRUCT ps;
    BeginPaint(&ps);
    painted.push_back(ps.rcPaint);
    EndPaint(&ps);
  }
  BOOL OnEraseBkgnd(CDC* pDC) override {
    ++erases;
    return CWnd::OnEraseBkgnd(pDC);
  }
};

class FrameworkPaint : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w.Create(nullptr, "p", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 80), nullptr, 0));
    w.SetBackgroundColor(kRed);
    w.UpdateWindow();
    w.painted.clear();
    w.erases = 0;
  }
  PaintWnd w;
};

TEST_F(FrameworkPaint, InvalidationsCollectIntoOnePaintOfTheirBounds) {
  EXPECT_EQ(vel::GetBackImagePixel(&w, 50, 40), kRed);  // the first paint erased everything
  w.InvalidateRect(CRect(10, 10, 20, 20), FALSE);
  w.InvalidateRect(CRect(30, 5, 40, 15), FALSE);
  EXPECT_TRUE(w.painted.empty());
  CRect upd;
  EXPECT_TRUE(w.GetUpdateRect(&upd));
  EXPECT_EQ(upd, CRect(10, 5, 40, 20));
  w.UpdateWindow();
  ASSERT_EQ(w.painted.size(), 1u);
  EXPECT_EQ(w.painted[0], CRect(10, 5, 40, 20));
  EXPECT_EQ(w.erases, 0);  // invalidated without erasing
  w.UpdateWindow();
  EXPECT_EQ(w.painted.size(), 1u);  // nothing left to paint

  w.InvalidateRect(CRect(-50, -50, 5, 5));
  w.ValidateRect(nullptr);
  w.UpdateWindow();
  EXPECT_EQ(w.painted.size(), 1u);
}

TEST_F(FrameworkPaint, EraseFillsOnlyTheInvalidatedAreaOfTheBackImage) {
  w.SetBackgroundColor(kBlue);
  w.InvalidateRect(CRect(10, 10, 20, 20), TRUE);
  w.UpdateWindow();
  EXPECT_EQ(w.erases, 1);
  EXPECT_EQ(vel::GetBackImagePixel(&w, 15, 15), kBlue);
  EXPECT_EQ(vel::GetBackImagePixel(&w, 19, 19), kBlue);
  EXPECT_EQ(vel::GetBackImagePixel(&w, 20, 20), kRed);  // right and bottom are exclusive
  EXPECT_EQ(vel::GetBackImagePixel(&w, 9, 15), kRed);
  EXPECT_EQ(vel::GetPresentedPixel(&w, 15, 15), kBlue);
}

TEST_F(FrameworkPaint, ScrollWindowMovesTheImageAndInvalidatesWhatItUncovers) {
  w.SetBackgroundColor(kBlue);
  w.InvalidateRect(CRect(0, 0, 10, 10), TRUE);
  w.UpdateWindow();
  w.painted.clear();
  w.ScrollWindow(20, 5);
  EXPECT_EQ(vel::GetBackImagePixel(&w, 25, 10), kBlue);
  EXPECT_EQ(vel::GetBackImagePixel(&w, 20, 5), kBlue);
  EXPECT_EQ(vel::GetBackImagePixel(&w, 30, 15), kRed);
  CRect upd;
  ASSERT_TRUE(w.GetUpdateRect(&upd));
  CRect client;
  w.GetClientRect(&client);
  EXPECT_EQ(upd, client);  // the uncovered L-shaped strip spans the window
  w.SetBackgroundColor(RGB(0, 255, 0));
  w.UpdateWindow();
  EXPECT_EQ(vel::GetBackImagePixel(&w, 5, 5), RGB(0, 255, 0));  // uncovered: repainted
  EXPECT_EQ(vel::GetBackImagePixel(&w, 25, 10), kBlue);         // moved content kept
}

// A view whose size changes shows its content laid out for the new size, so all of it is painted
// again; a plain window only paints the strip it gained.
class PaintView : public CView {
 public:
  std::vector<CRect> painted;
  void OnDraw(CDC*) override {}
  void OnPaint() override {
    PAINTSTRUCT ps;
    BeginPaint(&ps);
    painted.push_back(ps.rcPaint);
    EndPaint(&ps);
  }
};

TEST_F(FrameworkPaint, AGrownViewRepaintsWhollyAndAPlainWindowOnlyWhatItGained) {
  CRect before, after;
  w.GetClientRect(&before);
  w.MoveWindow(0, 0, 150, 80);  // the whole window, frame included
  w.GetClientRect(&after);
  ASSERT_EQ(after.Width(), before.Width() + 50);
  w.UpdateWindow();
  ASSERT_EQ(w.painted.size(), 1u);
  EXPECT_EQ(w.painted[0], CRect(before.right, 0, after.right, after.bottom));
  w.painted.clear();

  auto* view = new PaintView;  // views delete themselves when their window goes
  ASSERT_TRUE(view->Create(nullptr, "v", WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 40), &w, 1));
  view->SetBackgroundColor(kRed);
  view->UpdateWindow();
  view->painted.clear();
  view->SetBackgroundColor(kBlue);
  view->MoveWindow(0, 0, 90, 50);
  view->UpdateWindow();
  ASSERT_EQ(view->painted.size(), 1u);
  EXPECT_EQ(view->painted[0], CRect(0, 0, 90, 50));
  EXPECT_EQ(vel::GetBackImagePixel(view, 10, 10), kBlue);  // inside the old size: painted again
  view->DestroyWindow();
}

TEST_F(FrameworkPaint, CaretIsDrawnOverThePresentedImageNeverIntoTheBackImage) {
  w.CreateSolidCaret(2, 10);
  w.SetCaretPos(CPoint(40, 30));
  w.ShowCaret();
  EXPECT_EQ(CWnd::GetCaretPos(), CPoint(40, 30));
  EXPECT_EQ(vel::GetBackImagePixel(&w, 40, 35), kRed);
  EXPECT_EQ(vel::GetPresentedPixel(&w, 40, 35), RGB(0, 255, 255));  // inverted red
  EXPECT_EQ(vel::GetPresentedPixel(&w, 42, 35), kRed);
  w.HideCaret();
  EXPECT_EQ(vel::GetPresentedPixel(&w, 40, 35), kRed);
  DestroyCaret();
}

}  // namespace

// Drawing through the framework's DCs on the back image.
#include "platform/framework/paint_dc.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/gdi_const.h"
#include "platform/gdi/pen.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// A rubber-band tool: the button-down captures the mouse, moves draw an XOR rectangle on a client
// DC (erasing the previous one by drawing it again), the button-up erases it and releases.
class RubberBandWnd : public CWnd {
 public:
  int paints = 0;
  COLORREF fill = kWhite;
  CPoint start;
  CRect last;
  bool shown = false;

  void OnPaint() override {
    ++paints;
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, fill);  // clipped to the update region
  }
  void OnLButtonDown(UINT, CPoint p) override {
    SetCapture();
    start = p;
  }
  void OnMouseMove(UINT, CPoint p) override {
    if (GetCapture() != this) return;
    CClientDC dc(this);
    if (shown) Mark(dc, last);
    last = CRect(start, p);
    last.NormalizeRect();
    Mark(dc, last);
    shown = true;
  }
  void OnLButtonUp(UINT, CPoint) override {
    if (GetCapture() != this) return;
    CClientDC dc(this);
    if (shown) Mark(dc, last);
    shown = false;
    ReleaseCapture();
  }
  static void Mark(CDC& dc, const CRect& r) {
    CPen pen(PS_SOLID, 1, kBlack);
    CPen* oldPen = dc.SelectObject(&pen);
    const int oldRop = dc.SetROP2(R2_NOTXORPEN);
    dc.MoveTo(r.left, r.top);
    dc.LineTo(r.right, r.top);
    dc.LineTo(r.right, r.bottom);
    dc.LineTo(r.left, r.bottom);
    dc.LineTo(r.left, r.top);
    dc.SetROP2(oldRop);
    dc.SelectObject(oldPen);
  }
};

class FrameworkDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w.Create(nullptr, "d", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 120, 100), nullptr, 0));
    w.UpdateWindow();
    w.paints = 0;
  }
  RubberBandWnd w;
};

TEST_F(FrameworkDrawing, PaintDcClipsToTheUpdateRegion) {
  w.fill = kGreen;
  w.InvalidateRect(CRect(10, 10, 30, 20), FALSE);
  w.UpdateWindow();
  EXPECT_EQ(w.paints, 1);
  EXPECT_EQ(vel::GetBackImagePixel(&w, 10, 10), kGreen);
  EXPECT_EQ(vel::GetBackImagePixel(&w, 29, 19), kGreen);
  EXPECT_EQ(vel::GetBackImagePixel(&w, 30, 19), kWhite);
  EXPECT_EQ(vel::GetBackImagePixel(&w, 9, 10), kWhite);
}

TEST_F(FrameworkDrawing, DragWithCaptureLeavesXorFeedbackInTheBackImageUntilErased) {
  vel::SimulateMouseDown(&w, vel::MouseButton::Left, CPoint(10, 10));
  vel::SimulateMouseUp(&w, vel::MouseButton::Left, CPoint(10, 10));  // a click captures and releases
  ASSERT_EQ(CWnd::GetCapture(), nullptr);

  vel::SimulateMouseDown(&w, vel::MouseButton::Left, CPoint(10, 10));
  vel::SimulateMouseMove(&w, CPoint(50, 40), MK_LBUTTON);
  EXPECT_EQ(CWnd::GetCapture(), &w);
  EXPECT_EQ(vel::GetBackImagePixel(&w, 30, 10), kBlack);  // top edge
  EXPECT_EQ(vel::GetBackImagePixel(&w, 50, 25), kBlack);  // right edge
  EXPECT_EQ(vel::GetBackImagePixel(&w, 30, 25), kWhite);  // inside
  // The mark reaches the screen without a repaint, and a paint with nothing invalid keeps it.
  EXPECT_EQ(vel::GetPresentedPixel(&w, 30, 10), kBlack);
  w.UpdateWindow();
  EXPECT_EQ(w.paints, 0);
  EXPECT_EQ(vel::GetBackImagePixel(&w, 30, 10), kBlack);

  // Moving outside the window still reaches the captured window; the old mark is erased exactly.
  vel::SimulateMouseMove(&w, CPoint(70, 60), MK_LBUTTON);
  EXPECT_EQ(vel::GetBackImagePixel(&w, 50, 25), kWhite);
  EXPECT_EQ(vel::GetBackImagePixel(&w, 40, 60), kBlack);
  vel::SimulateMouseUp(&w, vel::MouseButton::Left, CPoint(70, 60));
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  CRect client;
  w.GetClientRect(&client);
  for (int x = 0; x < client.right; x += 3)
    for (int y = 0; y < client.bottom; y += 3)
      ASSERT_EQ(vel::GetBackImagePixel(&w, x, y), kWhite) << x << "," << y;
}

TEST_F(FrameworkDrawing, RepaintingTheAreaRemovesMarksDrawnBetweenPaints) {
  {
    CClientDC dc(&w);
    RubberBandWnd::Mark(dc, CRect(20, 20, 60, 60));
  }
  EXPECT_EQ(vel::GetBackImagePixel(&w, 20, 40), kBlack);
  w.InvalidateRect(CRect(0, 0, 40, 100), FALSE);
  w.UpdateWindow();
  EXPECT_EQ(vel::GetBackImagePixel(&w, 20, 40), kWhite);  // repainted
  EXPECT_EQ(vel::GetBackImagePixel(&w, 60, 40), kBlack);  // outside the repainted part
}

}  // namespace

#include "platform/gdi/rgn.h"

namespace {

TEST_F(FrameworkDrawing, RegionInvalidationRepaintsOnlyInsideThePolygon) {
  w.fill = kGreen;
  const POINT diamond[] = {{60, 10}, {100, 50}, {60, 90}, {20, 50}};
  CRgn rgn;
  ASSERT_TRUE(rgn.CreatePolygonRgn(diamond, 4, WINDING));
  w.RedrawWindow(nullptr, &rgn, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  EXPECT_EQ(w.paints, 1);
  EXPECT_EQ(vel::GetBackImagePixel(&w, 60, 50), kGreen);
  EXPECT_EQ(vel::GetBackImagePixel(&w, 25, 15), kWhite);  // inside the bounds, outside the diamond
}

}  // namespace
