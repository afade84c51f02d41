// The curve tool driven by the mouse: cubic segments by end point and two control points, straight
// segments with Shift, the closing segment, the right button, the take-back of the last step, the
// pending curve drawn in blue while the marks of the segment being placed come and go without a
// trace, and the new path recorded once and undone to the page's exact stored bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/geometry/shape_makers.h"
#include "platform/framework/window_seams.h"
#include "tests/view/path_tool_input.h"

namespace vtest {
namespace {

// How many pixels of the rectangle have the colour.
int CountColour(CDrawView* view, const CRect& rc, COLORREF colour) {
  int n = 0;
  for (int y = rc.top; y < rc.bottom; ++y)
    for (int x = rc.left; x < rc.right; ++x) n += PixelAt(view, CPoint(x, y)) == colour;
  return n;
}

// How many pixels of the rectangle are clearly blue (the thin pending curve is drawn smoothly, so
// its pixels are blue mixed with what lies below).
int CountBlue(CDrawView* view, const CRect& rc) {
  int n = 0;
  for (int y = rc.top; y < rc.bottom; ++y)
    for (int x = rc.left; x < rc.right; ++x) {
      const COLORREF c = PixelAt(view, CPoint(x, y));
      n += GetBValue(c) > std::max(GetRValue(c), GetGValue(c)) + 24;
    }
  return n;
}

class CurveTool : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    view->m_bSnapToGrid = FALSE;
    view->m_bSnapToGuides = FALSE;
    program->Command(32871);
    ASSERT_EQ(view->m_toolMode, kToolCurve);
    a = ToDevice(view, CPoint(30000, 50000));
    b = a + CPoint(200, 0);
    c1 = a + CPoint(40, -80);
    c2 = a + CPoint(160, -90);
  }
  CPoint DocAt(CPoint device) { return DeviceToDoc(view, device); }
  void Click(CPoint device, UINT modifiers = 0) { ClickAt(view, device, modifiers); }
  void RightClick(CPoint device) { RightClickAt(view, device); }
  CToolCurve& Tool() { return view->m_curveTool; }
  CPoint a, b, c1, c2;
};

TEST_F(CurveTool, EndPointThenBothControlPointsMakeACubicAndTheRightButtonEndsItOpen) {
  program->main->m_currentLineWidth = 300;
  const std::vector<COLORREF> before = CleanPaint(view);
  const std::string bytesBefore = PageBytes(doc);
  Click(a);
  EXPECT_EQ(CWnd::GetCapture(), view);
  EXPECT_EQ(Tool().GetState(), CToolCurve::kSegmentEnd);
  Click(b);
  EXPECT_EQ(Tool().GetState(), CToolCurve::kControlPoints);
  // Until the first move the control points lie on the straight line, at its thirds.
  POINT thirds[4];
  LineToBezier(thirds, DocAt(a).x, DocAt(a).y, DocAt(b).x, DocAt(b).y);
  ExpectPathNodes(Tool().GetCurve(),
                  {{0x41, DocAt(a)}, {2, CPoint(thirds[1])}, {3, CPoint(thirds[2])}, {4, DocAt(b)}});
  Click(c1);
  EXPECT_EQ(Tool().GetState(), CToolCurve::kSecondControl);
  Click(c2);
  EXPECT_EQ(Tool().GetState(), CToolCurve::kSegmentEnd);
  ExpectPathNodes(Tool().GetCurve(), {{0x41, DocAt(a)}, {2, DocAt(c1)}, {3, DocAt(c2)}, {4, DocAt(b)}});
  vel::SimulateMouseMove(view, b + CPoint(50, 60));
  RightClick(b + CPoint(50, 60));

  EXPECT_EQ(Tool().GetCurve(), nullptr);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  CObjPoly* path = OnlySelectedPath(view);
  ExpectPathNodes(path, {{0x41, DocAt(a)}, {2, DocAt(c1)}, {3, DocAt(c2)}, {0x24, DocAt(b)}});
  EXPECT_FALSE(path->m_bClosed);
  EXPECT_EQ(path->m_lineWidth, 300);
  EXPECT_EQ(path->m_logpen.lopnColor, program->main->GetCurrentLineColor());
  EXPECT_EQ(view->GetUndoCount(), 1);
  Paint(view);
  const std::vector<COLORREF> drawn = Snapshot(view);
  EXPECT_EQ(drawn, CleanPaint(view));  // no rubber line, control line or mark left
  ExpectCreationUndoneAndRedone(view, bytesBefore, before);
}

TEST_F(CurveTool, ShiftPlacesStraightSegmentsAndClosingOnTheFirstNodeFinishes) {
  Click(a);
  Click(b, vel::kShift);
  ExpectPathNodes(Tool().GetCurve(), {{0x41, DocAt(a)}, {1, DocAt(b)}});
  EXPECT_EQ(Tool().GetState(), CToolCurve::kSegmentEnd);
  const CPoint c = b + CPoint(0, 150);
  Click(c, vel::kShift);
  Click(a + CPoint(4, -3), vel::kShift);  // within 5 pixels of the first node
  EXPECT_EQ(Tool().GetCurve(), nullptr);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  CObjPoly* path = OnlySelectedPath(view);
  ExpectPathNodes(path, {{0x41, DocAt(a)}, {1, DocAt(b)}, {1, DocAt(c)}, {0xA1, DocAt(a)}});
  EXPECT_TRUE(path->m_bClosed);
  EXPECT_EQ(view->GetUndoCount(), 1);
  Paint(view);
  EXPECT_EQ(Snapshot(view), CleanPaint(view));
}

TEST_F(CurveTool, ACubicEndingNearTheFirstNodeClosesOnceItsControlPointsArePlaced) {
  Click(a);
  Click(b, vel::kShift);
  Click(a + CPoint(2, 3));  // the closing segment's end
  EXPECT_EQ(Tool().GetState(), CToolCurve::kControlPoints);
  // The right button does nothing while a segment is half placed.
  RightClick(b + CPoint(0, 100));
  ASSERT_NE(Tool().GetCurve(), nullptr);
  EXPECT_EQ(CWnd::GetCapture(), view);
  Click(b + CPoint(0, 100));
  RightClick(b + CPoint(0, 120));
  ASSERT_NE(Tool().GetCurve(), nullptr);
  Click(a + CPoint(0, 100));
  EXPECT_EQ(Tool().GetCurve(), nullptr);
  ExpectPathNodes(OnlySelectedPath(view), {{0x41, DocAt(a)},
                                           {1, DocAt(b)},
                                           {2, DocAt(b + CPoint(0, 100))},
                                           {3, DocAt(a + CPoint(0, 100))},
                                           {0xA4, DocAt(a)}});
  EXPECT_TRUE(OnlySelectedPath(view)->m_bClosed);
}

TEST_F(CurveTool, TakingBackStepsReturnsToTheStateBeforeThem) {
  Click(a);
  Click(b);
  // Right after the end is placed, the whole segment goes.
  EXPECT_EQ(Tool().TakeBackPoint(view), 1);
  EXPECT_EQ(Tool().GetState(), CToolCurve::kSegmentEnd);
  ExpectPathNodes(Tool().GetCurve(), {{0x41, DocAt(a)}});
  // While the second control point follows the pointer, both follow it again.
  Click(b);
  Click(c1);
  vel::SimulateMouseMove(view, c2);
  EXPECT_EQ(Tool().TakeBackPoint(view), 1);
  EXPECT_EQ(Tool().GetState(), CToolCurve::kControlPoints);
  ExpectPathNodes(Tool().GetCurve(), {{0x41, DocAt(a)}, {2, DocAt(c1)}, {3, DocAt(c1)}, {4, DocAt(b)}});
  vel::SimulateMouseMove(view, c2);
  ExpectPathNodes(Tool().GetCurve(), {{0x41, DocAt(a)}, {2, DocAt(c2)}, {3, DocAt(c2)}, {4, DocAt(b)}});
  Click(c1);
  Click(c2);
  // A placed cubic opens again at its second control point; a straight segment goes.
  EXPECT_EQ(Tool().TakeBackPoint(view), 1);
  EXPECT_EQ(Tool().GetState(), CToolCurve::kSecondControl);
  Click(c2);
  const CPoint d = b + CPoint(0, 120);
  Click(d, vel::kShift);
  EXPECT_EQ(Tool().TakeBackPoint(view), 1);
  ExpectPathNodes(Tool().GetCurve(), {{0x41, DocAt(a)}, {2, DocAt(c1)}, {3, DocAt(c2)}, {4, DocAt(b)}});
  // Taking back everything drops the curve and gives the mouse back.
  EXPECT_EQ(Tool().TakeBackPoint(view), 1);  // reopens the cubic
  EXPECT_EQ(Tool().TakeBackPoint(view), 1);  // back to both control points
  EXPECT_EQ(Tool().TakeBackPoint(view), 1);  // the segment goes
  EXPECT_EQ(Tool().TakeBackPoint(view), 0);
  EXPECT_EQ(Tool().GetCurve(), nullptr);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  EXPECT_EQ(Tool().TakeBackPoint(view), 0);
  EXPECT_TRUE(doc->GetCurrentPage()->m_objects.empty());
  EXPECT_EQ(view->GetUndoCount(), 0);
}

TEST_F(CurveTool, ATakenBackClosingSegmentNoLongerEndsTheCurve) {
  Click(a);
  Click(b, vel::kShift);
  Click(a + CPoint(1, 1));  // would close
  EXPECT_EQ(Tool().TakeBackPoint(view), 1);
  const CPoint c = b + CPoint(0, 150);
  Click(c);
  Click(c1);
  Click(c2);
  ASSERT_NE(Tool().GetCurve(), nullptr);  // still drawing: this segment does not close
  EXPECT_EQ(CWnd::GetCapture(), view);
  EXPECT_EQ(Tool().GetCurve()->m_nodes.back().flags, 4u);
}

TEST_F(CurveTool, PlacedSegmentsShowInBlueAndTheMarksComeAndGoWithoutATrace) {
  const std::vector<COLORREF> before = CleanPaint(view);
  Click(a);
  Click(b);
  Click(c1);
  Click(c2);
  Paint(view);
  CRect around(a.x - 5, c2.y - 5, b.x + 5, a.y + 5);
  EXPECT_GT(CountBlue(view, around), 50);  // the pending curve
  // The next segment's marks while it is placed: black segment, pink control lines.
  const CPoint e = b + CPoint(0, 200);
  Click(e);
  vel::SimulateMouseMove(view, e + CPoint(120, -40));
  CRect second(b.x - 5, b.y - 5, e.x + 130, e.y + 5);
  EXPECT_GT(CountColour(view, second, RGB(255, 192, 255)), 50);
  // A repaint keeps both, and the first segment stays blue.
  Repaint(view);
  EXPECT_GT(CountColour(view, second, RGB(255, 192, 255)), 50);
  EXPECT_GT(CountBlue(view, around), 50);
  // Escape: the curve goes, and so does everything it showed.
  vel::SimulateKeyDown(view, VK_ESCAPE);
  EXPECT_EQ(Tool().GetCurve(), nullptr);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  Paint(view);
  EXPECT_EQ(Snapshot(view), before);
  EXPECT_EQ(view->GetUndoCount(), 0);
}

TEST_F(CurveTool, AnotherToolFinishesTheCurveAsItStands) {
  Click(a);
  Click(b);
  Click(c1);
  vel::SimulateMouseMove(view, c2);
  program->Command(32875);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  EXPECT_EQ(Tool().GetCurve(), nullptr);
  ExpectPathNodes(OnlySelectedPath(view),
                  {{0x41, DocAt(a)}, {2, DocAt(c1)}, {3, DocAt(c2)}, {0x24, DocAt(b)}});
  EXPECT_EQ(view->GetUndoCount(), 1);
  Paint(view);
  EXPECT_EQ(Snapshot(view), CleanPaint(view));
}

}  // namespace
}  // namespace vtest
