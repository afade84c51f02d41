// Where the keys go: a new drawing window takes them, clicks on the bars leave them in the drawing,
// a choice in the text bar's lists gives them back to it; and the colour bar serves the drawing view
// that took the focus last, never one that is gone.
#include <gtest/gtest.h>

#include "model/draw_doc.h"
#include "model/obj_poly.h"
#include "platform/framework/window_seams.h"
#include "shell/color_bar.h"
#include "shell/form_view_first.h"
#include "shell/text_tool_bar.h"
#include "tests/common/running_app.h"
#include "view/draw_view.h"

namespace {

using stest::ProgramFolders;
using stest::RunningApp;

constexpr UINT kZoomIn = 32834;

class Keys : public ::testing::Test {
 protected:
  void SetUp() override {
    run = std::make_unique<RunningApp>();
    ASSERT_TRUE(run->started);
    frame = run->Frame();
  }
  void TearDown() override {
    for (CDrawDoc* d : run->Drawings()) d->SetModifiedFlag(FALSE);
    run.reset();
  }
  CDrawView* NewDrawing() {
    frame->SendMessage(WM_COMMAND, 57600);
    vel::ProcessPendingMessages();
    return dynamic_cast<CDrawView*>(run->ActiveView());
  }
  // The view's keys reach it: F5 shows the whole page again.
  void ExpectKeysReach(CDrawView* view) {
    EXPECT_EQ(CWnd::GetFocus(), view);
    EXPECT_EQ(vel::KeyboardFocusWindow(), view);
    view->m_screenMapper.m_zoom = 3.0;
    vel::SimulateKeyPressAtFocus(VK_F1 + 4);
    vel::ProcessPendingMessages();
    EXPECT_LT(view->m_screenMapper.m_zoom, 1.0) << "F5 did not reach the drawing";
  }
  ProgramFolders folders;
  std::unique_ptr<RunningApp> run;
  CMainFrame* frame = nullptr;
};

TEST_F(Keys, ANewDrawingFromTheStartPageTakesTheKeys) {
  auto* page = dynamic_cast<CFormViewFirst*>(run->ActiveView());
  ASSERT_NE(page, nullptr);
  vel::PresentNow(page);
  const RECT& r = StartButtonRects[0];  // 白紙から描く
  const CPoint centre(page->m_origin.x + (r.left + r.right) / 2, page->m_origin.y + (r.top + r.bottom) / 2);
  vel::SimulateMouseMove(page, centre);
  vel::SimulateMouseDown(page, vel::MouseButton::Left, centre);
  vel::SimulateMouseUp(page, vel::MouseButton::Left, centre);
  vel::ProcessPendingMessages();
  auto* view = dynamic_cast<CDrawView*>(run->ActiveView());
  ASSERT_NE(view, nullptr);
  ExpectKeysReach(view);

  // A second window made by File > New takes them from the first.
  CDrawView* second = NewDrawing();
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, view);
  ExpectKeysReach(second);
}

TEST_F(Keys, ClicksOnTheBarsLeaveTheKeysInTheDrawing) {
  CDrawView* view = NewDrawing();
  ASSERT_NE(view, nullptr);
  ExpectKeysReach(view);

  // A button of the standard bar runs its command; the keys stay.
  CToolBar& standard = frame->m_wndStandardBar;
  const int index = standard.CommandToIndex(kZoomIn);
  ASSERT_GE(index, 0);
  CRect button;
  standard.GetItemRect(index, &button);
  vel::SimulateMouseDown(&standard, vel::MouseButton::Left, button.CenterPoint());
  vel::SimulateMouseUp(&standard, vel::MouseButton::Left, button.CenterPoint());
  vel::ProcessPendingMessages();
  ExpectKeysReach(view);

  // A button of the tool box hands the focus to the main window, which gives it to the drawing.
  CWnd* selectButton = frame->m_wndToolBox.GetDlgItem(32875);
  ASSERT_NE(selectButton, nullptr);
  vel::SimulateMouseDown(selectButton, vel::MouseButton::Left, CPoint(3, 3));
  vel::SimulateMouseUp(selectButton, vel::MouseButton::Left, CPoint(3, 3));
  vel::ProcessPendingMessages();
  ExpectKeysReach(view);

  // The colour bar's slider moves the strip and leaves the keys.
  CWnd* slider = frame->m_wndColorBar.GetDlgItem(CColorBar::IDC_SLIDER);
  ASSERT_NE(slider, nullptr);
  vel::SimulateMouseDown(slider, vel::MouseButton::Left, CPoint(20, 5));
  vel::SimulateMouseUp(slider, vel::MouseButton::Left, CPoint(20, 5));
  vel::ProcessPendingMessages();
  ExpectKeysReach(view);
}

TEST_F(Keys, AChoiceInTheTextBarsListsGivesTheKeysBackToTheDrawing) {
  CDrawView* view = NewDrawing();
  ASSERT_NE(view, nullptr);
  CTextToolBar& bar = frame->m_wndTextBar;
  for (CComboBox* box :
       {static_cast<CComboBox*>(&bar.m_wndFont), static_cast<CComboBox*>(&bar.m_wndHeight)}) {
    box->SetFocus();  // the user opens the list
    ASSERT_EQ(vel::KeyboardFocusWindow(), box);
    box->ChooseItem(1);
    vel::ProcessPendingMessages();
    ExpectKeysReach(view);
  }
}

TEST_F(Keys, TheColourBarServesTheDrawingThatTookTheFocusLast) {
  CColorBar& bar = frame->m_wndColorBar;
  CDrawView* first = NewDrawing();
  CDrawView* second = NewDrawing();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(bar.m_pView, second);
  first->SetFocus();
  EXPECT_EQ(bar.m_pView, first);

  // A colour chosen on the strip goes to the selection of that drawing, not the other's.
  auto* a = new CObjPoly(CRect(1000, 1000, 9000, 9000));
  auto* b = new CObjPoly(CRect(1000, 1000, 9000, 9000));
  for (auto [view, obj] : {std::pair{first, a}, std::pair{second, b}}) {
    obj->m_logpen.lopnColor = RGB(0, 0, 0);
    view->GetDocument()->Add(obj);
    view->Select(obj);
  }
  frame->ShowControlBar(&bar, TRUE, FALSE);
  vel::ProcessPendingMessages();
  CWnd* strip = bar.GetDlgItem(CColorBar::IDC_STRIP);
  ASSERT_NE(strip, nullptr);
  vel::PresentNow(strip);
  CRect rc;
  strip->GetWindowRect(&rc);
  CPoint cell(rc.left + 2 + CColorBar::kCellPitch * 5 + 6, rc.top + 8);  // entry 5, red
  bar.ScreenToClient(&cell);
  int index = -1;
  ASSERT_TRUE(bar.HitTest(cell.x, cell.y, &index));
  ASSERT_EQ(bar.PaletteColor(index), RGB(255, 0, 0));
  vel::SimulateMouseDown(&bar, vel::MouseButton::Right, cell);
  vel::SimulateMouseUp(&bar, vel::MouseButton::Right, cell);
  EXPECT_EQ(a->m_logpen.lopnColor, RGB(255, 0, 0));
  EXPECT_EQ(b->m_logpen.lopnColor, RGB(0, 0, 0));

  // A drawing that closes is no longer served.
  for (CDrawDoc* d : run->Drawings()) d->SetModifiedFlag(FALSE);
  first->GetDocument()->OnCloseDocument();
  vel::ProcessPendingMessages();
  EXPECT_NE(bar.m_pView, first);
  second->GetDocument()->OnCloseDocument();
  vel::ProcessPendingMessages();
  EXPECT_EQ(bar.m_pView, nullptr);
}

}  // namespace
