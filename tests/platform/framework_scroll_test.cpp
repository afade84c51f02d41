// Scroll views: the range follows the total size and the window, the position stays inside it,
// and drawing through OnPrepareDC lands shifted by the scroll position.
#include <gtest/gtest.h>

#include "platform/framework/scroll_view.h"
#include "platform/framework/window_seams.h"
#include "platform/gdi/dc.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

class SquareView : public CScrollView {
 public:
  int draws = 0;
  void OnDraw(CDC* pDC) override {
    ++draws;
    pDC->FillSolidRect(0, 0, 1000, 800, kWhite);
    pDC->FillSolidRect(300, 200, 10, 10, kBlack);  // logical coordinates
  }
};

class FrameworkScroll : public ::testing::Test {
 protected:
  void SetUp() override {
    view = new SquareView;  // views delete themselves when their window goes
    ASSERT_TRUE(
        view->Create(nullptr, "s", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 200, 150), nullptr, 0));
    // The window system's frame lies inside the 200 x 150 of the whole window.
    CRect whole, client;
    view->GetWindowRect(&whole);
    view->GetClientRect(&client);
    EXPECT_EQ(whole.Size(), CSize(200, 150));
    inside = client.Size();
    view->SetScrollSizes(MM_TEXT, CSize(1000, 800), CSize(100, 80), CSize(10, 8));
  }
  void TearDown() override {
    if (CWnd::FromHandle(view)) view->DestroyWindow();
  }
  SquareView* view = nullptr;
  CSize inside;  // the client size without scroll bars
};

TEST_F(FrameworkScroll, PositionStaysInsideTheRangeOfTotalMinusClient) {
  CRect rc;
  view->GetClientRect(&rc);
  EXPECT_LT(rc.Width(), 200);  // the vertical bar takes room
  EXPECT_LT(rc.Height(), 150);
  view->ScrollToPosition(CPoint(5000, -20));
  EXPECT_EQ(view->GetScrollPosition(), CPoint(1000 - rc.Width(), 0));
  EXPECT_FALSE(view->OnScrollBy(CSize(10, 0)));  // already at the right end
  EXPECT_TRUE(view->OnScrollBy(CSize(-10, 0), FALSE));
  EXPECT_EQ(view->GetScrollPosition(), CPoint(1000 - rc.Width(), 0));  // asked only

  view->ScrollToPosition(CPoint(0, 0));
  view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0));
  EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 8));
  view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0));
  EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 88));
  view->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 123));
  EXPECT_EQ(view->GetScrollPosition(), CPoint(123, 88));

  // Moving a thumb moves the position within the range, without scrolling the image.
  EXPECT_EQ(view->SetScrollPos(SB_VERT, 100000), 88);
  EXPECT_EQ(view->GetScrollPos(SB_VERT), view->GetScrollLimit(SB_VERT));
  EXPECT_EQ(view->GetScrollPosition().y, view->GetScrollLimit(SB_VERT));

  // A total that fits the window leaves nothing to scroll.
  view->SetScrollSizes(MM_TEXT, CSize(50, 40));
  EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 0));
  view->GetClientRect(&rc);
  EXPECT_EQ(rc, CRect(CPoint(0, 0), inside));
}

TEST_F(FrameworkScroll, DrawingIsShiftedByTheScrollPosition) {
  view->ScrollToPosition(CPoint(250, 150));
  view->UpdateWindow();
  EXPECT_EQ(vel::GetBackImagePixel(view, 55, 55), kBlack);  // 300 - 250, 200 - 150
  EXPECT_EQ(vel::GetBackImagePixel(view, 45, 55), kWhite);
  // Scrolling moves the image and repaints only what it uncovered.
  view->OnScrollBy(CSize(20, 0));
  EXPECT_EQ(vel::GetBackImagePixel(view, 35, 55), kBlack);  // moved before any repaint
  view->UpdateWindow();
  EXPECT_EQ(vel::GetBackImagePixel(view, 35, 55), kBlack);
  EXPECT_EQ(vel::GetBackImagePixel(view, 55, 55), kWhite);
}

}  // namespace
