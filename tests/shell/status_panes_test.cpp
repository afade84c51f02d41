// Readouts that follow what they show: the selection panes after a right click, a paste and an
// inserted object, empty once no drawing is in front; and the colour bar's tip, which goes when
// the pointer leaves the bar.
#include <gtest/gtest.h>

#include <cstdio>

#include "model/draw_doc.h"
#include "model/geometry/shape_makers.h"
#include "model/obj_poly.h"
#include "platform/framework/file_dialog.h"
#include "platform/framework/menu.h"
#include "platform/framework/window_seams.h"
#include "shell/color_bar.h"
#include "shell/res_string.h"
#include "tests/common/running_app.h"
#include "tests/common/test_env.h"
#include "view/draw_view.h"

namespace {

using stest::ProgramFolders;
using stest::RunningApp;

constexpr UINT kCursorPane = 33061, kKindPane = 33062, kSizePane = 33063, kPositionPane = 33064;

class StatusPanes : public ::testing::Test {
 protected:
  void SetUp() override {
    run = std::make_unique<RunningApp>();
    ASSERT_TRUE(run->started);
    frame = run->Frame();
    frame->SendMessage(WM_COMMAND, 57600);
    vel::ProcessPendingMessages();
    view = dynamic_cast<CDrawView*>(run->ActiveView());
    ASSERT_NE(view, nullptr);
    doc = view->GetDocument();
    Idle();
  }
  void TearDown() override {
    for (CDrawDoc* d : run->Drawings()) d->SetModifiedFlag(FALSE);
    run.reset();
  }
  void Idle() {
    for (int i = 0; i < 2; ++i) {
      run->app.RunIdle();
      vel::ProcessPendingMessages();
    }
  }
  std::string Pane(UINT id) const {
    return frame->m_wndStatusBar.GetPaneText(frame->m_wndStatusBar.CommandToIndex(id));
  }
  static std::string Count(int n) {
    char text[64];
    std::snprintf(text, sizeof text, LoadResString(59480).c_str(), n);
    return text;
  }
  CObjPoly* Rect(int left, int top) {
    PolyNode nodes[5];
    MakeRectPath(nodes, left, top, left + 20000, top + 10000);
    auto* obj = new CObjPoly(nodes, 5);
    obj->m_bBrush = TRUE;  // filled: a click inside hits it
    obj->m_logbrush = {BS_SOLID, RGB(200, 200, 200), 0};
    doc->Add(obj);
    return obj;
  }
  // The device point at a document point of the view.
  CPoint At(CPoint d) const {
    view->DocToClient(d);
    const CPoint scroll = view->GetScrollPosition();
    return CPoint(d.x - scroll.x, d.y - scroll.y);
  }
  ProgramFolders folders;
  std::unique_ptr<RunningApp> run;
  CMainFrame* frame = nullptr;
  CDrawView* view = nullptr;
  CDrawDoc* doc = nullptr;
};

TEST_F(StatusPanes, AGroupSelectedByARightClickShowsAsTheGroup) {
  EXPECT_EQ(Pane(kKindPane), Count(0));
  view->Select(Rect(20000, 20000));
  view->Select(Rect(50000, 20000), TRUE);
  frame->SendMessage(WM_COMMAND, 32841);  // group
  view->Select(nullptr);
  view->UpdateStatusBar();
  Idle();
  ASSERT_EQ(Pane(kKindPane), Count(0));
  {
    vel::PopupMenuChooser none([](CMenu*, CPoint) -> UINT { return 0; });
    const CPoint p = At(CPoint(25000, 25000));
    vel::SimulateMouseDown(view, vel::MouseButton::Right, p);
    vel::SimulateMouseUp(view, vel::MouseButton::Right, p);
    vel::ProcessPendingMessages();
  }
  Idle();
  ASSERT_EQ(view->m_selection.size(), 1u);
  EXPECT_EQ(Pane(kKindPane), LoadResString(59478));  // "[ｸﾞﾙｰﾌﾟ] 選択"
  EXPECT_FALSE(Pane(kPositionPane).empty());
  EXPECT_FALSE(Pane(kSizePane).empty());
}

TEST_F(StatusPanes, PastedAndInsertedObjectsShowAsTheSelectionTheyMake) {
  view->Select(Rect(20000, 20000));
  view->UpdateStatusBar();
  frame->SendMessage(WM_COMMAND, 57634);  // copy
  view->Select(Rect(50000, 50000));
  view->Select(Rect(80000, 80000), TRUE);
  view->UpdateStatusBar();
  Idle();
  ASSERT_EQ(Pane(kKindPane), Count(2));
  frame->SendMessage(WM_COMMAND, 57637);  // paste: the pasted rectangle is the selection
  Idle();
  ASSERT_EQ(view->m_selection.size(), 1u);
  EXPECT_EQ(Pane(kKindPane), LoadResString(59475));  // "[ﾎﾟﾘｺﾞﾝ] 選択"

  // Whatever Insert Object leaves selected is what the panes show.
  vel::test::TempDir dir;
  vel::test::WriteFileBytes(dir / "note.txt", "hello");
  {
    vel::FileDialogChooser chooser([&](const vel::FileDialogRequest&) {
      return vel::FileDialogAnswer{IDOK, (dir / "note.txt").string()};
    });
    frame->SendMessage(WM_COMMAND, 57856);
  }
  Idle();
  const std::string expected =
      view->m_selection.size() == 1
          ? (dynamic_cast<CObjPoly*>(view->m_selection.front()) ? LoadResString(59475) : LoadResString(59479))
          : Count(static_cast<int>(view->m_selection.size()));
  EXPECT_EQ(Pane(kKindPane), expected);
}

TEST_F(StatusPanes, WithTheLastDrawingClosedThePanesAreEmpty) {
  view->Select(Rect(20000, 20000));
  view->UpdateStatusBar();
  vel::SimulateMouseMove(view, At(CPoint(30000, 30000)));
  Idle();
  ASSERT_EQ(Pane(kKindPane), LoadResString(59475));
  ASSERT_FALSE(Pane(kCursorPane).empty());
  doc->SetModifiedFlag(FALSE);
  doc->OnCloseDocument();
  vel::ProcessPendingMessages();
  ASSERT_TRUE(run->Drawings().empty());
  frame->ShowControlBar(&frame->m_wndStatusBar, TRUE, FALSE);
  Idle();
  for (UINT id : {kCursorPane, kKindPane, kSizePane, kPositionPane}) EXPECT_EQ(Pane(id), "") << id;

  // A new drawing shows its own selection, none.
  frame->SendMessage(WM_COMMAND, 57600);
  vel::ProcessPendingMessages();
  frame->ShowControlBar(&frame->m_wndStatusBar, TRUE, FALSE);
  Idle();
  EXPECT_EQ(Pane(kKindPane), Count(0));
}

TEST(ColorBarTip, TheTipGoesWhenThePointerLeavesTheBar) {
  ProgramFolders folders;
  RunningApp run;
  CMainFrame* frame = run.Frame();
  CColorBar& bar = frame->m_wndColorBar;
  frame->ShowControlBar(&bar, TRUE, FALSE);
  vel::ProcessPendingMessages();
  CWnd* strip = bar.GetDlgItem(CColorBar::IDC_STRIP);
  ASSERT_NE(strip, nullptr);
  vel::PresentNow(strip);
  CRect rc;
  strip->GetWindowRect(&rc);
  CPoint cell(rc.left + 2 + CColorBar::kCellPitch * 3 + 6, rc.top + 8);
  bar.ScreenToClient(&cell);

  // Resting on a cell shows its tip; leaving the bar takes it away.
  vel::SimulateMouseMove(&bar, cell);
  ASSERT_TRUE(vel::FireTimer(&bar.m_stripTips, 1));
  ASSERT_TRUE(bar.m_stripTips.IsWindowVisible());
  vel::SimulateMouseLeave(&bar);
  EXPECT_FALSE(bar.m_stripTips.IsWindowVisible());

  // Leaving before the tip shows: none shows afterwards.
  vel::SimulateMouseMove(&bar, CPoint(cell.x + CColorBar::kCellPitch, cell.y));
  ASSERT_TRUE(vel::HasTimer(&bar.m_stripTips, 1));
  vel::SimulateMouseLeave(&bar);
  EXPECT_FALSE(vel::HasTimer(&bar.m_stripTips, 1));
  EXPECT_FALSE(bar.m_stripTips.IsWindowVisible());

  // Coming back onto the same cell shows it again after the delay.
  vel::SimulateMouseMove(&bar, cell);
  EXPECT_TRUE(vel::FireTimer(&bar.m_stripTips, 1));
  EXPECT_TRUE(bar.m_stripTips.IsWindowVisible());
}

}  // namespace
