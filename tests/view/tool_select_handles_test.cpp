// The select tool's handles: where they are and what hits them, the rectangles of resize, mirror
// and their snapping, the angles rotate and slant drags release, and the drags themselves with the
// mouse: each one done, undone and redone, and nothing of its feedback left on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/geometry/primitives.h"
#include "platform/framework/window_seams.h"
#include "tests/view/view_fixture.h"
#include "tests/view/view_input.h"
#include "text/obj_text.h"

namespace vtest {
namespace {

constexpr double kRad = 3.1415926535 / 180;

TEST(SelectHandles, PositionsAndHitsAroundAClientRectangle) {
  CToolSelect tool;
  const CRect r(100, 100, 300, 200);
  const CPoint expected[] = {{100, 100}, {200, 100}, {300, 100}, {300, 150}, {300, 200},
                             {200, 200}, {100, 200}, {100, 150}, {326, 150}, {200, 80}};
  tool.GetHandlePoint(1, r);
  for (int h = 1; h <= 10; ++h) EXPECT_EQ(tool.GetHandlePoint(h, r), expected[h - 1]) << h;
  EXPECT_EQ(tool.m_ptCenter, CPoint(200, 150));
  EXPECT_EQ(tool.GetHandlePoint(11, r), CPoint(100, 100));
  EXPECT_EQ(tool.HitHandle(329, 152, r), 9);
  EXPECT_EQ(tool.HitHandle(330, 150, r), 0);
  EXPECT_EQ(tool.HitHandle(197, 77, r), 10);
  EXPECT_EQ(tool.HitHandle(103, 203, r), 7);
  EXPECT_EQ(tool.HitHandle(150, 150, r), 0);
}

TEST(SelectHandles, ResizeMovesAnEdgeOrKeepsTheProportionsAtACorner) {
  struct Case {
    int handle, x, y;
    CRect from;
    CRect expected;
  } cases[] = {
      {5, 340, 999, {100, 100, 300, 200}, {100, 100, 340, 220}},  // the width decides (200 x 100)
      {5, 999, 250, {0, 0, 100, 200}, {0, 0, 125, 250}},          // the height decides (100 x 200)
      {1, 60, 999, {100, 100, 300, 200}, {60, 80, 300, 200}},     //
      {3, 340, 999, {100, 100, 300, 200}, {100, 80, 340, 200}},   //
      {7, 60, 999, {100, 100, 300, 200}, {60, 100, 300, 220}},    //
      {1, -10, 999, {0, 0, 300, 200}, {-10, -6, 300, 200}},       // truncated toward zero
      {5, 999, 999, {0, 0, 100, 100}, {0, 0, 999, 999}},          // a square: x decides
      {2, 999, 50, {100, 100, 300, 200}, {100, 50, 300, 200}},    // edges move alone
      {4, 20, 999, {100, 100, 300, 200}, {100, 100, 20, 200}},    // past the other side: not normalised
      {8, 20, 999, {100, 100, 300, 200}, {20, 100, 300, 200}},    //
      {6, 999, 90, {100, 100, 300, 200}, {100, 100, 300, 90}},    //
      {5, 340, 160, {100, 100, 300, 100}, {100, 100, 340, 160}},  // a line's corner moves freely
      {1, 90, 40, {100, 100, 100, 300}, {90, 40, 100, 300}},      //
      {3, 50, 60, {100, 100, 100, 100}, {100, 60, 50, 100}},      // so does a point's
  };
  for (const Case& c : cases) {
    CRect r = c.from;
    CToolSelect::ResizeRect(c.handle, c.x, c.y, c.from, r);
    EXPECT_EQ(r, c.expected) << c.handle << " " << c.x << "," << c.y;
  }
}

TEST(SelectHandles, MirrorTurnsTheFrameOverOnceThePointerCrossedTheOtherSide) {
  const CRect o(100, 100, 300, 200);
  struct Case {
    int handle, x, y;
    CRect expected;
  } cases[] = {
      {4, 50, 150, {100, 100, -100, 200}},
      {4, 150, 150, o},
      {8, 350, 150, {500, 100, 300, 200}},
      {2, 200, 250, {100, 300, 300, 200}},
      {6, 200, 50, {100, 100, 300, 0}},
      {1, 350, 250, {500, 300, 300, 200}},
      {1, 350, 150, o},
      {3, 50, 250, {100, 300, -100, 200}},
      {5, 50, 50, {100, 100, -100, 0}},
      {7, 350, 50, {500, 100, 300, 0}},
  };
  for (const Case& c : cases) {
    CRect r(1, 2, 3, 4);
    CToolSelect::MirrorRect(c.handle, c.x, c.y, o, r);
    EXPECT_EQ(r, c.expected) << c.handle << " " << c.x << "," << c.y;
  }
}

TEST(SelectHandles, OctantsAndTheReleasedAngles) {
  const int octants[][2] = {{0, 0},   {22, 0},  {23, 1},   {67, 1},  {68, 2},   {112, 2},  {113, 3}, {157, 3},
                            {158, 4}, {202, 4}, {203, 5},  {247, 5}, {248, 6},  {292, 6},  {293, 7}, {337, 7},
                            {338, 0}, {359, 0}, {360, -1}, {-1, -1}, {-45, -1}, {1000, -1}};
  for (const auto& o : octants) EXPECT_EQ(AngleToOctant(o[0]), o[1]) << o[0];
  // A rotation is truncated toward zero; a slant rounded and brought into -179 to 180.
  EXPECT_EQ(RotateDegreesOf(-300 * kRad), -300);
  EXPECT_EQ(RotateDegreesOf(-1 * 3.1415926535 / 4), -45);
  EXPECT_EQ(RotateDegreesOf(-7 * 3.1415926535 / 4), -315);
  EXPECT_EQ(RotateDegreesOf(-10.7 * kRad), -10);
  EXPECT_EQ(SlantDegreesOf(-10.4 * kRad), -9);
  EXPECT_EQ(SlantDegreesOf(-170.0 * kRad), -169);
  EXPECT_EQ(SlantDegreesOf(-350.2 * kRad), 11);
  EXPECT_EQ(SlantDegreesOf(0.0), 0);
}

class SelectHandleDrags : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    view->m_bSnapToGrid = FALSE;
    for (int i = 0; i < 2; ++i) view->ZoomIn(CPoint(60000, 60000));
  }
  CPoint Handle(int h) {
    view->CalcSelectionBounds();
    view->m_selectTool.GetHandlePoint(1, view->m_rectSelection);
    return CPoint(view->m_selectTool.GetHandlePoint(h, view->m_rectSelection) - view->GetScrollPosition());
  }
  CPoint Centre() {
    Handle(1);
    return CPoint(view->m_selectTool.m_ptCenter - view->GetScrollPosition());
  }
  // A device point at the distance from the centre whose swept angle from the handle, in whole
  // degrees as a Shift rotation takes it, is the one given.
  CPoint AtSweep(int handle, int degrees, int distance) {
    const CPoint c = Centre(), h = Handle(handle);
    const CPoint scroll = view->GetScrollPosition();
    for (double t = 0; t < 360; t += 0.25) {
      const CPoint p(c.x + static_cast<int>(std::lround(distance * std::cos(t * kRad))),
                     c.y + static_cast<int>(std::lround(distance * std::sin(t * kRad))));
      const double a = SignedVertexAngle(h + scroll, c + scroll, p + scroll);
      if (-static_cast<int>(a * 57.29577951471995) == degrees) return p;
    }
    ADD_FAILURE() << "no point sweeps " << degrees;
    return c;
  }
  // Undo and redo twice, the page's paths each time near the nodes they had. Every transform of
  // a path (the action's, each undo's and each redo's) truncates each coordinate by less than
  // perTransform units, so after the n-th transform since the drawing they lie within n of it.
  void WalkWithin(const std::vector<std::vector<PolyNode>>& before,
                  const std::vector<std::vector<PolyNode>>& after, LONG perTransform) {
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(view->Undo());
      ExpectPaths(before, perTransform * (2 * i + 2), "undo");
      ASSERT_TRUE(view->Redo());
      ExpectPaths(after, perTransform * (2 * i + 3), "redo");
    }
  }
  std::vector<std::vector<PolyNode>> Paths() {
    std::vector<std::vector<PolyNode>> out;
    for (CDrawObj* p : doc->GetCurrentPage()->m_objects)
      if (auto* path = dynamic_cast<CObjPoly*>(p)) out.push_back(path->m_nodes);
    return out;
  }
  void ExpectPaths(const std::vector<std::vector<PolyNode>>& nodes, LONG band, const char* what) {
    size_t i = 0;
    for (CDrawObj* p : doc->GetCurrentPage()->m_objects) {
      auto* path = dynamic_cast<CObjPoly*>(p);
      if (!path) continue;
      ASSERT_LT(i, nodes.size());
      const LONG d = NodeDistance(path, nodes[i++]);
      EXPECT_GE(d, 0) << what;
      EXPECT_LE(d, band) << what;
    }
  }
};

TEST_F(SelectHandleDrags, ASnappedCornerStaysOnTheDiagonalOfTheStartingProportions) {
  view->m_bSnapToGrid = TRUE;
  const LONG tolerance = view->ClientToDocLength(view->m_nGridSnapGap);
  ASSERT_GT(tolerance, 800);  // the cases below lie within it of one grid line (5 000 apart)
  ASSERT_LT(tolerance, 2500);
  struct Case {
    int handle;
    CRect from, resized, expected;
    BOOL snapped;
  } cases[] = {
      // Corner 3 of a 2:1 frame: the right edge snaps 800 to the left, so the top edge comes down
      // by 400 (the top's own snap is not used).
      {3, {10000, 10000, 30000, 20000}, {10000, 4600, 40800, 20000}, {10000, 5000, 40000, 20000}, TRUE},
      // Corner 1: the left edge lies between grid lines out of reach; the top's snap moves the
      // left edge along the diagonal.
      {1, {10000, 10000, 30000, 20000}, {7500, 8750, 30000, 20000}, {10000, 10000, 30000, 20000}, TRUE},
      // A frame without height has no diagonal: each edge snaps by itself.
      {5, {10000, 10000, 30000, 10000}, {10000, 10000, 40800, 14600}, {10000, 10000, 40000, 15000}, TRUE},
      // An edge handle moves its own edge only.
      {2, {10000, 10000, 30000, 20000}, {10000, 4600, 30000, 20000}, {10000, 5000, 30000, 20000}, TRUE},
      // Everything on the grid already: nothing to do.
      {5, {10000, 10000, 30000, 20000}, {10000, 10000, 40000, 25000}, {10000, 10000, 40000, 25000}, FALSE},
  };
  for (const Case& c : cases) {
    CRect r = c.resized;
    EXPECT_EQ(view->SnapResizeRect(c.handle, c.from, r), c.snapped) << c.handle;
    EXPECT_EQ(r, c.expected) << c.handle;
  }
}

TEST_F(SelectHandleDrags, ACornerResizeKeepsTheProportionsAndIsUndoneWithinItsRounding) {
  CObjPoly* a = static_cast<CObjPoly*>(AddObject(doc, MakeRect(40000, 40000, 80000, 60000)));
  view->Select(a);
  const std::vector<COLORREF> idle = CleanPaint(view);
  const auto before = Paths();
  DragDevice(view, Handle(5), Handle(5) + CSize(40, 7));
  EXPECT_EQ(a->m_position.left, 40000);
  EXPECT_EQ(a->m_position.top, 40000);
  EXPECT_NEAR(double(a->m_position.Width()) / a->m_position.Height(), 2.0, 0.01);
  EXPECT_GT(a->m_position.Width(), 40000);
  ASSERT_EQ(view->GetUndoList().size(), 1u);
  EXPECT_EQ(view->GetUndoList().back()->m_nCode, 4);
  Paint(view);
  EXPECT_EQ(Snapshot(view), CleanPaint(view));
  EXPECT_NE(Snapshot(view), idle);
  // Mapping between the two frames truncates: one unit a mapping.
  WalkWithin(before, Paths(), 1);
}

TEST_F(SelectHandleDrags, CtrlOnAnEdgeHandleMirrorsAcrossTheOtherSideAndIsRecorded) {
  PolyNode tri[4] = {{0x41, 40000, 40000}, {1, 80000, 50000}, {1, 40000, 60000}, {0xA1, 40000, 40000}};
  auto* p = static_cast<CObjPoly*>(AddObject(doc, new CObjPoly(tri, 4)));
  view->Select(p);
  Paint(view);
  const auto before = Paths();
  // Handle 4 (the right edge) dragged with Ctrl to the left of the left edge.
  CPoint left = Handle(8);
  DragDevice(view, Handle(4), left - CSize(30, 0), vel::kControl);
  EXPECT_EQ(p->m_position, CRect(0, 40000, 40000, 60000));
  EXPECT_EQ(p->m_nodes[1].x, 0);  // the tip points the other way
  EXPECT_EQ(p->m_nodes[0].x, 40000);
  Paint(view);
  EXPECT_EQ(Snapshot(view), CleanPaint(view));
  WalkWithin(before, Paths(), 1);
}

TEST_F(SelectHandleDrags, AFrameCannotBePressedFlat) {
  CObjPoly* a = static_cast<CObjPoly*>(AddObject(doc, MakeRect(40000, 40000, 80000, 60000)));
  view->m_bSnapToGrid = TRUE;  // the right edge snaps onto the left edge's grid line
  view->Select(a);
  Paint(view);
  const std::string page = PageBytes(doc);
  DragDevice(view, Handle(4), Handle(8) + CSize(2, 0));
  EXPECT_EQ(PageBytes(doc), page);
  EXPECT_TRUE(view->GetUndoList().empty());
  Paint(view);
  EXPECT_EQ(Snapshot(view), CleanPaint(view));
}

TEST_F(SelectHandleDrags, ARotateDragTurnsBySweptAngleAndWithShiftInStepsOf45) {
  CObjPoly* a = static_cast<CObjPoly*>(AddObject(doc, MakeRect(40000, 40000, 80000, 60000)));
  view->Select(a);
  const std::vector<COLORREF> idle = CleanPaint(view);
  const auto before = Paths();
  struct Case {
    int sweep;
    int released;
  } cases[] = {{50, -45}, {310, -315}, {20, 0}};
  for (const Case& c : cases) {
    const CPoint to = AtSweep(9, c.sweep, 120);
    const CPoint from = Handle(9);
    vel::SimulateMouseDown(view, vel::MouseButton::Left, from, vel::kShift);
    vel::SimulateMouseMove(view, CPoint((from.x + to.x) / 2, (from.y + to.y) / 2 + 40), MK_LBUTTON,
                           vel::kShift);
    vel::SimulateMouseMove(view, to, MK_LBUTTON, vel::kShift);
    EXPECT_TRUE(view->HasFeedback());
    vel::SimulateMouseUp(view, vel::MouseButton::Left, to, vel::kShift);
    EXPECT_FALSE(view->HasFeedback());
    EXPECT_EQ(CTool::s_nAngle, c.released) << c.sweep;
    if (c.released != 0)
      EXPECT_EQ(view->GetUndoList().back()->m_nNewValue, c.released);
    else
      EXPECT_EQ(view->GetUndoCount(), 0);  // a turn of nothing is no step
    Paint(view);
    EXPECT_EQ(Snapshot(view), CleanPaint(view)) << c.sweep;
    while (view->Undo()) {
    }
  }
  ExpectPaths(before, 2, "all undone");
  // Without Shift the angle is what the pointer swept; the rectangle turned by -90 stands up.
  const CPoint to = AtSweep(9, 90, 150);
  DragDevice(view, Handle(9), to);
  EXPECT_EQ(CTool::s_nAngle, -90);
  EXPECT_NEAR(a->m_position.Width(), 20000, 2);
  EXPECT_NEAR(a->m_position.Height(), 40000, 2);
  EXPECT_NEAR(a->m_position.CenterPoint().x, 60000, 2);
  // A turn truncates each coordinate (one unit); the centre put back where the record saw it adds
  // no more.
  WalkWithin(before, Paths(), 1);
  while (view->Undo()) {
  }
  Paint(view);
  EXPECT_EQ(Snapshot(view), idle);
}

TEST_F(SelectHandleDrags, ASlantDragSlantsBySweptAngleAndEscapeLeavesNothing) {
  CObjPoly* a = static_cast<CObjPoly*>(AddObject(doc, MakeRect(40000, 40000, 80000, 60000)));
  view->Select(a);
  const std::vector<COLORREF> idle = CleanPaint(view);
  const auto before = Paths();
  // Escape in the middle of the drag: nothing changes, nothing stays on the screen.
  const CPoint from = Handle(10);
  vel::SimulateMouseDown(view, vel::MouseButton::Left, from);
  vel::SimulateMouseMove(view, from + CSize(30, 5), MK_LBUTTON);
  vel::SimulateKeyDown(view, VK_ESCAPE);
  vel::SimulateMouseUp(view, vel::MouseButton::Left, from + CSize(30, 5));
  Paint(view);
  EXPECT_EQ(Snapshot(view), idle);
  EXPECT_TRUE(view->GetUndoList().empty());

  const CPoint to = Handle(10) + CSize(40, 0);
  const CPoint scroll = view->GetScrollPosition(), centre = Centre();
  DragDevice(view, Handle(10), to);
  const int g = SlantDegreesOf(SignedVertexAngle(from + scroll, centre + scroll, to + scroll));
  EXPECT_EQ(CTool::s_nAngle, g);
  ASSERT_NE(g, 0);
  // The bottom edge stays; the top moves sideways by the height times tan(g).
  CObjPoly expected(before[0].data(), static_cast<int>(before[0].size()));
  expected.Slant(g);
  EXPECT_EQ(NodeDistance(a, expected.m_nodes), 0);
  EXPECT_EQ(a->m_nodes[2].x, 80000);
  Paint(view);
  EXPECT_EQ(Snapshot(view), CleanPaint(view));
  WalkWithin(before, Paths(), 1);
}

TEST_F(SelectHandleDrags, ASelectedTextShowsItsRedFrameAndItsTurnedFrameWhileRotating) {
  auto* text = new CObjText;
  text->m_position = CRect(40000, 40000, 40000, 40000);
  AddObject(doc, text);
  ASSERT_TRUE(text->SetText("ABC", view));
  const auto reds = [&] {
    const std::vector<COLORREF> pixels = Snapshot(view);
    return std::count(pixels.begin(), pixels.end(), RGB(255, 0, 0));
  };
  Paint(view);
  const auto unselected = reds();
  view->Select(text);
  Repaint(view);
  const auto framed = reds();
  EXPECT_GT(framed, unselected);  // the text's own red frame joins the handles
  // While the rotate handle is dragged the turned frame follows; released, nothing is left.
  const CPoint from = Handle(9), to = AtSweep(9, 40, 120);
  vel::SimulateMouseDown(view, vel::MouseButton::Left, from);
  vel::SimulateMouseMove(view, to, MK_LBUTTON);
  EXPECT_GT(reds(), unselected);
  vel::SimulateMouseUp(view, vel::MouseButton::Left, to);
  Paint(view);
  EXPECT_EQ(Snapshot(view), CleanPaint(view));
  EXPECT_NE(text->m_rotation, 0);
}

TEST_F(SelectHandleDrags, ShiftStretchesAFramedTextIntoACopyThatUndoTakesAway) {
  program->main->m_wndTextBar.m_faceName = "ＭＳ 明朝";
  program->main->m_wndTextBar.m_heightText = "8";
  auto* text = new CObjText;
  text->m_position = CRect(40000, 40000, 40000, 40000);
  AddObject(doc, text);
  ASSERT_TRUE(text->SetText("ABC", view));
  text->m_bWrap = TRUE;
  view->Select(text);
  Paint(view);
  const std::string before = PageBytes(doc);
  DragDevice(view, Handle(5), Handle(5) + CSize(30, 30), vel::kShift);
  ASSERT_EQ(view->GetUndoList().size(), 1u);
  EXPECT_EQ(view->GetUndoList().back()->m_nCode, 81);
  EXPECT_TRUE(text->m_bHidden);
  ASSERT_EQ(view->m_selection.size(), 1u);
  CDrawObj* copy = view->m_selection.front();
  EXPECT_NE(copy, text);
  const std::string after = PageBytes(doc);
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(PageBytes(doc), before);  // the text as it was
  EXPECT_FALSE(text->m_bHidden);
  ASSERT_TRUE(view->Redo());
  EXPECT_EQ(PageBytes(doc), after);
  // With Ctrl the text itself is scaled and a copy keeps it as it was (code 82).
  ASSERT_TRUE(view->Undo());
  view->Select(text);
  Paint(view);
  DragDevice(view, Handle(5), Handle(5) + CSize(30, 30), vel::kControl);
  EXPECT_EQ(view->GetUndoList().back()->m_nCode, 82);
  EXPECT_EQ(view->m_selection, CDrawObjList{text});
  ASSERT_TRUE(view->Undo());
  EXPECT_EQ(PageBytes(doc), before);
}

}  // namespace
}  // namespace vtest
