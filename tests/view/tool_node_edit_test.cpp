// The node edit tool driven by the mouse: picking and dragging nodes, handles and curve segments,
// Shift and the rubber band, Ctrl, picking another object, characters of a text, the node menu.
// Every drag is undone and redone with the page compared byte for byte, and after every step the
// screen holds exactly what a fresh paint shows, so no mark is left behind.
#include <gtest/gtest.h>

#include "model/obj_group.h"
#include "platform/framework/cursor.h"
#include "platform/framework/menu.h"
#include "tests/text/text_test_util.h"
#include "tests/view/node_test_util.h"
#include "text/obj_text.h"
#include "text/text_layout.h"

namespace vtest {
namespace {

constexpr UINT kShift = vel::kShift;
constexpr UINT kCtrl = vel::kControl;

class NodeTool : public NodeEditTest {
 protected:
  // An open path of three lines: A (20, 20) B (60, 20) C (60, 60) D (20, 60) millimetres.
  CObjPoly* Zigzag() { return AddPath({{20000, 20000}, {60000, 20000}, {60000, 60000}, {20000, 60000}}); }
  // One curve from (20, 60 + dy) to (100, 60 + dy) bulging up to y = 30 + dy.
  CObjPoly* Arch(LONG dy = 0) {
    return AddPath({{20000, 60000 + dy}, {40000, 20000 + dy}, {80000, 20000 + dy}, {100000, 60000 + dy}},
                   "Labe");
  }
  POINT NodeAt(int i) const { return {Edited()->m_nodes[i].x, Edited()->m_nodes[i].y}; }
  // The device point at parameter t of the edited path's curve that starts at node i.
  CPoint OnCurve(int i, double t) {
    const PolyNode* c = &Edited()->m_nodes[i];
    const double u = 1 - t, a = u * u * u, b = 3 * u * u * t, d = 3 * u * t * t, e = t * t * t;
    return Dev(static_cast<LONG>(a * c[0].x + b * c[1].x + d * c[2].x + e * c[3].x),
               static_cast<LONG>(a * c[0].y + b * c[1].y + d * c[2].y + e * c[3].y));
  }
};

TEST_F(NodeTool, ChoosingTheToolShowsTheMarksAndLeavingItTakesThemAway) {
  CObjPoly* path = Zigzag();
  view->Select(path);
  Repaint(view);
  const std::vector<COLORREF> selected = BackImage(view);
  program->Command(32869);
  ASSERT_EQ(view->GetCurrentTool(), &view->m_nodeTool);
  EXPECT_EQ(view->m_nodeTool.m_pEditObj, path);
  EXPECT_TRUE(view->m_nodeSelection.empty());
  Paint(view);
  EXPECT_NE(BackImage(view), selected);
  // A hollow square around every node: its corner inverted, its middle (the node) left alone.
  const CPoint b = Dev(60000, 20000);
  EXPECT_EQ(PixelAt(view, CPoint(b.x + 3, b.y + 3)), RGB(0, 0, 0));
  EXPECT_EQ(PixelAt(view, CPoint(b.x + 2, b.y + 2)), RGB(255, 255, 255));
  ExpectScreenAsPainted("with the tool chosen");
  program->Command(32875);
  EXPECT_EQ(view->m_nodeTool.m_pEditObj, nullptr);
  EXPECT_TRUE(BackImage(view) == selected);

  // Several objects: the selection is emptied and nothing is edited; a second choice of the tool
  // goes back to the select tool.
  view->Select(AddObject(doc, MakeRect(120000, 120000, 150000, 150000)), TRUE);
  program->Command(32869);
  EXPECT_TRUE(view->m_selection.empty());
  EXPECT_EQ(view->m_nodeTool.m_pEditObj, nullptr);
  program->Command(32869);
  EXPECT_EQ(view->m_toolMode, kToolSelect);
}

TEST_F(NodeTool, DraggingANodeMovesItAndIsUndoneAndRedone) {
  Edit(Zigzag());
  const std::string before = PageBytes(doc);
  const CPoint to = Dev(60000, 20000) + CPoint(30, 25);
  Drag(Dev(60000, 20000), to);
  const CPoint expected = DeviceToDoc(view, to);
  EXPECT_EQ(NodeAt(1).x, expected.x);
  EXPECT_EQ(NodeAt(1).y, expected.y);
  EXPECT_EQ(NodeAt(0).x, 20000);
  EXPECT_EQ(NodeAt(2).y, 60000);
  EXPECT_EQ(Selected(), std::vector<int>{1});
  EXPECT_EQ(view->m_nodeTool.m_state, kNodeAdded);
  EXPECT_FALSE(view->HasFeedback());
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  ExpectScreenAsPainted("after the drag");
  const std::string after = PageBytes(doc);
  EXPECT_NE(after, before);
  EXPECT_EQ(view->GetUndoCount(), 1);
  WalkBackAndForth(before, after);
  // After undo the old path is edited with nothing selected, and its next drag is a step of its own.
  ASSERT_TRUE(view->Undo());
  EXPECT_TRUE(view->m_nodeSelection.empty());
  Drag(Dev(20000, 60000), Dev(20000, 60000) + CPoint(-20, 10));
  EXPECT_EQ(view->GetUndoCount(), 1);
  EXPECT_EQ(view->GetRedoCount(), 0);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(PageBytes(doc), before);
}

TEST_F(NodeTool, DragsOfOneObjectAreOneStepUntilASegmentDragComesBetween) {
  CObjPoly* path =
      AddPath({{20000, 60000}, {40000, 20000}, {80000, 20000}, {100000, 60000}, {140000, 60000}}, "LabeL");
  Edit(path);
  const std::string start = PageBytes(doc);
  Drag(Dev(100000, 60000), Dev(100000, 60000) + CPoint(0, 30));
  Drag(Dev(140000, 60000), Dev(140000, 60000) + CPoint(15, 0));
  EXPECT_EQ(view->GetUndoCount(), 1);
  const std::string twoDrags = PageBytes(doc);
  // Bending the curve by a point on it records a step of its own; the next node drag another.
  Drag(OnCurve(0, 0.5), OnCurve(0, 0.5) + CPoint(0, -20));
  EXPECT_EQ(view->GetUndoCount(), 2);
  const std::string bent = PageBytes(doc);
  Drag(Dev(20000, 60000), Dev(20000, 60000) + CPoint(-15, 0));
  EXPECT_EQ(view->GetUndoCount(), 3);
  const std::string last = PageBytes(doc);
  ExpectScreenAsPainted("after three steps");
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(PageBytes(doc), bent);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(PageBytes(doc), twoDrags);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(PageBytes(doc), start);
  ExpectScreenAsPainted("all undone");
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(view->Redo());
  EXPECT_EQ(PageBytes(doc), last);
  ExpectScreenAsPainted("all redone");
}

TEST_F(NodeTool, ACurveSegmentBendsByTheThirdItIsGrabbedIn) {
  struct Case {
    double share;
    bool first, second;
  } cases[] = {{0.1, true, false}, {0.5, true, true}, {0.9, false, true}};
  LONG offset = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.share);
    CObjPoly* path = Arch(offset);
    program->Command(32875);
    Edit(path);
    const int steps = view->GetUndoCount();
    const PolyNode c1 = Edited()->m_nodes[1], c2 = Edited()->m_nodes[2];
    const CPoint grab = OnCurve(0, c.share);
    Down(grab);
    EXPECT_EQ(view->m_nodeTool.m_state, kNodeSegmentPicked);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2, 3}));
    Move(grab + CPoint(0, 2));  // under 3 pixels: nothing yet
    EXPECT_EQ(view->GetUndoCount(), steps);
    Move(grab + CPoint(0, 30));
    Up(grab + CPoint(0, 30));
    const LONG dy = DeviceToDoc(view, grab + CPoint(0, 30)).y - DeviceToDoc(view, grab).y;
    const LONG moved = c.first && c.second ? static_cast<LONG>(1.35 * dy) : dy;
    EXPECT_EQ(Edited()->m_nodes[1].y, c1.y + (c.first ? moved : 0));
    EXPECT_EQ(Edited()->m_nodes[2].y, c2.y + (c.second ? moved : 0));
    EXPECT_EQ(Edited()->m_nodes[0].y, 60000 + offset);  // the ends stay
    EXPECT_EQ(Edited()->m_nodes[3].y, 60000 + offset);
    EXPECT_TRUE(view->m_nodeSelection.empty());
    ExpectScreenAsPainted("after the bend");
    const std::string after = PageBytes(doc);
    ASSERT_TRUE(view->Undo());
    ASSERT_TRUE(view->Redo());
    EXPECT_EQ(PageBytes(doc), after);
    offset += 70000;
  }
}

TEST_F(NodeTool, AClickOnASegmentMarksAPointOnIt) {
  Edit(Zigzag());
  const CPoint mid = Dev(60000, 40000);
  Click(mid);
  EXPECT_EQ(Selected(), (std::vector<int>{1, 2}));
  EXPECT_EQ(view->m_nodeTool.m_state, kNodeSegmentPoint);
  ExpectScreenAsPainted("a line segment");
  program->Command(32875);
  Edit(Arch(70000));
  Click(OnCurve(0, 0.5));
  EXPECT_EQ(view->m_nodeTool.m_state, kNodeSegmentPoint);
  EXPECT_EQ(view->GetUndoCount(), 0);  // clicks record nothing
  ExpectScreenAsPainted("with the segment point");
  const std::vector<COLORREF> marked = BackImage(view);
  Click(Dev(100000, 130000));  // a node: the point mark goes
  EXPECT_EQ(view->m_nodeTool.m_state, kNodeDrag);
  EXPECT_NE(BackImage(view), marked);
  ExpectScreenAsPainted("after picking a node");
}

TEST_F(NodeTool, ShiftAddsAndRemovesNodesAndTheBandSelectsWhatItEncloses) {
  Edit(Zigzag());
  Click(Dev(20000, 20000));
  Click(Dev(60000, 60000), kShift);
  EXPECT_EQ(Selected(), (std::vector<int>{0, 2}));
  EXPECT_EQ(view->m_nodeTool.m_state, kNodeAdded);
  Click(Dev(60000, 20000), kShift);
  EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2}));
  Click(Dev(20000, 20000), kShift);
  EXPECT_EQ(Selected(), (std::vector<int>{1, 2}));
  EXPECT_EQ(view->m_nodeTool.m_state, kNodeRemoved);
  ExpectScreenAsPainted("after Shift clicks");
  // A click on a node without Shift selects it alone.
  Click(Dev(20000, 60000));
  EXPECT_EQ(Selected(), std::vector<int>{3});
  // A band from empty paper: B and C lie inside.
  Drag(Dev(50000, 10000), Dev(70000, 70000));
  EXPECT_EQ(Selected(), (std::vector<int>{1, 2}));
  EXPECT_FALSE(view->HasFeedback());
  ExpectScreenAsPainted("after the band");
  Drag(Dev(150000, 150000), Dev(170000, 170000));  // touching no node: nothing selected
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(view->GetUndoCount(), 1);  // the snapshot of the first pick; selecting records nothing
  ExpectScreenAsPainted("after an empty band");
}

TEST_F(NodeTool, TheFirstNodeOfAClosedPathBringsItsClosingNodeAndACurvesEndsBringItsControls) {
  CObjPoly* ring =
      AddPath({{20000, 20000}, {60000, 20000}, {80000, 0}, {100000, 40000}, {60000, 60000}, {20000, 20000}},
              "LLabeL");
  Edit(ring);
  Click(Dev(20000, 20000));
  EXPECT_EQ(Selected(), (std::vector<int>{0, 5}));
  ExpectScreenAsPainted("the closing pair marked once");
  // Both ends of the curve, in either order: the control points join them.
  Click(Dev(60000, 60000));
  Click(Dev(60000, 20000), kShift);
  EXPECT_EQ(Selected(), (std::vector<int>{1, 2, 3, 4}));
  Drag(Dev(60000, 20000), Dev(60000, 20000) + CPoint(20, 20));
  const CSize d = DeviceToDoc(view, Dev(60000, 20000) + CPoint(20, 20)) - CPoint(60000, 20000);
  EXPECT_EQ(NodeAt(2).x, 80000 + d.cx);  // the curve moved as one piece
  EXPECT_EQ(NodeAt(3).y, 40000 + d.cy);
  EXPECT_EQ(NodeAt(4).y, 60000 + d.cy);
  EXPECT_EQ(NodeAt(0).x, 20000);  // the start stayed
  ExpectScreenAsPainted("after the curve's drag");
  // Shift-removing one end drops the control points that stood between the two.
  Click(Dev(NodeAt(4).x, NodeAt(4).y), kShift);
  EXPECT_EQ(Selected(), std::vector<int>{1});
  Drag(Dev(150000, 150000), Dev(40000, 5000));
  EXPECT_EQ(Selected(), (std::vector<int>{1, 2, 3, 4}));
  ExpectScreenAsPainted("after the band over the curve");
}

TEST_F(NodeTool, TheHandlesOfOneSelectedNodeBendItsCurves) {
  CObjPoly* path = AddPath({{20000, 60000},
                            {40000, 20000},
                            {80000, 20000},
                            {100000, 60000},
                            {120000, 90000},
                            {140000, 90000},
                            {160000, 60000}},
                           "LabeabeL");
  Edit(path);
  Click(Dev(100000, 60000));
  ExpectScreenAsPainted("with handles");
  // The incoming handle of the node (its curve's second control point) is grabbed and dragged.
  const std::string before = PageBytes(doc);
  const CPoint to = Dev(80000, 20000) + CPoint(10, -15);
  Drag(Dev(80000, 20000), to);
  EXPECT_EQ(NodeAt(2).x, DeviceToDoc(view, to).x);
  EXPECT_EQ(NodeAt(2).y, DeviceToDoc(view, to).y);
  EXPECT_EQ(NodeAt(3).x, 100000);
  EXPECT_EQ(Selected(), std::vector<int>{3});
  ExpectScreenAsPainted("after the handle drag");
  WalkBackAndForth(before, PageBytes(doc));
  // Two selected nodes have no handles: a press on a control point is a press on the curve.
  Click(Dev(20000, 60000));
  Click(Dev(160000, 60000), kShift);
  EXPECT_EQ(path->HitControlHandle(CPoint(120000, 90000), view), nullptr);
  Click(Dev(150000, 150000));  // empty paper: nothing selected
  EXPECT_TRUE(view->m_nodeSelection.empty());
  ExpectScreenAsPainted("nothing selected");
}

TEST_F(NodeTool, ANodeNearItsOwnHandleIsPickedBeforeTheHandle) {
  Edit(AddPath({{20000, 60000}, {40000, 20000}, {99000, 60000}, {100000, 60000}}, "Labe"));
  Click(Dev(100000, 60000));
  ASSERT_EQ(Selected(), std::vector<int>{3});
  ASSERT_NE(Edited()->HitControlHandle(CPoint(99500, 60000), view), nullptr);
  Drag(Dev(99500, 60000), Dev(99500, 60000) + CPoint(0, 20));
  EXPECT_NE(NodeAt(3).y, 60000);
  EXPECT_EQ(NodeAt(2).y, NodeAt(3).y);  // the handle went along with its node
  EXPECT_EQ(NodeAt(2).x, NodeAt(3).x - 1000);
}

TEST_F(NodeTool, CtrlKeepsTheDragOnTheNearerAxisAndSnappingPutsNodesOnTheGrid) {
  Edit(Zigzag());
  Drag(Dev(60000, 20000), Dev(60000, 20000) + CPoint(40, 9), kCtrl);
  EXPECT_EQ(NodeAt(1).y, 20000);
  EXPECT_NE(NodeAt(1).x, 60000);
  Drag(Dev(20000, 60000), Dev(20000, 60000) + CPoint(-6, 35), kCtrl);
  EXPECT_EQ(NodeAt(3).x, 20000);
  EXPECT_NE(NodeAt(3).y, 60000);
  view->m_bSnapToGrid = TRUE;
  view->m_nGridGap = 20000;
  Repaint(view);
  Drag(Dev(60000, 60000), Dev(80000, 80000) + CPoint(2, 1));
  EXPECT_EQ(NodeAt(2).x, 80000);
  EXPECT_EQ(NodeAt(2).y, 80000);
  ExpectScreenAsPainted("after the drags");
}

TEST_F(NodeTool, AClickBesideTheEditedObjectPicksThePathOrTextThere) {
  CObjPoly* first = Zigzag();
  CObjPoly* other = static_cast<CObjPoly*>(AddObject(doc, MakeRect(100000, 100000, 150000, 150000)));
  Edit(first);
  Click(Dev(60000, 20000));
  const std::string before = PageBytes(doc);
  Click(Dev(125000, 125000));  // inside the filled rectangle
  ASSERT_EQ(view->m_selection.size(), 1u);
  CDrawObj* copy = view->m_selection.front();
  EXPECT_NE(copy, other);  // the picked path is edited as a copy; the original kept for undo
  EXPECT_TRUE(other->m_bHidden);
  EXPECT_EQ(view->m_nodeTool.m_pEditObj, copy);
  EXPECT_TRUE(view->m_nodeSelection.empty());
  EXPECT_EQ(PageBytes(doc), before);  // the copy looks the same
  ExpectScreenAsPainted("the other path picked");
  EXPECT_EQ(view->GetUndoCount(), 2);  // the first path's snapshot, the pick
  // Its first drag is a step of its own.
  Drag(Dev(150000, 150000), Dev(150000, 150000) + CPoint(20, 20));
  EXPECT_EQ(view->GetUndoCount(), 3);
  const std::string dragged = PageBytes(doc);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(PageBytes(doc), before);
  ASSERT_TRUE(view->Undo());  // the pick: the original is back, and edited
  EXPECT_FALSE(other->m_bHidden);
  EXPECT_EQ(view->m_nodeTool.m_pEditObj, other);
  EXPECT_EQ(PageBytes(doc), before);
  ExpectScreenAsPainted("the pick undone");
  ASSERT_TRUE(view->Redo());  // redoing the pick goes back to the select tool
  ASSERT_TRUE(view->Redo());
  EXPECT_EQ(PageBytes(doc), dragged);
  // A group is not picked.
  program->Command(32869);
  AddObject(doc, new CObjGroup(CDrawObjList{MakeRect(160000, 20000, 190000, 50000)}, doc, nullptr));
  CDrawObj* edited = view->m_nodeTool.m_pEditObj;
  Click(Dev(175000, 35000));
  EXPECT_EQ(view->m_nodeTool.m_pEditObj, edited);
}

TEST_F(NodeTool, CharactersOfATextAreDraggedByTheirNodes) {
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
  const std::string before = PageBytes(doc);
  const CPoint to = Dev(b.x, b.y) + CPoint(25, 30);
  Drag(Dev(b.x, b.y), to);
  CObjText* edited = view->m_nodeTool.EditedText();
  ASSERT_NE(edited, nullptr);
  EXPECT_NE(edited, text);  // a snapshot: the text before the drag is kept for undo
  EXPECT_EQ(view->m_textNodeSelection, std::vector<UINT>{1});
  const CSize moved = DeviceToDoc(view, to) - CPoint(b);
  EXPECT_EQ(edited->CharAt(1).x, text->CharAt(1).x + moved.cx);
  EXPECT_EQ(edited->CharAt(1).y, text->CharAt(1).y + moved.cy);
  EXPECT_EQ(edited->CharAt(0).x, text->CharAt(0).x);
  POINT nb;
  ASSERT_TRUE(edited->GetCharNodePoint(1, &nb));  // the glyphs followed at the release
  EXPECT_NEAR(nb.x, b.x + moved.cx, 2);
  ExpectScreenAsPainted("after the character drag");
  WalkBackAndForth(before, PageBytes(doc));
  // A band selects the characters whose nodes it encloses.
  Drag(Dev(30000, 30000), Dev(b.x, b.y) + CPoint(2, 2));
  EXPECT_EQ(view->m_textNodeSelection.size(), 1u);
  ExpectScreenAsPainted("after the band");
}

TEST_F(NodeTool, TheRightButtonOpensTheNodeMenuAndTheMoveShowsTheNodeCursor) {
  Edit(Zigzag());
  Click(Dev(60000, 20000));
  Click(Dev(60000, 60000), kShift);
  std::vector<UINT> items;
  vel::PopupMenuChooser chooser([&](CMenu* menu, CPoint) {
    for (UINT i = 0; i < menu->GetMenuItemCount(); ++i)
      items.push_back(menu->GetMenuItemID(static_cast<int>(i)));
    return 33059u;  // horizontal position
  });
  vel::SimulateMouseDown(view, vel::MouseButton::Right, Dev(100000, 100000));
  vel::SimulateMouseUp(view, vel::MouseButton::Right, Dev(100000, 100000));
  ASSERT_EQ(chooser.Calls(), 1);
  EXPECT_EQ(items, (std::vector<UINT>{33177, 33178, 33179, 33174, 0, 33059, 33058, 0, 33180, 33181, 32941,
                                      32942, 32943, 32984}));
  vel::ProcessPendingMessages();
  EXPECT_EQ(NodeAt(1).y, 40000);  // both on the middle line
  EXPECT_EQ(NodeAt(2).y, 40000);
  vel::SimulateMouseMove(view, Dev(100000, 100000));
  EXPECT_EQ(GetCursorId(GetCursor()), 269u);
}

TEST_F(NodeTool, EscapeInTheMiddleOfADragLeavesTheNodesWhereTheyAreAndNoMark) {
  Edit(Zigzag());
  const std::string before = PageBytes(doc);
  Down(Dev(60000, 20000));
  Move(Dev(60000, 20000) + CPoint(40, 40));
  ASSERT_TRUE(view->HasFeedback());
  Repaint(view);  // a repaint in the middle of the drag keeps its marks and feedback
  Move(Dev(60000, 20000) + CPoint(60, 30));
  vel::SimulateKeyDown(view, VK_ESCAPE);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  EXPECT_FALSE(view->HasFeedback());
  ExpectScreenAsPainted("after Escape");
  Up(Dev(60000, 20000) + CPoint(60, 30));
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(PageBytes(doc), before);
}

}  // namespace
}  // namespace vtest
