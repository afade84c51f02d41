// A drawing window's frame and bars: the rulers with their scale and guide-line markers, the page
// tabs, the full-screen placement; the start page's frame; the docking dialog bar.
#include <gtest/gtest.h>

#include "model/draw_doc.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/message_box.h"
#include "platform/framework/window_seams.h"
#include "shell/child_form_frame.h"
#include "shell/child_frame.h"
#include "shell/my_dlg_bar.h"
#include "tests/common/running_app.h"
#include "view/draw_view.h"

namespace {

using stest::ProgramFolders;
using stest::RunningApp;

class DrawingFrame : public ::testing::Test {
 protected:
  void Open(int pages) {
    const auto path = folders.Root() / "pages.vrd";
    stest::WriteDrawing(path, pages);
    run = std::make_unique<RunningApp>(std::vector<std::string>{path.string()});
    ASSERT_TRUE(run->started);
    view = dynamic_cast<CDrawView*>(run->ActiveView());
    ASSERT_NE(view, nullptr);
    child = view->GetChildFrame();
    ASSERT_NE(child, nullptr);
    doc = view->GetDocument();
    vel::ProcessPendingMessages();
    vel::PresentNow(&child->m_wndRulerTop);
    vel::PresentNow(&child->m_wndPageTabs);
  }
  void TearDown() override { run.reset(); }
  ProgramFolders folders;
  std::unique_ptr<RunningApp> run;
  CDrawView* view = nullptr;
  CChildFrame* child = nullptr;
  CDrawDoc* doc = nullptr;
};

TEST_F(DrawingFrame, EveryDrawingWindowHasTwoRulersAndPageTabs) {
  Open(1);
  for (CControlBar* pBar : std::initializer_list<CControlBar*>{&child->m_wndRulerTop, &child->m_wndRulerLeft,
                                                               &child->m_wndPageTabs}) {
    ASSERT_NE(pBar->GetSafeHwnd(), nullptr);
    EXPECT_TRUE(pBar->IsVisible());
  }
  EXPECT_EQ(child->m_wndRulerTop.GetDockSide(), CBRS_ALIGN_TOP);
  EXPECT_EQ(child->m_wndRulerLeft.GetDockSide(), CBRS_ALIGN_LEFT);
  EXPECT_EQ(child->m_wndPageTabs.GetDockSide(), CBRS_ALIGN_BOTTOM);
  CRect rc;
  child->m_wndRulerTop.GetClientRect(&rc);
  EXPECT_EQ(rc.Height(), 15);
  child->m_wndPageTabs.GetClientRect(&rc);
  EXPECT_EQ(rc.Height(), 17);
  EXPECT_EQ(child->m_wndRulerTop.m_pView, view);
  EXPECT_EQ(child->m_wndPageTabs.m_nPageCount, 1);
  // View > Rulers hides both and shows both again.
  run->Frame()->SendMessage(WM_COMMAND, 32817);
  EXPECT_FALSE(child->m_wndRulerTop.IsVisible());
  EXPECT_FALSE(child->m_wndRulerLeft.IsVisible());
  run->Frame()->SendMessage(WM_COMMAND, 32817);
  EXPECT_TRUE(child->m_wndRulerTop.IsVisible());
}

TEST_F(DrawingFrame, AFrameAskedToStartWithoutPageTabsTakesTheRequestOnce) {
  Open(1);
  run->app.m_bHidePageTabs = TRUE;
  {
    // Such a frame is a label window: it opens the default label database, which is not set.
    vel::MessageBoxScript boxes({IDOK});
    run->Frame()->SendMessage(WM_COMMAND, 57600);
    EXPECT_EQ(boxes.Shown().size(), 1u);
  }
  auto* second = dynamic_cast<CDrawView*>(run->ActiveView());
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->GetChildFrame()->m_bPageTabs);
  EXPECT_FALSE(second->GetChildFrame()->m_wndPageTabs.IsVisible());
  EXPECT_FALSE(run->app.m_bHidePageTabs);
  // Such a frame keeps its tabs hidden; another one's come and go.
  second->GetChildFrame()->ShowPageTabs(TRUE);
  EXPECT_FALSE(second->GetChildFrame()->m_wndPageTabs.IsVisible());
  child->ShowPageTabs(FALSE);
  EXPECT_FALSE(child->m_wndPageTabs.IsVisible());
  run->Frame()->m_bPresentation = TRUE;  // no change while the drawing is presented
  child->ShowPageTabs(TRUE);
  EXPECT_FALSE(child->m_wndPageTabs.IsVisible());
  run->Frame()->m_bPresentation = FALSE;
  child->ShowPageTabs(TRUE);
  EXPECT_TRUE(child->m_wndPageTabs.IsVisible());
}

TEST_F(DrawingFrame, LeavingTheFullScreenPlacementRestoresTheWindow) {
  Open(1);
  WINDOWPLACEMENT before;
  child->GetWindowPlacement(&before);
  child->SetFullScreen(TRUE);
  EXPECT_TRUE(child->m_bFullScreen);
  MINMAXINFO mmi;
  child->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  EXPECT_EQ(mmi.ptMaxTrackSize.x, child->m_rcFullScreen.right - child->m_rcFullScreen.left);
  child->SetFullScreen(FALSE);
  WINDOWPLACEMENT after;
  child->GetWindowPlacement(&after);
  EXPECT_EQ(after.showCmd, before.showCmd);
  EXPECT_EQ(CRect(after.rcNormalPosition), CRect(before.rcNormalPosition));
}

TEST_F(DrawingFrame, TheStartPagesFrameIgnoresTheCloseKey) {
  Open(1);
  run->Frame()->SwitchMode(0);
  CFrameWnd* pForm = run->Frame()->GetActiveFrame();
  ASSERT_TRUE(pForm->IsKindOf(RUNTIME_CLASS(CChildFormFrame)));
  pForm->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  vel::ProcessPendingMessages();
  EXPECT_EQ(run->app.m_pStartTemplate->GetDocuments().size(), 1u);
  EXPECT_TRUE(pForm->GetStyle() & WS_MAXIMIZE);
  EXPECT_FALSE(pForm->GetStyle() & WS_CAPTION);
}

// ---- the rulers ------------------------------------------------------------------------------------

// How long the tick at x of the horizontal ruler is: the dark run up from the bottom, above the
// ruler's frame line (a tick of length n shows n - 2 pixels there; the ruler is 15 pixels high).
int TickLength(CRulerBar& ruler, int x) {
  CRect rc;
  ruler.GetClientRect(&rc);
  int n = 0;
  for (int y = rc.bottom - 2; y >= 0; --y) {
    const COLORREF c = vel::GetBackImagePixel(&ruler, x, y);
    if (GetRValue(c) > 160) break;
    ++n;
  }
  return n;
}

TEST_F(DrawingFrame, TheScaleFollowsTheZoomWithTheTicksOfItsRow) {
  Open(1);
  CRulerBar& ruler = child->m_wndRulerTop;
  struct Case {
    double pixelsPerCm;
    int longEvery;  // centimetres between long (labelled) ticks
    int subdivisions;
  };
  for (const Case& c : {Case{60.0, 1, 10}, Case{38.0, 2, 5}, Case{20.0, 2, 2}}) {
    SCOPED_TRACE(c.pixelsPerCm);
    // The zoom that gives this many pixels to the centimetre, the page's origin at the scale's start.
    view->m_screenMapper.m_zoom = c.pixelsPerCm / (view->m_screenMapper.m_pixelsPerUnitX * 10000);
    view->m_screenMapper.m_originX = 0;
    ruler.m_nScrollOffset = 0;
    ruler.Invalidate();
    vel::PresentNow(&ruler);
    const int L = ruler.m_rcScale.left;
    // The ticks of 3 to 8 cm (clear of the caption): long (17, the ruler's whole height) where
    // labelled, medium (7) between.
    for (int cm = 3; cm <= 8; ++cm) {
      LONG units = cm * 10000;
      const int p = L + static_cast<int>(ruler.m_pMapper->DocToDeviceLength(units)) + 1;
      const int length = TickLength(ruler, p);
      if (cm % c.longEvery == 0)
        EXPECT_GE(length, 13) << cm;
      else
        EXPECT_EQ(length, 5) << cm;
    }
    // The subdivisions of one centimetre: short ticks (5).
    LONG four = 40000;
    const int p4 = L + static_cast<int>(ruler.m_pMapper->DocToDeviceLength(four)) + 1;
    int subs = 0;
    const int P = static_cast<int>(c.pixelsPerCm + 0.5);
    for (int x = p4 + 2; x < p4 + P - 1; ++x) subs += TickLength(ruler, x) >= 2;
    EXPECT_EQ(subs, c.subdivisions - 1);
  }
}

TEST_F(DrawingFrame, RulerClicksAddDragAndRemoveGuideLines) {
  Open(1);
  CRulerBar& ruler = child->m_wndRulerTop;
  ruler.m_nMarkers = 0;
  const int y = 7;
  const CPoint at(200, y);
  vel::SimulateMouseDown(&ruler, vel::MouseButton::Left, at);
  vel::SimulateMouseUp(&ruler, vel::MouseButton::Left, at);
  ASSERT_EQ(ruler.m_nMarkers, 1);
  EXPECT_EQ(ruler.m_markers[0].x, ruler.RulerToDoc(at).x);
  EXPECT_EQ(ruler.m_markers[0].y, 8);
  EXPECT_EQ(view->GetGuidelines(1).size(), 1u);
  // A drag moves it; released beyond the right end it keeps the release position.
  const CPoint marker = ruler.DocToRuler(ruler.m_markers[0]);
  vel::SimulateMouseDown(&ruler, vel::MouseButton::Left, CPoint(marker.x, y));
  vel::SimulateMouseMove(&ruler, CPoint(marker.x + 40, y), MK_LBUTTON);
  EXPECT_EQ(ruler.m_markers[0].x, ruler.RulerToDoc(CPoint(marker.x + 40, y)).x);
  CRect client;
  ruler.GetClientRect(&client);
  const CPoint beyond(client.right + 30, y);
  vel::SimulateMouseMove(&ruler, beyond, MK_LBUTTON);
  vel::SimulateMouseUp(&ruler, vel::MouseButton::Left, beyond);
  EXPECT_EQ(ruler.m_markers[0].x, ruler.RulerToDoc(beyond).x);
  // A right click on free space does nothing; on the marker it removes it.
  vel::SimulateMouseDown(&ruler, vel::MouseButton::Right, CPoint(60, y));
  EXPECT_EQ(ruler.m_nMarkers, 1);
  ruler.m_markers[0] = ruler.RulerToDoc(CPoint(300, y));
  vel::SimulateMouseDown(&ruler, vel::MouseButton::Right, CPoint(300, y));
  EXPECT_EQ(ruler.m_nMarkers, 0);
  // A full ruler takes no more from clicks.
  ruler.m_nMarkers = CRulerBar::kMaxAddedMarkers;
  vel::SimulateMouseDown(&ruler, vel::MouseButton::Left, CPoint(500, y));
  EXPECT_EQ(ruler.m_nMarkers, CRulerBar::kMaxAddedMarkers);
  ruler.m_nMarkers = 0;
}

TEST_F(DrawingFrame, TheUnitMessageChangesTheScaleUnit) {
  Open(1);
  for (int unit : {1, 2, 7}) {
    child->m_wndRulerTop.SendMessage(CRulerBar::kMsgSetUnit, 0, unit);
    vel::PresentNow(&child->m_wndRulerTop);
    EXPECT_EQ(child->m_wndRulerTop.m_nMajorStep, unit == 1 ? 25400 : unit == 2 ? 3527 : 10000);
  }
}

// ---- the page tabs -----------------------------------------------------------------------------

TEST_F(DrawingFrame, PageTabsInsertDeleteAndChoosePages) {
  Open(5);
  CPageTabBar& tabs = child->m_wndPageTabs;
  ASSERT_EQ(tabs.m_nPageCount, 5);
  ASSERT_EQ(tabs.m_widths.size(), 5u);
  // A click on the third tab makes page 3 current.
  int start = tabs.m_rcTabs.left + tabs.m_nTabOffset + 3;
  for (int i = 0; i < 2; ++i) start += tabs.m_widths[static_cast<size_t>(i)] + 6;
  vel::SimulateMouseDown(&tabs, vel::MouseButton::Left, CPoint(start + 4, 8));
  vel::ProcessPendingMessages();
  EXPECT_EQ(tabs.m_nCurrentPage, 2);
  EXPECT_EQ(doc->m_nCurrentPage, 2);
  // Right of the last tab nothing changes.
  EXPECT_EQ(tabs.HitTab(tabs.m_rcTabs.right - 2), -1);
  // "+" on page 3 of 5 puts the new page 4 after it.
  tabs.OnAddPage();
  vel::ProcessPendingMessages();
  EXPECT_EQ(tabs.m_nPageCount, 6);
  EXPECT_EQ(tabs.m_nCurrentPage, 3);
  EXPECT_EQ(doc->GetPageCount(), 6);
  EXPECT_EQ(doc->m_nCurrentPage, 3);
  // "-" asks; Cancel keeps everything, OK deletes the current page.
  {
    vel::MessageBoxScript boxes({IDCANCEL});
    tabs.OnDeletePage();
    EXPECT_EQ(boxes.Shown()[0].text, "このﾍﾟｰｼﾞを削除しますか？");
    EXPECT_EQ(boxes.Shown()[0].caption, "注意");
  }
  EXPECT_EQ(doc->GetPageCount(), 6);
  tabs.m_nCurrentPage = 5;  // the last page current: the one before it follows
  doc->SetCurrentPage(5);
  {
    vel::MessageBoxScript boxes({IDOK});
    tabs.OnDeletePage();
  }
  vel::ProcessPendingMessages();
  EXPECT_EQ(doc->GetPageCount(), 5);
  EXPECT_EQ(tabs.m_nPageCount, 5);
  EXPECT_EQ(tabs.m_nCurrentPage, 4);
}

TEST_F(DrawingFrame, OnePageIsNeverDeletedAndTheArrowsStayWithinTheRow) {
  Open(1);
  CPageTabBar& tabs = child->m_wndPageTabs;
  vel::MessageBoxScript boxes;  // no question may come
  tabs.OnDeletePage();
  EXPECT_EQ(doc->GetPageCount(), 1);
  // Many pages (more than a fixed table would hold) draw and scroll.
  tabs.m_nPageCount = 150;
  tabs.Invalidate();
  vel::PresentNow(&tabs);
  EXPECT_EQ(tabs.m_widths.size(), 150u);
  tabs.SendMessage(WM_HSCROLL, SB_LINELEFT, 0);
  EXPECT_EQ(tabs.m_nTabOffset, 0);  // never right of the row's start
  tabs.SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
  tabs.SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
  EXPECT_EQ(tabs.m_nTabOffset, -32);
  tabs.SendMessage(WM_HSCROLL, SB_LINELEFT, 0);
  EXPECT_EQ(tabs.m_nTabOffset, -16);
  tabs.m_nPageCount = 1;
}

// ---- the docking dialog bar --------------------------------------------------------------------

TEST(MyDlgBar, DockedAndFloatingSizes) {
  CMyDlgBar bar;
  bar.m_sizeDefault = CSize(300, 40);
  EXPECT_EQ(bar.CalcDynamicLayout(-1, LM_HORZ | LM_HORZDOCK), CSize(1040, 23));
  EXPECT_EQ(bar.CalcDynamicLayout(-1, LM_VERTDOCK), CSize(200, 300));
  EXPECT_EQ(bar.CalcDynamicLayout(-1, 0), CSize(300, 40));
  // Nothing usable yet: the default size is taken and kept.
  EXPECT_EQ(bar.CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH), CSize(300, 40));
  EXPECT_EQ(bar.m_nMRUWidth, 300);
  EXPECT_EQ(bar.m_nFloatHeight, 40);
  EXPECT_EQ(bar.CalcDynamicLayout(10, LM_HORZ), CSize(30, 40));
  EXPECT_EQ(bar.CalcDynamicLayout(5, LM_HORZ | LM_LENGTHY), CSize(30, 23));
  EXPECT_EQ(bar.CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH), CSize(30, 23));
}

TEST(MyDlgBar, TheStretchedControlEndsBesideTheMainWindowsRightEdge) {
  ProgramFolders folders;
  RunningApp run;
  RegisterDialogTemplate(7901, {"", 200, 14, {{ControlKind::Static, 1000, "", 2, 2, 60, 10, 0}}, 0});
  CMyDlgBar bar;
  bar.m_nStretchCtrlId = 1000;
  ASSERT_TRUE(bar.Create(run.Frame(), 7901, CBRS_BOTTOM | CBRS_HIDE_INPLACE | CBRS_SIZE_DYNAMIC, 4504));
  run.Frame()->MoveWindow(0, 0, 1280, 700);
  bar.SendMessage(WM_SIZE, 0, 0);
  CRect main, control;
  run.Frame()->GetWindowRect(&main);
  bar.GetDlgItem(1000)->GetWindowRect(&control);
  EXPECT_EQ(control.right, main.right - 3);
  bar.DestroyWindow();
}

}  // namespace
