// The polygon tool driven by the mouse: corners by clicks, closing near the first corner, the right
// button's open end, Ctrl on the horizontal or vertical, snapping from the second corner on, the
// rubber lines drawn by inverting and gone without a trace, Escape and tool changes, and the new
// path recorded once and undone to the page's exact stored bytes.
#include <gtest/gtest.h>

#include <vector>

#include "platform/framework/cursor.h"
#include "platform/framework/message_box.h"
#include "platform/framework/window_seams.h"
#include "tests/view/path_tool_input.h"

namespace vtest {
namespace {

COLORREF Inverted(COLORREF c) { return ~c & 0xFFFFFF; }

class PolygonTool : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    view->m_bSnapToGrid = FALSE;
    view->m_bSnapToGuides = FALSE;
    program->Command(32878);
    ASSERT_EQ(view->m_toolMode, kToolPolygon);
  }
  // The device point of a document point, and the document point a click there gives.
  CPoint Dev(CPoint doc) { return ToDevice(view, doc); }
  CPoint DocAt(CPoint device) { return DeviceToDoc(view, device); }
  void Click(CPoint device, UINT modifiers = 0) { ClickAt(view, device, modifiers); }
  void RightClick(CPoint device) { RightClickAt(view, device); }
  CObjPoly* Pending() { return view->m_polygonTool.GetPolygon(); }
};

TEST_F(PolygonTool, ThreeCornersAndAClickNearTheFirstMakeAClosedPathRecordedOnce) {
  program->main->m_currentLineWidth = 700;
  program->main->m_currentLineColor = RGB(0, 0, 200);
  program->main->m_currentFillColor = RGB(0, 200, 0);
  const std::vector<COLORREF> before = CleanPaint(view);
  const std::string bytesBefore = PageBytes(doc);
  const int undoBefore = view->GetUndoCount();

  const CPoint a = Dev(CPoint(30000, 30000)), b = Dev(CPoint(100000, 30000)), c = Dev(CPoint(100000, 100000));
  Click(a);
  EXPECT_EQ(CWnd::GetCapture(), view);  // held between clicks
  Click(b);
  Click(c);
  vel::SimulateMouseMove(view, a + CPoint(60, 40));
  ASSERT_NE(Pending(), nullptr);
  EXPECT_EQ(Pending()->NodeCount(), 3);
  Click(a + CPoint(3, 2));  // 3 pixels from the first corner

  EXPECT_EQ(Pending(), nullptr);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  CObjPoly* path = OnlySelectedPath(view);
  ExpectPathNodes(path, {{0x41, DocAt(a)}, {0x01, DocAt(b)}, {0x01, DocAt(c)}, {0xA1, DocAt(a)}});
  EXPECT_TRUE(path->m_bClosed);
  EXPECT_EQ(path->m_lineWidth, 700);
  EXPECT_EQ(path->m_logpen.lopnColor, RGB(0, 0, 200));
  EXPECT_TRUE(path->m_bPen);
  EXPECT_EQ(path->m_logbrush.lbColor, RGB(0, 200, 0));
  EXPECT_TRUE(path->m_bBrush);
  EXPECT_EQ(view->GetUndoCount(), undoBefore + 1);
  EXPECT_TRUE(doc->IsModified());

  // The rubber lines are gone: the window is what a clean paint of the new path shows.
  Paint(view);
  const std::vector<COLORREF> drawn = Snapshot(view);
  EXPECT_EQ(drawn, CleanPaint(view));
  EXPECT_NE(drawn, before);

  ExpectCreationUndoneAndRedone(view, bytesBefore, before);
}

TEST_F(PolygonTool, TheRubberLinesInvertThePaperAndSurviveARepaint) {
  const std::vector<COLORREF> before = CleanPaint(view);
  const CPoint a = Dev(CPoint(30000, 60000));
  Click(a);
  const CPoint b = a + CPoint(120, 0);
  Click(b);
  const CPoint p = b + CPoint(0, 90);
  vel::SimulateMouseMove(view, p);
  EXPECT_EQ(GetCursor(), LoadStandardCursor(IDC_CROSS));
  // The placed segment and the rubber line invert what lies below them.
  const CPoint onSegment = a + CPoint(60, 0), onRubber = b + CPoint(0, 45);
  EXPECT_EQ(PixelAt(view, onSegment), Inverted(PixelOf(view, before, onSegment)));
  EXPECT_EQ(PixelAt(view, onRubber), Inverted(PixelOf(view, before, onRubber)));
  // A repaint in the middle keeps them, and the next move leaves no trace of the old line.
  Repaint(view);
  EXPECT_EQ(PixelAt(view, onSegment), Inverted(PixelOf(view, before, onSegment)));
  EXPECT_EQ(PixelAt(view, onRubber), Inverted(PixelOf(view, before, onRubber)));
  vel::SimulateMouseMove(view, b + CPoint(-80, 70));
  EXPECT_EQ(PixelAt(view, onRubber), PixelOf(view, before, onRubber));
  EXPECT_EQ(PixelAt(view, onSegment), Inverted(PixelOf(view, before, onSegment)));
  // Escape drops the polygon and every line of it.
  vel::SimulateKeyDown(view, VK_ESCAPE);
  EXPECT_EQ(Pending(), nullptr);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  EXPECT_FALSE(view->HasFeedback());
  Paint(view);
  EXPECT_EQ(Snapshot(view), before);
  EXPECT_TRUE(doc->GetCurrentPage()->m_objects.empty());
  EXPECT_EQ(view->GetUndoCount(), 0);
}

TEST_F(PolygonTool, TheRightButtonEndsAnOpenPathOnItsPointOrDropsASingleCorner) {
  const std::string bytesEmpty = PageBytes(doc);
  const CPoint a = Dev(CPoint(30000, 30000)), b = Dev(CPoint(90000, 40000)), r = Dev(CPoint(60000, 110000));
  Click(a);
  Click(b);
  RightClick(r);
  EXPECT_EQ(Pending(), nullptr);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  CObjPoly* open = OnlySelectedPath(view);
  ExpectPathNodes(open, {{0x41, DocAt(a)}, {0x01, DocAt(b)}, {0x21, DocAt(r)}});
  EXPECT_FALSE(open->m_bClosed);
  EXPECT_EQ(view->GetUndoCount(), 1);
  const std::string bytesOne = PageBytes(doc);

  // A right click on the only corner discards the polygon; elsewhere it makes a line of two.
  view->m_selection.clear();
  Click(a + CPoint(0, 200));
  RightClick(a + CPoint(0, 200));
  EXPECT_EQ(Pending(), nullptr);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  EXPECT_EQ(doc->GetCurrentPage()->m_objects.size(), 1u);
  EXPECT_EQ(view->GetUndoCount(), 1);

  // A right click on the last corner's own point ends the path there: that corner is its end.
  Click(a + CPoint(200, 0));
  Click(b + CPoint(200, 0));
  RightClick(b + CPoint(200, 0));
  ExpectPathNodes(OnlySelectedPath(view),
                  {{0x41, DocAt(a + CPoint(200, 0))}, {0x21, DocAt(b + CPoint(200, 0))}});
  EXPECT_EQ(view->GetUndoCount(), 2);

  // The two new paths unwind in reverse order and come back in order.
  const std::string bytesTwo = PageBytes(doc);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(PageBytes(doc), bytesOne);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(PageBytes(doc), bytesEmpty);
  ASSERT_TRUE(view->Redo());
  EXPECT_EQ(PageBytes(doc), bytesOne);
  ASSERT_TRUE(view->Redo());
  EXPECT_EQ(PageBytes(doc), bytesTwo);
}

TEST_F(PolygonTool, CtrlPutsACornerOnTheLastCornersHorizontalOrVertical) {
  const CPoint a = Dev(CPoint(40000, 40000));
  Click(a);
  Click(a + CPoint(30, 10), vel::kControl);  // further off in x: on the horizontal
  Click(a + CPoint(40, 60), vel::kControl);  // further off in y from the last: on its vertical
  RightClick(a + CPoint(40, 60) + CPoint(90, 0));
  CObjPoly* path = OnlySelectedPath(view);
  ASSERT_NE(path, nullptr);
  const std::vector<PolyNode>& nodes = path->m_nodes;
  ASSERT_EQ(nodes.size(), 4u);
  EXPECT_EQ(nodes[1].y, nodes[0].y);
  EXPECT_EQ(nodes[1].x, DocAt(a + CPoint(30, 10)).x);
  EXPECT_EQ(nodes[2].x, nodes[1].x);
  EXPECT_EQ(nodes[2].y, DocAt(a + CPoint(40, 60)).y);
}

TEST_F(PolygonTool, TheFirstCornerIsTakenAsClickedAndTheOthersSnapToTheGrid) {
  view->m_bSnapToGrid = TRUE;  // a 5 mm grid, 10 pixels around its lines
  const CPoint a = Dev(CPoint(31000, 32000)) + CPoint(1, 1);
  Click(a);
  Click(Dev(CPoint(60300, 30200)));
  RightClick(Dev(CPoint(59800, 70300)));
  CObjPoly* path = OnlySelectedPath(view);
  ASSERT_NE(path, nullptr);
  const std::vector<PolyNode>& nodes = path->m_nodes;
  ASSERT_EQ(nodes.size(), 3u);
  EXPECT_EQ(CPoint(nodes[0].x, nodes[0].y), DocAt(a));
  EXPECT_NE(nodes[0].x % 5000, 0);
  EXPECT_EQ(CPoint(nodes[1].x, nodes[1].y), CPoint(60000, 30000));
  EXPECT_EQ(CPoint(nodes[2].x, nodes[2].y), CPoint(60000, 70000));
}

TEST_F(PolygonTool, AClickOnTheLastCornerOrADoubleClickAddsNothingAndFinishesNothing) {
  const CPoint a = Dev(CPoint(30000, 30000)), b = Dev(CPoint(80000, 30000));
  Click(a);
  Click(a + CPoint(2, 1));  // near the first corner of a one-corner polygon: no closing
  Click(b);
  Click(b);  // on the last corner
  vel::SimulateMouseDown(view, vel::MouseButton::Left, b + CPoint(0, 80));
  vel::SimulateMouseUp(view, vel::MouseButton::Left, b + CPoint(0, 80));
  vel::SimulateDoubleClick(view, vel::MouseButton::Left, b + CPoint(0, 80));
  vel::SimulateMouseUp(view, vel::MouseButton::Left, b + CPoint(0, 80));
  ASSERT_NE(Pending(), nullptr);
  EXPECT_EQ(CWnd::GetCapture(), view);
  ExpectPathNodes(Pending(), {{0x41, DocAt(a)}, {0x01, DocAt(b)}, {0x01, DocAt(b + CPoint(0, 80))}});
  EXPECT_TRUE(doc->GetCurrentPage()->m_objects.empty());
}

TEST_F(PolygonTool, AnotherToolFinishesAPolygonOfTwoCornersAndDropsOneOfOne) {
  const std::vector<COLORREF> before = CleanPaint(view);
  const CPoint a = Dev(CPoint(30000, 30000)), b = Dev(CPoint(80000, 50000));
  Click(a);
  Click(b);
  vel::SimulateMouseMove(view, b + CPoint(40, 70));
  program->Command(32875);  // the select tool
  EXPECT_EQ(view->m_toolMode, kToolSelect);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  EXPECT_EQ(Pending(), nullptr);
  ExpectPathNodes(OnlySelectedPath(view), {{0x41, DocAt(a)}, {0x21, DocAt(b)}});
  EXPECT_EQ(view->GetUndoCount(), 1);
  Paint(view);
  EXPECT_EQ(Snapshot(view), CleanPaint(view));  // the new path with its handles, no rubber line

  ASSERT_TRUE(view->Undo());
  view->m_selection.clear();
  program->Command(32878);
  const std::vector<COLORREF> empty = CleanPaint(view);
  Click(a);
  vel::SimulateMouseMove(view, b);
  program->Command(32871);  // the curve tool
  EXPECT_EQ(view->m_toolMode, kToolCurve);
  EXPECT_EQ(Pending(), nullptr);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  EXPECT_EQ(view->GetUndoCount(), 0);
  Paint(view);
  EXPECT_EQ(Snapshot(view), empty);
  EXPECT_EQ(empty, before);
}

TEST_F(PolygonTool, ClearingThePageWithAPolygonInProgressLeavesNoRecordOfIt) {
  AddObject(doc, MakeRect(10000, 10000, 20000, 20000));
  Click(Dev(CPoint(30000, 30000)));
  Click(Dev(CPoint(80000, 30000)));
  vel::MessageBoxScript answers({IDOK});
  program->Command(33086);
  EXPECT_EQ(view->GetUndoCount(), 0);
  EXPECT_TRUE(doc->GetCurrentPage()->m_objects.empty());
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  EXPECT_FALSE(view->Undo());
}

}  // namespace
}  // namespace vtest
