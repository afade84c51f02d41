// The select tool: picking by click, Shift+click and rubber band, moving (along one axis with
// Ctrl, snapped to the grid), locked objects left alone, the cursors, the context menus of each
// kind of object, and the screen as a clean paint would show it after every drag.
#include <gtest/gtest.h>

#include <vector>

#include "model/draw_ole_obj.h"
#include "model/obj_group.h"
#include "platform/framework/cursor.h"
#include "platform/framework/menu.h"
#include "platform/framework/window_seams.h"
#include "res/cursors.h"
#include "tests/view/view_fixture.h"
#include "tests/view/view_input.h"
#include "text/obj_text.h"

namespace vtest {
namespace {

class ToolSelect : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    view->m_bSnapToGrid = FALSE;
  }
  CDrawObj* Rect(int l, int t, int r, int b) { return AddObject(doc, MakeRect(l, t, r, b)); }
  CPoint At(POINT docPoint) { return ToDevice(view, docPoint); }
  // The device point of a handle of the current selection.
  CPoint Handle(int h) {
    view->CalcSelectionBounds();
    view->m_selectTool.GetHandlePoint(1, view->m_rectSelection);
    return CPoint(view->m_selectTool.GetHandlePoint(h, view->m_rectSelection) - view->GetScrollPosition());
  }
  // The command ids of a tracked menu's items (0 a separator, -1 a sub-menu).
  static std::vector<UINT> Ids(CMenu* menu) {
    std::vector<UINT> ids;
    for (UINT i = 0; i < menu->GetMenuItemCount(); ++i)
      ids.push_back(menu->GetMenuItemID(static_cast<int>(i)));
    return ids;
  }
  // The items of the menu the right button opens at the device point (none chosen).
  std::vector<UINT> MenuAt(CPoint device) {
    std::vector<UINT> ids;
    vel::PopupMenuChooser chooser([&](CMenu* menu, CPoint) -> UINT {
      ids = Ids(menu);
      return 0;
    });
    vel::SimulateMouseDown(view, vel::MouseButton::Right, device);
    vel::SimulateMouseUp(view, vel::MouseButton::Right, device);
    EXPECT_EQ(chooser.Calls(), 1);
    return ids;
  }
};

TEST_F(ToolSelect, AClickPicksShiftAddsAndABandOnEmptyPaperSelectsWhatLiesInside) {
  CDrawObj* a = Rect(20000, 20000, 40000, 40000);
  CDrawObj* b = Rect(60000, 20000, 80000, 40000);
  CDrawObj* c = Rect(20000, 60000, 40000, 80000);
  Click(view, At(CPoint(30000, 30000)));
  EXPECT_EQ(view->m_selection, CDrawObjList{a});
  // Shift+click adds, and dragging on from there moves nothing.
  const std::string page = PageBytes(doc);
  DragDevice(view, At(CPoint(30000, 70000)), At(CPoint(35000, 75000)), vel::kShift);
  EXPECT_EQ(view->m_selection, (CDrawObjList{a, c}));
  EXPECT_EQ(PageBytes(doc), page);
  EXPECT_TRUE(view->GetUndoList().empty());
  // A click on empty paper empties the selection.
  Click(view, At(CPoint(100000, 150000)));
  EXPECT_TRUE(view->m_selection.empty());
  // A band with Shift keeps the selection and adds what lies wholly inside.
  Click(view, At(CPoint(30000, 30000)));
  DragDevice(view, At(CPoint(50000, 10000)), At(CPoint(90000, 50000)), vel::kShift);
  EXPECT_EQ(view->m_selection, (CDrawObjList{a, b}));
  // Without Shift the band replaces it.
  DragDevice(view, At(CPoint(10000, 50000)), At(CPoint(50000, 90000)));
  EXPECT_EQ(view->m_selection, CDrawObjList{c});
  EXPECT_EQ(Snapshot(view), CleanPaint(view));  // no band and the handles of c
}

TEST_F(ToolSelect, APressAndReleaseInOnePlaceChangesNothingButPutsTheHandlesBack) {
  CDrawObj* a = Rect(20000, 20000, 40000, 40000);
  view->Select(a);
  const std::vector<COLORREF> shown = CleanPaint(view);
  const std::string page = PageBytes(doc);
  Click(view, At(CPoint(30000, 30000)));
  EXPECT_EQ(PageBytes(doc), page);
  EXPECT_TRUE(view->GetUndoList().empty());
  EXPECT_EQ(Snapshot(view), shown);
  // The same on a handle.
  Click(view, Handle(5));
  Click(view, Handle(9));
  EXPECT_EQ(PageBytes(doc), page);
  EXPECT_TRUE(view->GetUndoList().empty());
  EXPECT_EQ(Snapshot(view), shown);
}

TEST_F(ToolSelect, AMoveIsRecordedRepaintsOnlyItsAreaAndLeavesNoFrame) {
  Rect(100000, 150000, 150000, 200000);
  CDrawObj* a = Rect(20000, 20000, 40000, 40000);
  view->Select(a);
  CleanPaint(view);
  const std::string before = PageBytes(doc);
  const CPoint from = At(CPoint(30000, 30000));
  vel::SimulateMouseDown(view, vel::MouseButton::Left, from);
  vel::SimulateMouseMove(view, from + CSize(20, 10), MK_LBUTTON);
  EXPECT_EQ(GetCursorId(GetCursor()), IDC_GRAB_HAND);
  vel::SimulateMouseMove(view, from + CSize(40, 25), MK_LBUTTON);
  vel::SimulateMouseUp(view, vel::MouseButton::Left, from + CSize(40, 25));
  CSize moved(40, 25);
  view->ClientToDocSize(moved);
  EXPECT_EQ(a->m_position, CRect(20000 + moved.cx, 20000 + moved.cy, 40000 + moved.cx, 40000 + moved.cy));
  CRect update, client;
  ASSERT_TRUE(view->GetUpdateRect(&update));
  view->GetClientRect(&client);
  EXPECT_LT(update.Width() * update.Height(), client.Width() * client.Height() / 4);
  Paint(view);
  EXPECT_EQ(Snapshot(view), CleanPaint(view));
  const std::string after = PageBytes(doc);
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(view->Undo());
    EXPECT_EQ(PageBytes(doc), before);
    ASSERT_TRUE(view->Redo());
    EXPECT_EQ(PageBytes(doc), after);
  }
}

TEST_F(ToolSelect, AScrollInTheMiddleOfADragLeavesNothingBehind) {
  view->ZoomIn(CPoint(40000, 40000));
  view->ZoomIn(CPoint(40000, 40000));
  CDrawObj* a = Rect(30000, 30000, 60000, 50000);
  view->Select(a);
  CleanPaint(view);
  for (int handle : {0, 9, 5}) {  // a move, a rotation, a resize
    view->CalcSelectionBounds();
    view->m_selectTool.GetHandlePoint(1, view->m_rectSelection);
    const CPoint from = handle ? CPoint(view->m_selectTool.GetHandlePoint(handle, view->m_rectSelection) -
                                        view->GetScrollPosition())
                               : At(a->m_position.CenterPoint());
    vel::SimulateMouseDown(view, vel::MouseButton::Left, from);
    vel::SimulateMouseMove(view, from + CSize(30, 40), MK_LBUTTON);
    view->OnScrollBy(CSize(0, 25));  // the wheel turned meanwhile
    vel::SimulateMouseMove(view, from + CSize(50, 20), MK_LBUTTON);
    vel::SimulateMouseUp(view, vel::MouseButton::Left, from + CSize(50, 20));
    Paint(view);
    EXPECT_EQ(Snapshot(view), CleanPaint(view)) << handle;
  }
  EXPECT_EQ(view->GetUndoList().size(), 3u);
}

TEST_F(ToolSelect, CtrlMovesAlongTheLongerAxisOnlyAndIsRecordedToo) {
  CDrawObj* a = Rect(20000, 20000, 40000, 40000);
  struct Case {
    CSize drag;
    CSize expected;
  } cases[] = {{{30, 10}, {30, 0}}, {{10, 10}, {0, 10}}, {{-12, 30}, {0, 30}}};
  for (const Case& c : cases) {
    view->Select(a);
    const CRect was = a->m_position;
    const CPoint from = At(CPoint(was.CenterPoint()));
    DragDevice(view, from, from + c.drag, vel::kControl);
    CSize d = c.expected;
    view->ClientToDocSize(d);
    CRect expected = was;
    expected.OffsetRect(d);
    EXPECT_EQ(a->m_position, expected) << c.drag.cx << "," << c.drag.cy;
  }
  ASSERT_EQ(view->GetUndoList().size(), 3u);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(view->Undo());
  EXPECT_EQ(a->m_position, CRect(20000, 20000, 40000, 40000));
}

TEST_F(ToolSelect, AMoveSnapsAnEdgeToTheGridAndToAGuideLine) {
  view->m_bSnapToGrid = TRUE;
  for (int i = 0; i < 3; ++i) view->ZoomIn(CPoint(40000, 40000));
  CDrawObj* a = Rect(21000, 21300, 41000, 41300);
  view->Select(a);
  // The left edge comes to 24 600: within the tolerance of the line at 25 000.
  CSize off(3600, 3700);
  view->DocToClientSize(off);
  const CPoint from = At(CPoint(30000, 30000));
  DragDevice(view, from, from + off);
  EXPECT_EQ(a->m_position.left % 5000, 0);
  EXPECT_EQ(a->m_position.top % 5000, 0);
  EXPECT_EQ(a->m_position.Width(), 20000);
  Paint(view);
  EXPECT_EQ(Snapshot(view), CleanPaint(view));

  // A vertical guide line at 52 000 wins over the grid for the right edge.
  view->m_bSnapToGrid = FALSE;
  view->m_bSnapToGuides = TRUE;
  const int32_t guide[] = {52000};
  ASSERT_TRUE(view->SetGuidelines(1, guide, 1));
  const CRect was = a->m_position;
  CSize near(52000 - 300 - was.right, 0);
  view->DocToClientSize(near);
  const CPoint p = At(CPoint(was.CenterPoint()));
  DragDevice(view, p, p + near);
  EXPECT_EQ(a->m_position.right, 52000);
  EXPECT_EQ(a->m_position.top, was.top);
}

TEST_F(ToolSelect, ASelectedObjectUnderAnotherIsTheOneDraggedAndLockedObjectsAreNotPicked) {
  CDrawObj* lower = Rect(20000, 20000, 60000, 60000);
  CDrawObj* upper = Rect(40000, 40000, 80000, 80000);
  view->Select(lower);
  const CRect upperWas = upper->m_position, lowerWas = lower->m_position;
  DragDevice(view, At(CPoint(50000, 50000)), At(CPoint(50000, 50000)) + CSize(30, 0));
  EXPECT_EQ(upper->m_position, upperWas);
  EXPECT_NE(lower->m_position, lowerWas);
  EXPECT_EQ(view->m_selection, CDrawObjList{lower});

  upper->SetLocked(TRUE);
  vel::SimulateMouseDown(view, vel::MouseButton::Left, At(CPoint(70000, 70000)));
  EXPECT_EQ(CWnd::GetCapture(), nullptr);  // nothing at all happens
  EXPECT_EQ(view->m_selection, CDrawObjList{lower});
  vel::SimulateMouseUp(view, vel::MouseButton::Left, At(CPoint(70000, 70000)));
  // A locked object in a moved selection stays where it is, and Undo leaves it there too.
  upper->SetLocked(FALSE);
  view->OnEditSelectAll();
  upper->SetLocked(TRUE);
  const CRect lowerNow = lower->m_position;
  DragDevice(view, At(CPoint(40000, 30000)), At(CPoint(40000, 30000)) + CSize(0, 20));
  EXPECT_EQ(upper->m_position, upperWas);
  EXPECT_NE(lower->m_position, lowerNow);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(upper->m_position, upperWas);
  EXPECT_EQ(lower->m_position, lowerNow);
}

TEST_F(ToolSelect, TheCursorTellsWhatAPressWouldDo) {
  CDrawObj* a = Rect(40000, 40000, 90000, 70000);
  vel::SimulateMouseMove(view, At(CPoint(60000, 60000)));
  EXPECT_EQ(GetCursorId(GetCursor()), IDC_ARROW);  // nothing selected
  view->Select(a);
  Paint(view);
  struct Case {
    CPoint at;
    UINT cursor;
  } cases[] = {{At(CPoint(60000, 60000)), IDC_OPEN_HAND},
               {Handle(1), IDC_SIZE_NWSE},
               {Handle(2), IDC_SIZE_NS},
               {Handle(3), IDC_SIZE_NESW},
               {Handle(4), IDC_SIZE_WE},
               {Handle(5), IDC_SIZE_NWSE},
               {Handle(9), IDC_ROTATE_HANDLE},
               {Handle(10), IDC_SLANT_HANDLE},
               {At(CPoint(150000, 200000)), IDC_ARROW}};
  for (const Case& c : cases) {
    vel::SimulateMouseMove(view, c.at);
    EXPECT_EQ(GetCursorId(GetCursor()), c.cursor) << c.at.x << "," << c.at.y;
  }
}

TEST_F(ToolSelect, TheRightButtonOpensTheMenuOfTheObjectsKind) {
  program->main->m_wndTextBar.m_faceName = "ＭＳ 明朝";
  program->main->m_wndTextBar.m_heightText = "8";
  CDrawObj* path = Rect(20000, 20000, 40000, 40000);
  CDrawObj* m1 = MakeRect(60000, 20000, 70000, 30000);
  CDrawObj* m2 = MakeRect(75000, 20000, 85000, 30000);
  auto* group = new CObjGroup(CDrawObjList{m1, m2}, doc, nullptr);  // puts its members on the page
  AddObject(doc, group);
  auto* ole = new CDrawOleObj(CRect(20000, 60000, 40000, 80000));
  AddObject(doc, ole);
  auto* text = new CObjText;
  text->m_position = CRect(60000, 70000, 60000, 70000);
  AddObject(doc, text);
  ASSERT_TRUE(text->SetText("ABC", view));
  ASSERT_FALSE(text->m_position.IsRectEmpty());

  const UINT kPopup = static_cast<UINT>(-1);
  const std::vector<UINT> head = {57635, 57634, 57637, 33117, 0};
  auto objectMenu = [&](std::vector<UINT> middle) {
    std::vector<UINT> ids = head;
    ids.insert(ids.end(), middle.begin(), middle.end());
    ids.insert(ids.end(), {0, 59579, 33160});
    return ids;
  };
  const std::vector<UINT> page = {57635, 57634, 57637, 0,     32811, 32834, 32886, 33145,
                                  33146, 33166, 0,     57643, 57644, 0,     33066};
  const std::vector<UINT> objects = objectMenu({33065, 0, 32841, 32842, 0, 32843, 32844});
  const std::vector<UINT> pathMenu =
      objectMenu({kPopup, 0, 32849, 32848, kPopup, 0,     33170, 32850, 33335, 32851, 32852,
                  32853,  0, 33087, 33088, 0,      33296, 33297, 33298, 0,     32844});
  const std::vector<UINT> textMenu = objectMenu({kPopup, 0, 33335, 32850, 33087, 33088, 0, 32998, 3286});
  const std::vector<UINT> groupMenu = objectMenu({kPopup, 0, 32842});
  const std::vector<UINT> oleMenu = objectMenu({kPopup, 0, 57872});

  // On an unselected path: it becomes the selection and the path's menu opens.
  EXPECT_EQ(MenuAt(At(CPoint(30000, 30000))), pathMenu);
  EXPECT_EQ(view->m_selection, CDrawObjList{path});
  EXPECT_EQ(MenuAt(At(CPoint(65000, 25000))), groupMenu);
  EXPECT_EQ(view->m_selection, CDrawObjList{group});
  EXPECT_EQ(MenuAt(At(CPoint(30000, 70000))), oleMenu);
  EXPECT_EQ(MenuAt(At(text->m_position.CenterPoint())), textMenu);
  // One object selected: on empty paper inside its frame, and outside it, the page's menu.
  EXPECT_EQ(MenuAt(At(CPoint(150000, 200000))), page);
  // Three selected: inside their frame (on empty paper) and on one of them, the menu of several.
  view->Select(path);
  view->Select(ole, TRUE);
  view->Select(group, TRUE);
  Paint(view);
  EXPECT_EQ(MenuAt(At(CPoint(50000, 50000))), objects);
  EXPECT_EQ(MenuAt(At(CPoint(30000, 30000))), objects);
  EXPECT_EQ(view->m_selection.size(), 3u);
  EXPECT_EQ(MenuAt(At(CPoint(150000, 200000))), page);
  Paint(view);
  EXPECT_EQ(Snapshot(view), CleanPaint(view));  // the handles as the selection now has them

  // A choice runs its command: zoom in from the page's menu.
  const double zoom = view->m_screenMapper.m_zoom;
  {
    vel::PopupMenuChooser chooser([](CMenu*, CPoint) -> UINT { return 32834; });
    vel::SimulateMouseDown(view, vel::MouseButton::Right, At(CPoint(150000, 200000)));
    vel::ProcessPendingMessages();
  }
  EXPECT_GT(view->m_screenMapper.m_zoom, zoom);
}

}  // namespace
}  // namespace vtest
