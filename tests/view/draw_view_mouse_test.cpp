// The mouse on the drawing view: routing to the tool of the current mode in logical client
// pixels, the position readout, the tool commands, the selection handles and drag feedback drawn
// by XOR (and nothing of them left behind after a drag, a scroll or zoom in a drag, Escape or a
// lost capture), and the context menus.
#include <gtest/gtest.h>

#include <vector>

#include "model/geometry/gdi_utils.h"
#include "platform/framework/cursor.h"
#include "platform/framework/menu.h"
#include "platform/framework/window_seams.h"
#include "platform/gdi/dc.h"
#include "platform/system/profile.h"
#include "tests/view/view_fixture.h"
#include "tests/view/view_input.h"
#include "text/obj_text.h"

namespace vtest {
namespace {

// Every pixel of the view's back image.
std::vector<COLORREF> Snapshot(CDrawView* view) { return BackImage(view); }

// What a clean paint of the whole window shows.
std::vector<COLORREF> CleanPaint(CDrawView* view) {
  Repaint(view);
  return Snapshot(view);
}

// A rubber band as a tool draws it: the pressed point to the point, by XOR.
std::function<void(CDC*)> Band(CPoint from, CPoint to) {
  return [=](CDC* dc) {
    CRect rc(from, to);
    rc.NormalizeRect();
    dc->DrawFocusRect(&rc);
  };
}

class DrawViewMouse : public ViewTest {
 protected:
  CDrawObj* Rect(int l, int t, int r, int b) { return AddObject(doc, MakeRect(l, t, r, b)); }
  CPoint Logical(CPoint device) { return view->ClientToLogical(device); }
};

TEST_F(DrawViewMouse, TheSelectModesToolTakesTheButtonsInLogicalPixels) {
  view->ZoomIn(CPoint(105000, 148500));
  ASSERT_NE(view->GetScrollPosition(), CPoint(0, 0));
  vel::SimulateMouseDown(view, vel::MouseButton::Left, CPoint(100, 120));
  EXPECT_EQ(CWnd::GetCapture(), view);
  EXPECT_EQ(CTool::s_ptPressed, Logical(CPoint(100, 120)));
  vel::SimulateMouseMove(view, CPoint(130, 150), MK_LBUTTON);
  EXPECT_EQ(CTool::s_ptLast, Logical(CPoint(130, 150)));
  vel::SimulateMouseUp(view, vel::MouseButton::Left, CPoint(130, 150));
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  // An inactive view takes no button.
  view->m_bActive = FALSE;
  vel::SimulateMouseDown(view, vel::MouseButton::Left, CPoint(10, 10));
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  view->m_bActive = TRUE;
  // Mode 16 has no tool: the mouse only moves the readout.
  view->m_toolMode = kToolNone;
  EXPECT_EQ(view->GetCurrentTool(), nullptr);
  vel::SimulateMouseDown(view, vel::MouseButton::Left, CPoint(10, 10));
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

// The selection panes name what is selected and give its bounds in the settings' unit.
TEST_F(DrawViewMouse, TheSelectionPanesNameTheKindAndGiveTheBounds) {
  view->Select(nullptr);
  view->UpdateStatusBar();
  EXPECT_EQ(PaneText(*program, 33062), "0個選択しています。");
  EXPECT_EQ(PaneText(*program, 33064), "");
  CObjPoly* a = static_cast<CObjPoly*>(AddObject(doc, MakeRect(10000, 20000, 35400, 45400)));
  CObjPoly* b = static_cast<CObjPoly*>(AddObject(doc, MakeRect(50000, 60000, 60000, 70000)));
  view->Select(a);
  view->UpdateStatusBar();
  EXPECT_EQ(PaneText(*program, 33062), "[ﾎﾟﾘｺﾞﾝ] 選択");
  EXPECT_EQ(PaneText(*program, 33064), " 10.0,20.0");
  EXPECT_EQ(PaneText(*program, 33063), " 25.4 x 25.4");
  WriteProfileInt("SetUp Setion", "Unit", 1);
  view->UpdateStatusBar();
  EXPECT_EQ(PaneText(*program, 33063), " 1.0 x 1.0");  // inches
  WriteProfileInt("SetUp Setion", "Unit", 2);
  view->UpdateStatusBar();
  EXPECT_EQ(PaneText(*program, 33063), " 72.0 x 72.0");  // points
  WriteProfileInt("SetUp Setion", "Unit", 0);
  view->Select(b, TRUE);
  view->UpdateStatusBar();
  EXPECT_EQ(PaneText(*program, 33062), "2個選択しています。");
  EXPECT_EQ(PaneText(*program, 33063), " 50.0 x 50.0");
  CObjText* text = AddText(*program, doc, view, 20000, 20000);
  view->Select(text);
  view->UpdateStatusBar();
  EXPECT_EQ(PaneText(*program, 33062), "[ﾃｷｽﾄ] 選択");
  text->m_bWrap = TRUE;
  view->UpdateStatusBar();
  EXPECT_EQ(PaneText(*program, 33062), "[ﾃｷｽﾄﾎﾞｯｸｽ] 選択");
}

TEST_F(DrawViewMouse, TheReadoutShowsThePointerInTheSettingsUnit) {
  vel::SimulateMouseMove(view, CPoint(300, 200));
  const CPoint d = DeviceToDoc(view, CPoint(300, 200));
  std::string x, y;
  CDrawView::FormatLength(x, d.x, 0);
  CDrawView::FormatLength(y, d.y, 0);
  EXPECT_EQ(PaneText(*program, 33061), x + "," + y);
  struct Case {
    LONG v;
    int unit;
    const char* text;
  } cases[] = {{12345, 0, "12.3"}, {6789, 0, "6.8"},  {210000, 0, "210.0"}, {1000, 1, "0.039"},
               {0, 0, "0.0"},      {0, 1, "0.0"},     {0, 2, "0.0"},        {-12345, 0, "-12.3"},
               {25400, 2, "72.0"}, {12345, 7, "12.3"}};
  for (const Case& c : cases) {
    std::string t;
    CDrawView::FormatLength(t, c.v, c.unit);
    EXPECT_EQ(t, c.text) << c.v << " " << c.unit;
  }
}

TEST_F(DrawViewMouse, ToolCommandsAreThereOnceTheirToolIsAndKeepTheirRules) {
  for (UINT there : {32875u, 32876u, 32877u, 32870u, 33107u, 32878u, 32871u, 32869u, 33108u, 32005u, 33341u,
                     33132u, 32872u, 33128u})
    EXPECT_TRUE(program->IsEnabled(there)) << there;
  // The handlers themselves, as the tools will use them.
  view->OnToolLine();
  EXPECT_EQ(view->m_toolMode, kToolLine);
  view->OnToolRectangle();
  EXPECT_EQ(view->m_toolMode, kToolBasicShape);
  view->OnToolRectangle();  // chosen again: back to the select tool
  EXPECT_EQ(view->m_toolMode, kToolSelect);
  view->Select(Rect(0, 0, 1000, 1000));
  view->OnToolFreehand();
  EXPECT_EQ(view->m_toolMode, kToolFreehand);
  EXPECT_TRUE(view->m_selection.empty());
  EXPECT_EQ(GetCursorId(GetCursor()), 299u);
  view->OnToolText();
  EXPECT_FALSE(view->m_bTextBoxMode);
  view->OnToolTextBox();  // already in the text mode: only the kind of text changes
  EXPECT_TRUE(view->m_bTextBoxMode);
  EXPECT_EQ(view->m_toolMode, kToolText);
  program->Command(32875);
  EXPECT_EQ(view->m_toolMode, kToolSelect);
}

TEST_F(DrawViewMouse, TheHandlesComeAndGoWithTheSelectToolAndLeaveNothing) {
  CDrawObj* obj = Rect(40000, 40000, 90000, 70000);
  const std::vector<COLORREF> plain = CleanPaint(view);
  view->Select(obj);
  const std::vector<COLORREF> handles = CleanPaint(view);
  EXPECT_NE(handles, plain);
  view->OnToolSplit();  // the select tool's handles go, the split tool's frame comes
  const std::vector<COLORREF> split = Snapshot(view);
  EXPECT_NE(split, handles);
  EXPECT_EQ(split, CleanPaint(view));
  view->OnToolLine();  // the split frame goes, the line tool shows no marks
  EXPECT_EQ(Snapshot(view), plain);
  program->Command(32875);
  EXPECT_EQ(Snapshot(view), handles);
}

TEST_F(DrawViewMouse, DragFeedbackSurvivesScrollingAndRepaintsAndIsGoneAfterwards) {
  view->ZoomIn(CPoint(105000, 148500));
  view->Select(Rect(60000, 60000, 120000, 100000));
  const std::vector<COLORREF> idle = CleanPaint(view);
  CRect client;
  view->GetClientRect(&client);
  // A drag as the select tool makes it: the handles down, the capture taken, a band shown that
  // reaches past the window (the pointer left it).
  view->HideSelectTracker();
  view->SetCapture();
  const CPoint pressed = Logical(CPoint(50, 60));
  view->ShowFeedback(nullptr, Band(pressed, Logical(CPoint(client.right + 60, client.bottom + 45))));
  view->OnScrollBy(CSize(40, 30));  // the wheel in the middle of the drag uncovers the band's end
  view->ShowFeedback(nullptr, Band(pressed, Logical(CPoint(client.right + 20, client.bottom + 20))));
  view->InvalidateRect(CRect(0, 0, client.Width() / 2, client.Height() / 2), FALSE);
  Paint(view);  // a repaint of part of the window
  view->ShowFeedback(nullptr, Band(pressed, Logical(CPoint(200, 200))));
  view->HideFeedback();
  ReleaseCapture();
  view->HideSelectTracker();  // the drag puts the handles back
  const std::vector<COLORREF> after = Snapshot(view);
  EXPECT_EQ(after, CleanPaint(view));
  EXPECT_NE(after, idle);  // (scrolled: another part of the page)
}

TEST_F(DrawViewMouse, EscapeOrALostCaptureEndsADragWithoutLeavingMarks) {
  view->Select(Rect(60000, 60000, 120000, 100000));
  const std::vector<COLORREF> idle = CleanPaint(view);
  for (int way = 0; way < 3; ++way) {
    // On empty paper with Shift the select tool keeps the selection and captures for a band.
    vel::SimulateMouseDown(view, vel::MouseButton::Left, CPoint(40, 40), vel::kShift);
    ASSERT_EQ(CWnd::GetCapture(), view);
    view->HideSelectTracker();  // nothing while the view holds the capture
    view->ShowFeedback(nullptr, Band(Logical(CPoint(40, 40)), Logical(CPoint(250, 220))));
    if (way == 0) {
      vel::SimulateKeyDown(view, VK_ESCAPE);
    } else if (way == 1) {
      view->GetChildFrame()->m_wndRulerTop.SetCapture();  // another window takes the mouse
      ReleaseCapture();
    } else {
      program->Command(376);  // the cancel command
    }
    EXPECT_NE(CWnd::GetCapture(), view) << way;
    EXPECT_FALSE(view->HasFeedback()) << way;
    Paint(view);
    EXPECT_EQ(Snapshot(view), idle) << way;
    vel::SimulateMouseUp(view, vel::MouseButton::Left, CPoint(250, 220));
  }
}

// A small picking tool on the tool base, as the tools are built: a click picks the object under
// it (Shift adds it), a drag on empty paper draws a band by XOR and selects what lies inside.
class PickTool : public CTool {
 public:
  void OnLButtonDown(CDrawView* view, UINT flags, CPoint& point) override {
    CPoint d = point;
    view->ClientToDoc(d);
    m_bBand = false;
    if (CDrawObj* obj = view->GetDocument()->ObjectAt(d))
      view->Select(obj, (flags & MK_SHIFT) != 0);
    else
      m_bBand = true;
    CTool::OnLButtonDown(view, flags, point);
  }
  void OnMouseMove(CDrawView* view, UINT flags, CPoint& point) override {
    if (m_bBand && CWnd::GetCapture() == view) view->ShowFeedback(nullptr, Band(s_ptPressed, point));
    CTool::OnMouseMove(view, flags, point);
  }
  void OnLButtonUp(CDrawView* view, UINT flags, CPoint& point) override {
    if (m_bBand) {
      view->HideFeedback();
      CRect band(s_ptPressed, point);
      band.NormalizeRect();
      view->SelectWithinRect(band, (flags & MK_SHIFT) != 0);
    }
    CTool::OnLButtonUp(view, flags, point);
  }
  bool m_bBand = false;
};

TEST_F(DrawViewMouse, AToolOnTheBasePicksByClickShiftClickAndBand) {
  CDrawObj* a = Rect(20000, 20000, 40000, 40000);
  CDrawObj* b = Rect(60000, 20000, 80000, 40000);
  CDrawObj* c = Rect(20000, 60000, 40000, 80000);
  const std::vector<COLORREF> idle = CleanPaint(view);
  PickTool tool;
  auto at = [&](CPoint docPoint) { return Logical(ToDevice(view, docPoint)); };
  auto click = [&](CPoint docPoint, UINT flags) {
    CPoint p = at(docPoint);
    tool.OnLButtonDown(view, flags, p);
    tool.OnLButtonUp(view, flags, p);
  };
  click(CPoint(30000, 30000), 0);
  EXPECT_EQ(view->m_selection, CDrawObjList{a});
  click(CPoint(30000, 70000), MK_SHIFT);
  EXPECT_EQ(view->m_selection, (CDrawObjList{a, c}));
  CPoint from = at(CPoint(50000, 10000)), to = at(CPoint(90000, 50000));
  tool.OnLButtonDown(view, 0, from);
  EXPECT_EQ(CWnd::GetCapture(), view);
  CPoint mid = at(CPoint(70000, 30000));
  tool.OnMouseMove(view, MK_LBUTTON, mid);
  tool.OnMouseMove(view, MK_LBUTTON, to);
  tool.OnLButtonUp(view, 0, to);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  EXPECT_EQ(view->m_selection, CDrawObjList{b});
  EXPECT_EQ(Snapshot(view), idle);  // the band is gone
}

TEST_F(DrawViewMouse, APresentationsRightButtonOffersItsPageMenu) {
  program->main->m_bPresentation = TRUE;
  std::vector<UINT> ids;
  std::vector<std::string> texts;
  std::vector<bool> enabled;
  {
    vel::PopupMenuChooser chooser([&](CMenu* menu, CPoint) -> UINT {
      for (UINT i = 0; i < menu->GetMenuItemCount(); ++i) {
        ids.push_back(menu->GetMenuItemID(static_cast<int>(i)));
        texts.push_back(menu->GetMenuString(i, MF_BYPOSITION));
        enabled.push_back(!(menu->GetMenuState(i, MF_BYPOSITION) & MF_GRAYED));
      }
      return 33309;
    });
    vel::SimulateMouseDown(view, vel::MouseButton::Right, CPoint(200, 200));
    EXPECT_EQ(chooser.Calls(), 1);
    vel::SimulateMouseDown(view, vel::MouseButton::Left, CPoint(200, 200));  // presenting: no tool
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
  }
  EXPECT_EQ(ids, (std::vector<UINT>{33306, 33308, 33310, 33311, 0, 33309}));
  EXPECT_EQ(texts[1], "次のﾍﾟｰｼﾞへ(&N)");
  EXPECT_EQ(texts[5], "終了(&E)");
  // One page: nowhere to turn to; the end is always offered, and chosen it ends the presentation.
  EXPECT_FALSE(enabled[0] || enabled[1] || enabled[2] || enabled[3]);
  EXPECT_TRUE(enabled[5]);
  vel::ProcessPendingMessages();
  EXPECT_FALSE(program->main->m_bPresentation);
}

TEST_F(DrawViewMouse, ARightClickInAScrolledViewSelectsTheObjectUnderIt) {
  view->ZoomIn(CPoint(105000, 148500));
  view->ZoomIn(CPoint(105000, 148500));
  CDrawObj* below = Rect(100000, 140000, 110000, 155000);
  CDrawObj* other = Rect(0, 0, 1000, 1000);
  view->Select(other);
  Paint(view);
  CPoint at = ToDevice(view, CPoint(105000, 148500));
  ASSERT_NE(view->GetScrollPosition(), CPoint(0, 0));
  CPoint screen = at;
  view->ClientToScreen(&screen);
  view->OnContextMenu(view, screen);  // the view has no menu of its own: none is shown
  EXPECT_EQ(view->m_selection, CDrawObjList{below});
  const std::vector<COLORREF> shown = Snapshot(view);
  EXPECT_EQ(shown, CleanPaint(view));  // the handles moved with the selection
}

}  // namespace
}  // namespace vtest
