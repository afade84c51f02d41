// The drawing view's keyboard: the arrow-key move of the selection (an outline while the key is
// down, one undoable move at its release) at pixel and fixed steps and two zooms, held keys and
// two keys at once; the arrow-key move of marked nodes under the node tool's snapshot; Tab and
// Shift+Tab walking the objects; Enter and Ctrl+Enter; Backspace in the curve tool; the space key;
// and the page keys, which turn pages only in the presentation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/draw_ole_obj.h"
#include "model/obj_group.h"
#include "platform/framework/button.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/menu.h"
#include "platform/framework/window_seams.h"
#include "res/menus.h"
#include "tests/text/text_test_util.h"
#include "tests/view/node_test_util.h"
#include "tests/view/path_tool_input.h"
#include "text/obj_text.h"
#include "text/text_layout.h"

namespace vtest {
namespace {

class Keys : public NodeEditTest {
 protected:
  CDrawObj* Rect(int l, int t, int r, int b) { return AddObject(doc, MakeRect(l, t, r, b)); }
  void Down(UINT vk, UINT modifiers = 0, int repeat = 1) {
    vel::SimulateKeyDown(view, vk, "", modifiers, repeat, repeat > 1);
  }
  void Up(UINT vk, UINT modifiers = 0) { vel::SimulateKeyUp(view, vk, modifiers); }
  void Press(UINT vk, UINT modifiers = 0) {
    Down(vk, modifiers);
    Up(vk, modifiers);
  }
  // A key pressed while a modifier key is held down (so that the key state shows it held).
  void PressWith(UINT modifierKey, UINT modifiers, UINT vk) {
    Down(modifierKey, modifiers);
    Press(vk, modifiers);
    Up(modifierKey);
  }
  // The command ids of a menu's items.
  static std::vector<UINT> Ids(CMenu* menu) {
    std::vector<UINT> ids;
    for (UINT i = 0; i < menu->GetMenuItemCount(); ++i)
      ids.push_back(menu->GetMenuItemID(static_cast<int>(i)));
    return ids;
  }
  static std::vector<UINT> IdsOfResource(UINT nMenu) {
    CMenu menu;
    if (!menu.LoadMenu(nMenu)) return {};
    return Ids(menu.GetSubMenu(0));
  }
};

// ---- the arrow-key move of the selection ---------------------------------------------------------

TEST_F(Keys, AnArrowKeyMovesAnOutlineAndItsReleaseMovesTheSelectionInOneUndoableStep) {
  struct Case {
    LONG moveUnit;
    int zoomIns;
  };
  for (const Case c : {Case{0, 0}, Case{0, 2}, Case{1000, 0}, Case{1000, 2}}) {
    SCOPED_TRACE("MoveUnit " + std::to_string(c.moveUnit) + ", zoomed in " + std::to_string(c.zoomIns));
    TearDown();
    SetUp();
    for (int i = 0; i < c.zoomIns; ++i) view->ZoomIn(CPoint(40000, 40000));
    view->m_nMoveUnit = c.moveUnit;
    CDrawObj* a = Rect(30000, 30000, 50000, 50000);
    CDrawObj* b = Rect(60000, 40000, 70000, 60000);
    view->Select(a);
    view->Select(b, TRUE);
    Repaint(view);
    const std::string before = PageBytes(doc);
    const CRect aBefore = a->m_position, bBefore = b->m_position;
    const std::vector<COLORREF> idle = BackImage(view);
    const int undos = view->GetUndoCount();

    Down(VK_RIGHT);
    // Only the outline moves while the key is down.
    EXPECT_EQ(a->m_position, aBefore);
    EXPECT_TRUE(view->HasFeedback());
    EXPECT_NE(BackImage(view), idle);
    Down(VK_DOWN);
    Up(VK_DOWN);
    Up(VK_RIGHT);
    EXPECT_FALSE(view->HasFeedback());

    const CSize moved(a->m_position.left - aBefore.left, a->m_position.top - aBefore.top);
    if (c.moveUnit == 0) {
      // One screen pixel each way, whatever the zoom.
      EXPECT_EQ(ToDevice(view, a->m_position.TopLeft()), ToDevice(view, aBefore.TopLeft()) + CPoint(1, 1));
      CSize pixel(1, 1);
      view->ClientToDocSize(pixel);
      EXPECT_EQ(moved, pixel);
    } else {
      EXPECT_EQ(moved, CSize(1000, 1000));
    }
    CRect bExpected = bBefore;
    bExpected.OffsetRect(moved);
    EXPECT_EQ(b->m_position, bExpected);
    EXPECT_EQ(view->GetUndoCount(), undos + 1);  // the second release found nothing left to move
    EXPECT_EQ(view->m_selectTool.m_ptHandle, CPoint(moved.cx, moved.cy));
    ExpectScreenAsPainted("after the move");
    const std::string after = PageBytes(doc);
    WalkBackAndForth(before, after, 2);
  }
}

TEST_F(Keys, AHeldArrowKeyMovesFourStepsForEachRepeatBeyondTheFirst) {
  view->m_nMoveUnit = 500;
  CDrawObj* a = Rect(30000, 30000, 50000, 50000);
  view->Select(a);
  Repaint(view);
  struct Case {
    UINT key;
    int repeat;
    CSize offset;
  };
  for (const Case c : {Case{VK_LEFT, 1, CSize(-500, 0)}, Case{VK_UP, 2, CSize(0, -2000)},
                       Case{VK_RIGHT, 3, CSize(4000, 0)}, Case{VK_DOWN, 5, CSize(0, 8000)}}) {
    SCOPED_TRACE("key " + std::to_string(c.key) + " repeat " + std::to_string(c.repeat));
    const CPoint from = a->m_position.TopLeft();
    Down(c.key, 0, c.repeat);
    Up(c.key);
    EXPECT_EQ(a->m_position.TopLeft() - from, c.offset);
  }
  // Several key-downs before the release add up into one move.
  const CPoint from = a->m_position.TopLeft();
  const int undos = view->GetUndoCount();
  Down(VK_RIGHT);
  Down(VK_RIGHT, 0, 2);
  Down(VK_RIGHT);
  Up(VK_RIGHT);
  EXPECT_EQ(a->m_position.TopLeft() - from, CSize(3000, 0));
  EXPECT_EQ(view->GetUndoCount(), undos + 1);
}

TEST_F(Keys, TwoArrowKeysHeldTogetherMoveTheSelectionWhereTheOutlineWentOnce) {
  view->m_nMoveUnit = 1000;
  CDrawObj* a = Rect(30000, 30000, 50000, 50000);
  view->Select(a);
  Repaint(view);
  const int undos = view->GetUndoCount();
  Down(VK_LEFT);
  Down(VK_UP);
  Up(VK_UP);
  EXPECT_EQ(a->m_position.TopLeft(), CPoint(29000, 29000));
  Up(VK_LEFT);
  EXPECT_EQ(a->m_position.TopLeft(), CPoint(29000, 29000));
  EXPECT_EQ(view->GetUndoCount(), undos + 1);
  ExpectScreenAsPainted("after both releases");
  // The key still held after the other's release starts a new outline when it repeats.
  Down(VK_LEFT);
  Down(VK_UP);
  Up(VK_UP);
  Down(VK_LEFT);
  Up(VK_LEFT);
  EXPECT_EQ(a->m_position.TopLeft(), CPoint(27000, 28000));
  EXPECT_EQ(view->GetUndoCount(), undos + 3);
}

TEST_F(Keys, ArrowKeysMoveNothingWithoutASelectionOrWithLockedObjectsOnly) {
  view->m_nMoveUnit = 1000;
  CDrawObj* a = Rect(30000, 30000, 50000, 50000);
  Repaint(view);
  Press(VK_RIGHT);
  EXPECT_EQ(view->GetUndoCount(), 0);
  a->m_bLocked = TRUE;
  view->Select(a);
  Press(VK_RIGHT);
  EXPECT_EQ(a->m_position.TopLeft(), CPoint(30000, 30000));
  EXPECT_EQ(view->GetUndoCount(), 0);
  EXPECT_FALSE(view->HasFeedback());
  // With another tool the arrows move nothing either.
  a->m_bLocked = FALSE;
  program->Command(32871);  // the curve tool
  Press(VK_RIGHT);
  EXPECT_EQ(a->m_position.TopLeft(), CPoint(30000, 30000));
}

// ---- the arrow-key move of marked nodes --------------------------------------------------------

TEST_F(Keys, ArrowKeysMoveMarkedNodesUnderTheNodeToolsSnapshotTakenFirst) {
  view->m_nMoveUnit = 1000;
  CObjPoly* path = AddPath({{20000, 20000}, {60000, 20000}, {60000, 60000}, {20000, 60000}});
  Edit(path);
  // The nodes marked by a band: no pick, so no snapshot has been taken yet.
  Drag(Dev(50000, 10000), Dev(70000, 30000));
  ASSERT_EQ(Selected(), std::vector<int>{1});
  ASSERT_TRUE(view->m_nodeTool.m_bSnapshotPending);
  const std::string before = PageBytes(doc);
  EXPECT_EQ(view->GetUndoCount(), 0);

  Down(VK_RIGHT);
  // The snapshot comes first, and the node moves at once.
  ASSERT_EQ(view->GetUndoCount(), 1);
  EXPECT_EQ(view->GetUndoList().back()->m_nCode, 61);
  EXPECT_EQ(Edited()->m_nodes[1].x, 61000);
  Down(VK_DOWN, 0, 2);
  EXPECT_EQ(Edited()->m_nodes[1].y, 24000);
  Up(VK_DOWN);
  Up(VK_RIGHT);
  EXPECT_EQ(Edited()->m_nodes[0].x, 20000);
  EXPECT_EQ(Edited()->m_nodes[2].x, 60000);
  EXPECT_EQ(Edited()->m_position.right, 61000);
  ExpectScreenAsPainted("after the nodes moved");
  // A second move of the same run is under the same snapshot.
  Press(VK_LEFT);
  EXPECT_EQ(Edited()->m_nodes[1].x, 60000);
  EXPECT_EQ(view->GetUndoCount(), 1);
  const std::string after = PageBytes(doc);
  WalkBackAndForth(before, after, 2);
}

TEST_F(Keys, AnArrowKeyMovesAMarkedNodeByOnePixelWithAStepOfZero) {
  view->ZoomIn(CPoint(40000, 40000));
  CObjPoly* path = AddPath({{20000, 20000}, {60000, 20000}, {60000, 60000}});
  Edit(path);
  Drag(Dev(50000, 10000), Dev(70000, 30000));
  ASSERT_EQ(Selected(), std::vector<int>{1});
  const CPoint from = Dev(Edited()->m_nodes[1]);
  Press(VK_LEFT);
  EXPECT_EQ(Dev(Edited()->m_nodes[1]), from - CSize(1, 0));
  Press(VK_RIGHT);
  EXPECT_EQ(Edited()->m_nodes[1].x, 60000);  // a pixel left and a pixel right are the same length
}

TEST_F(Keys, ArrowKeysMoveMarkedCharactersOfATextAndTheirGlyphsFollowAtTheRelease) {
  view->m_nMoveUnit = 2000;
  auto owned = vel::test::TextOf(vel::test::CharsOf("ABC", 8000));
  CObjText* text = owned.release();
  text->m_anchor = CPoint(40000, 40000);
  text->RegenerateGlyphs(&view->m_screenMapper);
  LayoutTextLines(*text);
  text->RegenerateGlyphs(&view->m_screenMapper);
  AddObject(doc, text);
  Edit(text);
  POINT b;
  ASSERT_TRUE(text->GetCharNodePoint(1, &b));
  Drag(Dev(30000, 30000), Dev(b.x, b.y) + CPoint(2, 2));  // a band round the first two nodes
  ASSERT_EQ(view->m_textNodeSelection, (std::vector<UINT>{0, 1}));
  const std::string before = PageBytes(doc);
  Down(VK_DOWN);
  Up(VK_DOWN);
  CObjText* edited = view->m_nodeTool.EditedText();
  ASSERT_NE(edited, nullptr);
  EXPECT_NE(edited, text);  // under a snapshot
  EXPECT_EQ(edited->CharAt(0).y, text->CharAt(0).y + 2000);
  EXPECT_EQ(edited->CharAt(1).y, text->CharAt(1).y + 2000);
  EXPECT_EQ(edited->CharAt(2).y, text->CharAt(2).y);
  EXPECT_EQ(edited->CharAt(1).x, text->CharAt(1).x);
  POINT nb;
  ASSERT_TRUE(edited->GetCharNodePoint(1, &nb));
  EXPECT_NEAR(nb.y, b.y + 2000, 2);
  ExpectScreenAsPainted("after the characters moved");
  WalkBackAndForth(before, PageBytes(doc), 2);
}

// ---- Tab, Enter, Ctrl+Enter ----------------------------------------------------------------------

TEST_F(Keys, TabWalksTheObjectsFromTheTopAndShiftTabAddsTheNextOne) {
  CDrawObj* a = Rect(20000, 20000, 40000, 40000);
  CDrawObj* b = Rect(60000, 20000, 80000, 40000);
  CDrawObj* c = Rect(100000, 20000, 120000, 40000);
  Repaint(view);
  Press(VK_TAB);
  EXPECT_EQ(view->m_selection, CDrawObjList{c});  // the top one first
  ExpectScreenAsPainted("after Tab");
  Press(VK_TAB);
  EXPECT_EQ(view->m_selection, CDrawObjList{b});
  ExpectScreenAsPainted("after the second Tab");
  PressWith(VK_SHIFT, vel::kShift, VK_TAB);
  EXPECT_EQ(view->m_selection, (CDrawObjList{b, a}));
  PressWith(VK_SHIFT, vel::kShift, VK_TAB);  // round to the top again
  EXPECT_EQ(view->m_selection, (CDrawObjList{b, a, c}));
  PressWith(VK_SHIFT, vel::kShift, VK_TAB);  // everything is selected: nothing more to add
  EXPECT_EQ(view->m_selection, (CDrawObjList{b, a, c}));
  ExpectScreenAsPainted("after Shift+Tab");
  Press(VK_TAB);
  EXPECT_EQ(view->m_selection, CDrawObjList{a});
  ExpectScreenAsPainted("after Tab from several");
  // Hidden and locked objects are stepped over; another tool does not walk.
  b->m_bLocked = TRUE;
  Press(VK_TAB);
  EXPECT_EQ(view->m_selection, CDrawObjList{c});
  Press(VK_TAB);
  EXPECT_EQ(view->m_selection, CDrawObjList{a});
  program->Command(32871);
  Press(VK_TAB);
  EXPECT_EQ(view->m_selection, CDrawObjList{a});
}

TEST_F(Keys, CtrlEnterOpensTheMenuOfTheSelectionsKindAtItsTopLeft) {
  CDrawObj* path = Rect(30000, 40000, 50000, 60000);
  CDrawObj* other = Rect(60000, 40000, 80000, 60000);
  auto* group = new CObjGroup(
      CDrawObjList{MakeRect(100000, 100000, 110000, 110000), MakeRect(115000, 100000, 125000, 110000)}, doc,
      nullptr);  // puts its members on the page
  AddObject(doc, group);
  auto* ole = new CDrawOleObj(CRect(20000, 200000, 40000, 220000));
  AddObject(doc, ole);
  CObjText* text = AddText(*program, doc, view, 40000, 150000);
  Repaint(view);
  struct Case {
    const char* name;
    CDrawObjList selection;
    UINT menu;
  };
  for (const Case& c :
       {Case{"path", {path}, IDM_CONTEXT_PATH}, Case{"text", {text}, IDM_CONTEXT_TEXT},
        Case{"group", {group}, IDM_CONTEXT_GROUP}, Case{"embedded object", {ole}, IDM_CONTEXT_OLE},
        Case{"two objects", {path, other}, IDM_CONTEXT_OBJECTS}}) {
    SCOPED_TRACE(c.name);
    view->Select(nullptr);
    for (CDrawObj* pObj : c.selection) view->Select(pObj, TRUE);
    std::vector<UINT> ids;
    CPoint at;
    vel::PopupMenuChooser chooser([&](CMenu* menu, CPoint pt) -> UINT {
      ids = Ids(menu);
      at = pt;
      return 0;
    });
    PressWith(VK_CONTROL, vel::kControl, VK_RETURN);
    ASSERT_EQ(chooser.Calls(), 1);
    EXPECT_EQ(ids, IdsOfResource(c.menu));
    CRect bounds;
    view->GetSelectionBounds(bounds, FALSE);
    CPoint expected = bounds.TopLeft();
    expected -= view->GetScrollPosition();
    view->ClientToScreen(&expected);
    EXPECT_EQ(at, expected);
  }
  // Nothing selected: no menu.
  view->Select(nullptr);
  vel::PopupMenuChooser chooser([](CMenu*, CPoint) -> UINT { return 0; });
  PressWith(VK_CONTROL, vel::kControl, VK_RETURN);
  EXPECT_EQ(chooser.Calls(), 0);
}

TEST_F(Keys, EnterOpensTheSelectionsPropertiesAndCancelChangesNothing) {
  CDrawObj* a = Rect(30000, 40000, 50000, 60000);
  view->Select(a);
  Repaint(view);
  const std::string before = PageBytes(doc);
  vel::PopupMenuChooser chooser([](CMenu*, CPoint) -> UINT { return 0; });
  int opened = 0;
  vel::DialogHook hook(59482, [&](CWnd* w) {  // the object property sheet
    ++opened;
    static_cast<CButton*>(w->GetDlgItem(IDCANCEL))->Click();
  });
  Press(VK_RETURN);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(chooser.Calls(), 0);  // no menu without Ctrl
  EXPECT_EQ(PageBytes(doc), before);
  EXPECT_EQ(view->GetUndoCount(), 0);
  EXPECT_EQ(view->m_selection, CDrawObjList{a});
}

// ---- Backspace and the space key -----------------------------------------------------------------

TEST_F(Keys, BackspaceTakesBackTheCurveToolsLastPointAndDoesNothingElsewhere) {
  CDrawObj* a = Rect(30000, 40000, 50000, 60000);
  view->Select(a);
  Press(VK_BACK);
  EXPECT_EQ(view->m_selection, CDrawObjList{a});
  EXPECT_EQ(doc->GetCurrentPage()->m_objects.size(), 1u);

  view->m_bSnapToGuides = FALSE;
  program->Command(32871);
  ASSERT_EQ(view->m_toolMode, kToolCurve);
  const CPoint p = ToDevice(view, CPoint(30000, 100000));
  ClickAt(view, p);
  ClickAt(view, p + CPoint(200, 0), vel::kShift);  // a straight segment
  ASSERT_NE(view->m_curveTool.GetCurve(), nullptr);
  ASSERT_EQ(view->m_curveTool.GetCurve()->NodeCount(), 2);
  Press(VK_BACK);
  ASSERT_NE(view->m_curveTool.GetCurve(), nullptr);
  EXPECT_EQ(view->m_curveTool.GetCurve()->NodeCount(), 1);
  Press(VK_BACK);  // the first node too: the curve is dropped and the mouse given back
  EXPECT_EQ(view->m_curveTool.GetCurve(), nullptr);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  EXPECT_EQ(doc->GetCurrentPage()->m_objects.size(), 1u);
  EXPECT_EQ(view->GetUndoCount(), 0);
}

TEST_F(Keys, TheSpaceKeyChoosesTheSelectToolFromAnyOtherTool) {
  for (UINT tool : {32871u, 32869u, 32005u}) {
    program->Command(tool);
    ASSERT_NE(view->m_toolMode, kToolSelect);
    vel::SimulateKeyDown(view, VK_SPACE, " ");
    vel::SimulateKeyUp(view, VK_SPACE);
    EXPECT_EQ(view->m_toolMode, kToolSelect) << tool;
  }
}

// ---- the page keys -----------------------------------------------------------------------------

TEST_F(Keys, PageKeysTurnPagesOnlyInThePresentation) {
  view->SendMessage(kMsgAddPage, static_cast<WPARAM>(-1));
  view->SendMessage(kMsgAddPage, static_cast<WPARAM>(-1));
  view->SendMessage(kMsgGoToPage, 1);
  ASSERT_EQ(doc->GetPageCount(), 3);
  for (UINT vk : {VK_NEXT, VK_PRIOR, VK_HOME, VK_END}) {
    Press(vk);
    EXPECT_EQ(doc->m_nCurrentPage, 1) << vk;
  }
  for (char ch : {'"', '!'}) {
    view->SendMessage(WM_CHAR, static_cast<WPARAM>(ch), 1);
    EXPECT_EQ(doc->m_nCurrentPage, 1) << ch;
  }

  program->main->m_bPresentation = TRUE;
  struct Case {
    UINT vk;
    int page;
  };
  for (const Case c : {Case{VK_NEXT, 2}, Case{VK_NEXT, 2}, Case{VK_PRIOR, 1}, Case{VK_HOME, 0},
                       Case{VK_PRIOR, 0}, Case{VK_END, 2}}) {
    Press(c.vk);
    EXPECT_EQ(doc->m_nCurrentPage, c.page) << c.vk;
  }
  // The characters of the page turns, had they come as characters.
  view->SendMessage(WM_CHAR, '!', 1);
  EXPECT_EQ(doc->m_nCurrentPage, 1);
  view->SendMessage(WM_CHAR, '"', 1);
  EXPECT_EQ(doc->m_nCurrentPage, 2);
  program->main->m_bPresentation = FALSE;
}

}  // namespace
}  // namespace vtest
