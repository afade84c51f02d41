// The shape tool: every basic shape and figure drawn with the mouse gives the path of its
// dragged rectangle (not normalised), with Ctrl a square or a straight horizontal or vertical line,
// snapped to the grid, with the main frame's pen and fill; a click makes nothing; the outline
// shown while dragging is gone afterwards; the new shape is one undo step.
#include <gtest/gtest.h>

#include <vector>

#include "model/geometry/shape_makers.h"
#include "platform/framework/cursor.h"
#include "platform/framework/window_seams.h"
#include "tests/view/view_fixture.h"
#include "tests/view/view_input.h"

namespace vtest {
namespace {

class ToolShape : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    view->m_bSnapToGrid = FALSE;
  }
  // The newest object of the page, as a path.
  CObjPoly* Newest() { return dynamic_cast<CObjPoly*>(doc->GetCurrentPage()->m_objects.back()); }
  size_t Count() { return doc->GetCurrentPage()->m_objects.size(); }
  // The nodes as (flags, x, y) triples.
  static std::vector<std::vector<LONG>> Nodes(const std::vector<PolyNode>& nodes) {
    std::vector<std::vector<LONG>> out;
    for (const PolyNode& n : nodes) out.push_back({static_cast<LONG>(n.flags), n.x, n.y});
    return out;
  }
  static std::vector<std::vector<LONG>> Nodes(const PolyNode* nodes, int n) {
    return Nodes(std::vector<PolyNode>(nodes, nodes + n));
  }
};

TEST_F(ToolShape, ARectangleDragGivesItsCornersFromTheStartEvenUpAndToTheLeft) {
  program->Command(32877);
  ASSERT_EQ(view->m_toolMode, kToolBasicShape);
  for (bool backwards : {false, true}) {
    const CPoint a(20000, 30000), b(60000, 50000);
    Drag(view, backwards ? b : a, backwards ? a : b);
    CObjPoly* p = Newest();
    ASSERT_NE(p, nullptr);
    const CPoint s = view->m_shapeTool.m_ptStart, e = view->m_shapeTool.m_ptEnd;
    EXPECT_EQ(s, DeviceToDoc(view, ToDevice(view, backwards ? b : a)));
    PolyNode expected[5];
    MakeRectPath(expected, s.x, s.y, e.x, e.y);
    EXPECT_EQ(Nodes(p->m_nodes), Nodes(expected, 5)) << backwards;
    EXPECT_EQ(Nodes(p->m_nodes)[0], (std::vector<LONG>{0x41, s.x, s.y}));
    EXPECT_EQ(view->m_selection, CDrawObjList{p});  // the new shape alone is selected
  }
  EXPECT_EQ(view->m_toolMode, kToolBasicShape);  // the tool stays for the next shape
}

TEST_F(ToolShape, EveryBasicShapeIsTheShapeOfItsDraggedRectangle) {
  program->Command(32877);
  for (UINT id = 33247; id <= 33255; ++id) {
    program->Command(id);
    EXPECT_EQ(view->m_nBasicShape, id);
    EXPECT_EQ(program->RadioOf(id), 1);
    const size_t before = Count();
    Drag(view, CPoint(30000, 40000), CPoint(90000, 80000));
    ASSERT_EQ(Count(), before + 1) << id;
    const CPoint s = view->m_shapeTool.m_ptStart, e = view->m_shapeTool.m_ptEnd;
    std::vector<PolyNode> expected;
    if (id == 33247) {
      expected.resize(5);
      MakeRectPath(expected.data(), s.x, s.y, e.x, e.y);
    } else if (id == 33248) {
      expected.resize(13);
      ASSERT_EQ(MakeEllipsePath(expected.data(), s.x, s.y, e.x, e.y), 13);
    } else {
      int corners = 0, depth = 0;
      BOOL star = FALSE;
      ASSERT_TRUE(CToolShape::StarValuesOf(id, corners, star, depth));
      std::vector<POINT> points(static_cast<size_t>(2 * corners + 1));
      const int n = MakeStarPolygon(points.data(), s.x, s.y, e.x, e.y, corners, star, depth);
      EXPECT_EQ(n, star ? 2 * corners + 1 : corners + 1) << id;
      for (int i = 0; i < n; ++i) expected.push_back({NODE_LINE, points[i].x, points[i].y});
      expected.front().flags = 0x41;
      expected.back().flags = 0xA1;
    }
    EXPECT_EQ(Nodes(Newest()->m_nodes), Nodes(expected)) << id;
    EXPECT_TRUE(Newest()->m_bClosed) << id;
  }
  EXPECT_EQ(program->RadioOf(33247), 0);
  // The user's own polygon asks for its corners in its dialog.
  EXPECT_TRUE(program->IsEnabled(33256));
}

TEST_F(ToolShape, EveryFigureIsItsNodeListScaledIntoTheDraggedRectangle) {
  program->Command(33107);
  ASSERT_EQ(view->m_toolMode, kToolFigure);
  EXPECT_EQ(program->RadioOf(33259), 1);  // the rounded rectangle to start with
  for (UINT id = 33257; id <= 33268; ++id) {
    program->Command(id);
    const size_t before = Count();
    Drag(view, CPoint(40000, 30000), CPoint(100000, 90000));
    ASSERT_EQ(Count(), before + 1) << id;
    const CPoint s = view->m_shapeTool.m_ptStart, e = view->m_shapeTool.m_ptEnd;
    std::unique_ptr<CObjPoly> expected = CToolShape::BuildFigure(id);
    ASSERT_NE(expected, nullptr);
    CRect at = expected->m_position;
    at.OffsetRect(s);
    expected->SetRect(at);
    expected->SetRect(CRect(s, e));
    CObjPoly* p = Newest();
    EXPECT_EQ(Nodes(p->m_nodes), Nodes(expected->m_nodes)) << id;
    EXPECT_EQ(p->m_counts, expected->m_counts) << id;
    EXPECT_EQ(p->m_position, CRect(s, e)) << id;
    EXPECT_TRUE(p->m_bClosed) << id;
  }
  EXPECT_EQ(CToolShape::BuildFigure(33264)->m_counts, (std::vector<int>{5, 5, 5}));
  EXPECT_EQ(CToolShape::BuildFigure(33266)->m_counts, (std::vector<int>{13, 15}));
  EXPECT_EQ(CToolShape::BuildFigure(33256), nullptr);
  // A figure chosen and only clicked leaves the page as it was (and the figure made for the press
  // is freed).
  const std::string page = PageBytes(doc);
  Drag(view, CPoint(40000, 30000), CPoint(40000, 30000));
  EXPECT_EQ(PageBytes(doc), page);
  EXPECT_EQ(view->m_shapeTool.m_pFigure, nullptr);
}

TEST_F(ToolShape, CtrlMakesSquaresThatTakeTheWidthsSignAndStraightLines) {
  program->Command(32877);
  // Up and to the right with Ctrl: the square extends downward.
  Drag(view, CPoint(40000, 80000), CPoint(70000, 50000), vel::kControl);
  const CPoint s = view->m_shapeTool.m_ptStart, e = view->m_shapeTool.m_ptEnd;
  EXPECT_GT(e.x, s.x);
  EXPECT_EQ(e.y - s.y, e.x - s.x);
  EXPECT_EQ(Newest()->m_position.Width(), Newest()->m_position.Height());

  program->Command(32876);  // the line
  ASSERT_EQ(view->m_toolMode, kToolLine);
  struct Case {
    CPoint dev;  // the pointer's offset from the press, in pixels
    bool vertical;
  } cases[] = {{{40, 40}, true}, {{50, 20}, false}, {{-20, 45}, true}};
  for (const Case& c : cases) {
    const CPoint from = ToDevice(view, CPoint(50000, 50000));
    DragDevice(view, from, from + c.dev, vel::kControl);
    const std::vector<PolyNode>& n = Newest()->m_nodes;
    ASSERT_EQ(n.size(), 2u);
    EXPECT_EQ(n[0].flags, 0x41u);
    EXPECT_EQ(n[1].flags, 0x21u);
    if (c.vertical)
      EXPECT_EQ(n[0].x, n[1].x) << c.dev.x;
    else
      EXPECT_EQ(n[0].y, n[1].y) << c.dev.x;
  }
}

TEST_F(ToolShape, WithTheGridSnapTheCornersLieOnTheGrid) {
  view->m_bSnapToGrid = TRUE;
  // Near enough that the snap tolerance (10 pixels) is well below half the grid.
  for (int i = 0; i < 3; ++i) view->ZoomIn(CPoint(37500, 35000));
  program->Command(32877);
  // Points near the grid lines (a few pixels off).
  const CPoint from = ToDevice(view, CPoint(20000, 25000)) + CSize(2, -2);
  const CPoint to = ToDevice(view, CPoint(55000, 45000)) + CSize(-3, 1);
  DragDevice(view, from, to);
  const CPoint s = view->m_shapeTool.m_ptStart, e = view->m_shapeTool.m_ptEnd;
  EXPECT_EQ(s, CPoint(20000, 25000));
  EXPECT_EQ(e, CPoint(55000, 45000));
  EXPECT_EQ(Newest()->m_position, CRect(20000, 25000, 55000, 45000));
  // The press itself was snapped: the drag started from the grid point's pixel.
  EXPECT_EQ(CTool::s_ptPressed, view->ClientToLogical(ToDevice(view, CPoint(20000, 25000))));
}

TEST_F(ToolShape, NewShapesTakeTheMainFramesPenAndFill) {
  CMainFrame* main = program->main;
  main->m_currentLineColor = RGB(10, 20, 30);
  main->m_currentFillColor = RGB(200, 100, 50);
  main->m_currentLineWidth = 750;
  program->Command(32877);
  Drag(view, CPoint(20000, 20000), CPoint(50000, 40000));
  CObjPoly* p = Newest();
  EXPECT_TRUE(p->m_bPen);
  EXPECT_EQ(p->m_logpen.lopnColor, RGB(10, 20, 30));
  EXPECT_EQ(p->m_logpen.lopnStyle, 0u);
  EXPECT_TRUE(p->m_bBrush);
  EXPECT_EQ(p->m_logbrush.lbColor, RGB(200, 100, 50));
  EXPECT_EQ(p->m_lineWidth, 750);
  main->m_bNoFill = TRUE;
  program->Command(33107);  // a figure drawn blue without fill while dragged gets them too
  Drag(view, CPoint(20000, 60000), CPoint(50000, 90000));
  EXPECT_FALSE(Newest()->m_bBrush);
  EXPECT_EQ(Newest()->m_logpen.lopnColor, RGB(10, 20, 30));
}

TEST_F(ToolShape, ThePreviewIsGoneAfterTheDragAndAfterEscapeAndOnlyTheShapeIsRepainted) {
  program->Command(32877);
  program->Command(33253);  // a star
  const std::vector<COLORREF> idle = CleanPaint(view);
  const CPoint from = ToDevice(view, CPoint(30000, 30000));
  vel::SimulateMouseDown(view, vel::MouseButton::Left, from);
  for (int i = 1; i <= 6; ++i) vel::SimulateMouseMove(view, from + CSize(25 * i, 18 * i), MK_LBUTTON);
  EXPECT_TRUE(view->HasFeedback());
  EXPECT_NE(Snapshot(view), idle);  // the outline shows
  EXPECT_EQ(GetCursorId(GetCursor()), IDC_CROSS);
  vel::SimulateKeyDown(view, VK_ESCAPE);
  EXPECT_FALSE(view->HasFeedback());
  Paint(view);
  EXPECT_EQ(Snapshot(view), idle);
  vel::SimulateMouseUp(view, vel::MouseButton::Left, from + CSize(150, 108));
  EXPECT_EQ(Count(), 0u);  // a cancelled drag makes nothing

  program->Command(33107);  // figures, drawn through the object's own drawing
  vel::SimulateMouseDown(view, vel::MouseButton::Left, from);
  for (int i = 1; i <= 6; ++i) vel::SimulateMouseMove(view, from + CSize(25 * i, 18 * i), MK_LBUTTON);
  vel::SimulateMouseUp(view, vel::MouseButton::Left, from + CSize(150, 108));
  ASSERT_EQ(Count(), 1u);
  CRect update;
  ASSERT_TRUE(view->GetUpdateRect(&update));
  CRect client;
  view->GetClientRect(&client);
  EXPECT_LT(update.Width() * update.Height(), client.Width() * client.Height() / 4);  // not the page
  Paint(view);
  EXPECT_EQ(Snapshot(view), CleanPaint(view));  // the last outline went with the repaint
}

TEST_F(ToolShape, ACircleDragMakesAnEllipseAndAClickMakesNothing) {
  view->OnToolCircle();
  Drag(view, CPoint(30000, 30000), CPoint(70000, 50000));
  ASSERT_EQ(Count(), 1u);
  EXPECT_EQ(Newest()->m_nodes.size(), 13u);
  program->Command(32876);
  const CPoint at = ToDevice(view, CPoint(50000, 50000));
  DragDevice(view, at, at + CSize(1, 1));  // less than 2 pixels both ways
  EXPECT_EQ(Count(), 1u);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(ToolShape, ANewShapeIsOneUndoStep) {
  AddObject(doc, MakeRect(1000, 1000, 5000, 5000));
  const std::string before = PageBytes(doc);
  program->Command(33107);
  Drag(view, CPoint(30000, 30000), CPoint(70000, 60000));
  const std::string after = PageBytes(doc);
  ASSERT_NE(after, before);
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(view->Undo());
    EXPECT_EQ(PageBytes(doc), before);
    EXPECT_TRUE(view->m_selection.empty());
    ASSERT_TRUE(view->Redo());
    EXPECT_EQ(PageBytes(doc), after);
  }
}

}  // namespace
}  // namespace vtest
