// Zoom in steps, to a rectangle and to fit; scrolling with the rulers in step; the page messages
// and the navigation between pages.
#include <gtest/gtest.h>

#include "platform/framework/window_seams.h"
#include "tests/view/view_fixture.h"

namespace vtest {
namespace {

class DrawViewZoom : public ViewTest {
 protected:
  // The page is its work size with a margin of M on both sides, in pixels at the given zoom.
  // Adding 0.5 before the cast rounds to the nearest pixel, which matters because the tests
  // compare the result with GetTotalSize() exactly.
  CSize PagePixels(double zoom) {
    const LONG M = doc->GetHalfWorkSize();
    return CSize(LONG((doc->m_workSize.cx + 2 * M) * view->m_screenMapper.m_pixelsPerUnitX * zoom + 0.5),
                 LONG((doc->m_workSize.cy + 2 * M) * view->m_screenMapper.m_pixelsPerUnitY * zoom + 0.5));
  }
  CPoint Centre() { return CPoint(doc->m_workSize.cx / 2, doc->m_workSize.cy / 2); }
};

TEST_F(DrawViewZoom, ZoomingInStopsBeforeThePageOutgrowsTheScreensCoordinates) {
  double last = view->m_screenMapper.m_zoom;
  // A refused step leaves the zoom untouched, so an exactly equal value marks the stop. The bound
  // of 40 only ends the loop if no step is ever refused: 1.414 to the 40th is about a million.
  for (int i = 0; i < 40; ++i) {
    view->ZoomIn(Centre());
    if (view->m_screenMapper.m_zoom == last) break;
    EXPECT_DOUBLE_EQ(view->m_screenMapper.m_zoom, last * 1.414);
    last = view->m_screenMapper.m_zoom;
  }
  // Checks the limit from both sides: the zoom reached keeps the longer side below 32768, and one
  // more step would have reached it, so zooming did not stop early.
  const CSize now = PagePixels(last), next = PagePixels(last * 1.414);
  EXPECT_LT(std::max(now.cx, now.cy), 32768);
  EXPECT_GE(std::max(next.cx, next.cy), 32768);
  EXPECT_EQ(view->GetTotalSize(), now);
}

TEST_F(DrawViewZoom, ZoomingOutStopsAtSixteenPagesAndKeepsTheScrollSizes) {
  double last = view->m_screenMapper.m_zoom;
  for (int i = 0; i < 40; ++i) {
    view->ZoomOut(Centre());
    if (view->m_screenMapper.m_zoom == last) break;
    last = view->m_screenMapper.m_zoom;
  }
  CRect client;
  view->GetClientRect(&client);
  // Converted in place: from here the width is the stretch of document the window shows, not
  // pixels.
  view->ClientToDocRect(client);
  const LONG M = doc->GetHalfWorkSize();
  EXPECT_LE(client.Width(), 16LL * (doc->m_workSize.cx + 2 * M));
  // The refused step leaves the scroll sizes of the zoom that stays, not 1 x 1.
  EXPECT_EQ(view->GetTotalSize(), PagePixels(last));
}

TEST_F(DrawViewZoom, FittingTheWidthOrHeightGivesThePageOneSixthOfRoom) {
  for (UINT mode : {33145u, 33146u}) {
    program->Command(mode);
    // A total size of 1 x 1 needs no scroll bars, so the client rectangle is measured at its full
    // extent. It has to follow the command, as zooming sets scroll sizes of its own.
    view->SetScrollSizes(MM_TEXT, CSize(1, 1));
    CRect client;
    view->GetClientRect(&client);
    // Dividing by 1.2 leaves the room: in a client 1200 pixels wide the page takes 1000, and the
    // other 200 are one sixth.
    const double expected =
        mode == 33145u ? client.Width() / (view->m_screenMapper.m_pixelsPerUnitX * doc->m_workSize.cx * 1.2)
                       : client.Height() / (view->m_screenMapper.m_pixelsPerUnitY * doc->m_workSize.cy * 1.2);
    EXPECT_DOUBLE_EQ(view->m_screenMapper.m_zoom, expected) << mode;
  }
  // A4 across a 1000-pixel client at 96 dpi.
  EXPECT_NEAR(1000 / (96 * kInchPerDocUnit * 210000 * 1.2), 1.05, 0.005);
}

TEST_F(DrawViewZoom, ZoomingToARectangleFitsItIntoTheWindow) {
  const CRect target(30000, 40000, 60000, 60000);
  view->ZoomToRect(target);
  Paint(view);
  CRect client;
  view->GetClientRect(&client);
  const CPoint tl = ToDevice(view, target.TopLeft()), br = ToDevice(view, target.BottomRight());
  EXPECT_TRUE(client.PtInRect(tl));
  // PtInRect leaves out the right and bottom edges, so this corner is compared by hand, with one
  // pixel allowed for rounding.
  EXPECT_LE(br.x, client.right + 1);
  EXPECT_LE(br.y, client.bottom + 1);
  // The limiting side fills the window.
  EXPECT_TRUE(std::abs((br.x - tl.x) - client.Width()) <= 2 ||
              std::abs((br.y - tl.y) - client.Height()) <= 2);
  const double zoom = view->m_screenMapper.m_zoom;
  // A rectangle without width gives no ratio to zoom by, so the zoom must stay as it was.
  view->ZoomToRect(CRect(0, 0, 0, 100));  // nothing to fit
  EXPECT_DOUBLE_EQ(view->m_screenMapper.m_zoom, zoom);
}

TEST_F(DrawViewZoom, ZoomToSelectionNeedsASelection) {
  const double zoom = view->m_screenMapper.m_zoom;
  program->Command(33184);
  EXPECT_DOUBLE_EQ(view->m_screenMapper.m_zoom, zoom);
  view->Select(AddObject(doc, MakeRect(100000, 100000, 160000, 140000)));
  program->Command(33184);
  EXPECT_GT(view->m_screenMapper.m_zoom, zoom * 3);
  CRect client;
  view->GetClientRect(&client);
  // The point is the middle of the selected object: (100000 + 160000) / 2 and (100000 + 140000) /
  // 2.
  EXPECT_TRUE(client.PtInRect(ToDevice(view, CPoint(130000, 120000))));
}

TEST_F(DrawViewZoom, ZoomCommandsKeepTheWindowsCentre) {
  CRect client;
  view->GetClientRect(&client);
  const CPoint mid(client.Width() / 2, client.Height() / 2);
  const CPoint before = DeviceToDoc(view, mid);
  program->Command(32834);
  Paint(view);
  const CPoint after = DeviceToDoc(view, mid);
  // Scroll positions are whole pixels, so the centre may drift slightly; three pixels are allowed,
  // expressed in document units at the new zoom.
  const LONG tolerance = view->ClientToDocLength(3);
  EXPECT_NEAR(after.x, before.x, tolerance);
  EXPECT_NEAR(after.y, before.y, tolerance);
}

TEST_F(DrawViewZoom, ScrollingTellsTheRulersAndTheWheelScrolls) {
  // Two steps in make room to scroll: the position must be at least 30 across and 40 down for the
  // move back below to happen in full.
  view->ZoomIn(Centre());
  view->ZoomIn(Centre());
  CChildFrame* frame = view->GetChildFrame();
  const CPoint start = view->GetScrollPosition();
  ASSERT_TRUE(view->OnScrollBy(CSize(-30, -40)));
  EXPECT_EQ(view->GetScrollPosition(), CPoint(start.x - 30, start.y - 40));
  // The rulers hold the absolute scroll position, not the distance of the last scroll.
  EXPECT_EQ(frame->m_wndRulerTop.m_nScrollOffset, start.x - 30);
  EXPECT_EQ(frame->m_wndRulerLeft.m_nScrollOffset, start.y - 40);
  const int page = doc->m_nCurrentPage;
  vel::SimulateWheel(view, CPoint(50, 50), -120);  // toward the user: down
  EXPECT_GT(view->GetScrollPosition().y, start.y - 40);
  // Outside a presentation the wheel only scrolls and leaves the page alone.
  EXPECT_EQ(doc->m_nCurrentPage, page);
}

TEST_F(DrawViewZoom, PagesAreAddedDeletedAndVisitedThroughThePageMessages) {
  CChildFrame* frame = view->GetChildFrame();
  CDrawObj* first = AddObject(doc, MakeRect(0, 0, 1000, 1000));
  view->Select(first);
  // An index of -1 appends the page and makes it current, which also drops the selection made on
  // the page left behind.
  EXPECT_EQ(view->SendMessage(kMsgAddPage, static_cast<WPARAM>(-1)), 0);
  EXPECT_EQ(doc->GetPageCount(), 2);
  EXPECT_EQ(doc->m_nCurrentPage, 1);
  EXPECT_TRUE(view->m_selection.empty());
  EXPECT_EQ(frame->m_wndPageTabs.m_nPageCount, 2);
  EXPECT_EQ(view->GoNextPage(), 1);  // the last page: nothing is sent
  EXPECT_EQ(view->GoPrevPage(), 0);
  EXPECT_EQ(view->GoPrevPage(), 0);
  EXPECT_EQ(frame->m_wndPageTabs.m_nCurrentPage, 0);
  view->SendMessage(kMsgGoToPage, 7);  // no such page
  EXPECT_EQ(doc->m_nCurrentPage, 0);
  // Index 0 puts the new page ahead of the first. Deleting page 0 below therefore removes the
  // empty newcomer, and the page holding the object is current again.
  view->SendMessage(kMsgAddPage, 0);
  EXPECT_EQ(doc->GetPageCount(), 3);
  EXPECT_EQ(doc->m_nCurrentPage, 0);
  view->SendMessage(kMsgDeletePage, 0);
  EXPECT_EQ(doc->GetPageCount(), 2);
  EXPECT_EQ(doc->GetCurrentPage()->m_objects.front(), first);
}

TEST_F(DrawViewZoom, APresentationTakesOnlyItsOwnKeysAndTurnsPagesWithTheWheel) {
  view->SendMessage(kMsgAddPage, static_cast<WPARAM>(-1));
  // Adding the page moved to it, so the first page is shown again to leave the wheel a page to
  // turn to.
  view->SendMessage(kMsgGoToPage, 0);
  program->main->m_bPresentation = TRUE;
  MSG key{};
  key.message = WM_KEYDOWN;
  key.wParam = 'A';
  // TRUE means the key is swallowed here; FALSE for VK_NEXT lets it go on to normal dispatch.
  EXPECT_TRUE(view->PreTranslateMessage(&key));
  key.wParam = VK_NEXT;
  EXPECT_FALSE(view->PreTranslateMessage(&key));
  vel::SimulateWheel(view, CPoint(50, 50), -120);
  EXPECT_EQ(doc->m_nCurrentPage, 1);
  vel::SimulateWheel(view, CPoint(50, 50), 120);
  EXPECT_EQ(doc->m_nCurrentPage, 0);
  program->main->m_bPresentation = FALSE;
}

}  // namespace
}  // namespace vtest
