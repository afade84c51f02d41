// Painting: invalidated areas collect until the next paint, which erases and paints exactly them
// into the persistent back image.
#include <gtest/gtest.h>

#include <vector>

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
  EXPECT_EQ(upd, CRect(0, 0, 100, 80));  // the uncovered L-shaped strip spans the window
  w.SetBackgroundColor(RGB(0, 255, 0));
  w.UpdateWindow();
  EXPECT_EQ(vel::GetBackImagePixel(&w, 5, 5), RGB(0, 255, 0));  // uncovered: repainted
  EXPECT_EQ(vel::GetBackImagePixel(&w, 25, 10), kBlue);         // moved content kept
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
