// The zoom tool (in by a click, to a dragged rectangle, out by a right click, nothing outside the
// page), the hand scrolling the view with the page following the pointer, and the colour pick
// taking the colour under the pointer as the current colours and giving it to the selection.
#include <gtest/gtest.h>

#include <cstdlib>

#include "model/gradation.h"
#include "platform/framework/cmd_ui.h"
#include "platform/framework/cursor.h"
#include "platform/framework/window_seams.h"
#include "tests/model/picture_test_util.h"
#include "tests/view/view_fixture.h"

namespace vtest {
namespace {

constexpr double kIn = 1.414;
constexpr double kOut = 0.7072135785007072;

class ToolZoomHand : public ViewTest {
 protected:
  double Zoom() { return view->m_screenMapper.m_zoom; }
  CPoint Centre() { return CPoint(doc->m_workSize.cx / 2, doc->m_workSize.cy / 2); }
  CPoint ClientCentre() {
    CRect client;
    view->GetClientRect(&client);
    return client.CenterPoint();
  }
  void Click(CPoint p, vel::MouseButton button = vel::MouseButton::Left) {
    vel::SimulateMouseDown(view, button, p);
    vel::SimulateMouseUp(view, button, p);
    Paint(view);
  }
  void Drag(CPoint from, CPoint to) {
    vel::SimulateMouseDown(view, vel::MouseButton::Left, from);
    vel::SimulateMouseMove(view, to, MK_LBUTTON);
    vel::SimulateMouseUp(view, vel::MouseButton::Left, to);
    Paint(view);
  }
  CObjPoly* Rect(int l, int t, int r, int b, COLORREF fill) {
    return static_cast<CObjPoly*>(AddObject(doc, MakeRect(l, t, r, b, fill)));
  }
  // The radio mark of a command's item (-1 when no handler sets one).
  int RadioOf(UINT nID) {
    CCmdUI ui;
    ui.m_nID = nID;
    program->main->RunCmdUIUpdate(ui, TRUE);
    return ui.m_radio ? (*ui.m_radio ? 1 : 0) : -1;
  }
  // The device point over the middle of a document rectangle.
  CPoint Over(const CObjPoly* p) { return ToDevice(view, p->m_position.CenterPoint()); }
};

TEST_F(ToolZoomHand, AClickZoomsInAboutItAndARightClickZoomsOut) {
  program->Command(32005);
  ASSERT_EQ(view->m_toolMode, kToolZoom);
  EXPECT_EQ(view->GetCurrentTool(), &view->m_zoomTool);
  // Room to scroll first, so that the clicked point can come to the middle.
  view->ZoomIn(Centre());
  view->ZoomIn(Centre());
  Paint(view);
  const CPoint at = ClientCentre() + CSize(-60, 40);
  const CPoint target = DeviceToDoc(view, at);
  double zoom = Zoom();
  Click(at);
  EXPECT_DOUBLE_EQ(Zoom(), zoom * kIn);
  const CPoint now = ToDevice(view, target);
  EXPECT_LE(std::abs(now.x - ClientCentre().x), 2);
  EXPECT_LE(std::abs(now.y - ClientCentre().y), 2);
  // Moved by less than 10 pixels each way: still a click.
  zoom = Zoom();
  vel::SimulateMouseDown(view, vel::MouseButton::Left, ClientCentre());
  vel::SimulateMouseMove(view, ClientCentre() + CSize(9, 9), MK_LBUTTON);
  vel::SimulateMouseUp(view, vel::MouseButton::Left, ClientCentre() + CSize(9, 9));
  EXPECT_DOUBLE_EQ(Zoom(), zoom * kIn);
  zoom = Zoom();
  Click(ClientCentre(), vel::MouseButton::Right);
  EXPECT_DOUBLE_EQ(Zoom(), zoom * kOut);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(ToolZoomHand, ADragZoomsToItsRectangleShowingABandMeanwhile) {
  program->Command(32005);
  view->ZoomToFit(32886);
  Paint(view);
  const CPoint from = ClientCentre() + CSize(-100, -60), to = ClientCentre() + CSize(60, 40);
  CRect docRect(DeviceToDoc(view, from), DeviceToDoc(view, to));
  vel::SimulateMouseDown(view, vel::MouseButton::Left, from);
  vel::SimulateMouseMove(view, to, MK_LBUTTON);
  EXPECT_TRUE(view->HasFeedback());
  EXPECT_EQ(GetCursorId(GetCursor()), 271u);
  vel::SimulateMouseUp(view, vel::MouseButton::Left, to);
  EXPECT_FALSE(view->HasFeedback());
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  const double zoom = Zoom();
  const CPoint scroll = view->GetScrollPosition();
  EXPECT_GT(zoom, 1.5 * kIn);
  // The zoom to that rectangle, from where the drag began.
  view->ZoomToFit(32886);
  view->ZoomToRect(docRect);
  EXPECT_DOUBLE_EQ(Zoom(), zoom);
  EXPECT_EQ(view->GetScrollPosition(), scroll);
}

TEST_F(ToolZoomHand, OutsideThePageTheZoomToolShowsItsOtherCursorAndDoesNothing) {
  program->Command(32005);
  for (int i = 0; i < 4; ++i) view->ZoomOut(Centre());
  Paint(view);
  const CPoint outside(3, 3);
  ASSERT_FALSE(view->IsPointInPage(view->ClientToLogical(outside)));
  vel::SimulateMouseMove(view, outside);
  EXPECT_EQ(GetCursorId(GetCursor()), 9627u);
  vel::SimulateMouseMove(view, ClientCentre());
  EXPECT_EQ(GetCursorId(GetCursor()), 271u);
  const double zoom = Zoom();
  Click(outside);
  EXPECT_DOUBLE_EQ(Zoom(), zoom);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  // A drag from the page released outside it does nothing either.
  Drag(ClientCentre(), outside);
  EXPECT_DOUBLE_EQ(Zoom(), zoom);
  EXPECT_FALSE(view->HasFeedback());
}

TEST_F(ToolZoomHand, TheHandScrollsWithThePageFollowingThePointer) {
  program->Command(33341);
  ASSERT_EQ(view->m_toolMode, kToolHand);
  EXPECT_EQ(view->m_handTool.m_nSubCommand, CToolHand::kHand);
  EXPECT_EQ(RadioOf(33339), 1);
  EXPECT_EQ(RadioOf(33340), 0);
  for (int i = 0; i < 3; ++i) view->ZoomIn(Centre());
  Paint(view);
  // Right and down by (40, 30) from (10, 10): the position stops at (0, 0).
  view->ScrollToPosition(CPoint(10, 10));
  ASSERT_EQ(view->GetScrollPosition(), CPoint(10, 10));
  vel::SimulateMouseDown(view, vel::MouseButton::Left, CPoint(200, 200));
  EXPECT_EQ(CWnd::GetCapture(), view);
  vel::SimulateMouseMove(view, CPoint(240, 230), MK_LBUTTON);
  EXPECT_EQ(GetCursorId(GetCursor()), 493u);
  EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 0));
  vel::SimulateMouseUp(view, vel::MouseButton::Left, CPoint(240, 230));
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  // Left and up by (50, 20) in two moves from (100, 100): the pressed spot stays under the pointer.
  view->ScrollToPosition(CPoint(100, 100));
  Paint(view);
  const CPoint spot = DeviceToDoc(view, CPoint(300, 300));
  vel::SimulateMouseDown(view, vel::MouseButton::Left, CPoint(300, 300));
  vel::SimulateMouseMove(view, CPoint(280, 290), MK_LBUTTON);
  vel::SimulateMouseMove(view, CPoint(250, 280), MK_LBUTTON);
  const CPoint pos = view->GetScrollPosition();
  EXPECT_LE(std::abs(pos.x - 150), 1);
  EXPECT_LE(std::abs(pos.y - 120), 1);
  const CPoint under = ToDevice(view, spot);
  EXPECT_LE(std::abs(under.x - 250), 2);
  EXPECT_LE(std::abs(under.y - 280), 2);
  // The rulers follow.
  EXPECT_EQ(view->GetChildFrame()->m_wndRulerTop.m_nScrollOffset, pos.x);
  EXPECT_EQ(view->GetChildFrame()->m_wndRulerLeft.m_nScrollOffset, pos.y);
  vel::SimulateMouseUp(view, vel::MouseButton::Left, CPoint(250, 280));
  // Chosen again, the other tools give way to the select tool.
  program->Command(33341);
  EXPECT_EQ(view->m_toolMode, kToolSelect);
}

TEST_F(ToolZoomHand, TheColourPickTakesAPlainFillAndGivesItToTheSelection) {
  CObjPoly* red = Rect(20000, 20000, 60000, 50000, RGB(255, 0, 0));
  CObjPoly* green = Rect(80000, 20000, 120000, 50000, RGB(0, 255, 0));
  CObjPoly* unfilled = Rect(20000, 80000, 60000, 110000, RGB(0, 0, 255));
  unfilled->m_bBrush = FALSE;
  program->Command(33341);
  program->Command(33340);
  EXPECT_EQ(RadioOf(33340), 1);
  Repaint(view);
  CMainFrame* main = program->main;
  main->SetCurrentColors(0xFFFFFF, 0, 0);  // no fill
  view->Select(green);
  // On the red rectangle: the current colours become red, and the selection takes it as its fill.
  Click(Over(red));
  EXPECT_EQ(main->GetCurrentFillColor(), RGB(255, 0, 0));
  EXPECT_EQ(main->GetCurrentLineColor(), RGB(255, 0, 0));
  EXPECT_FALSE(main->GetNoFill());
  EXPECT_EQ(green->m_logbrush.lbColor, RGB(255, 0, 0));
  EXPECT_EQ(CWnd::GetCapture(), nullptr);  // the pick takes no mouse
  vel::SimulateMouseMove(view, Over(red));
  EXPECT_EQ(GetCursorId(GetCursor()), 496u);
  // On the only selected object itself: the colours are taken, the object is not given them again.
  green->m_logbrush.lbColor = RGB(0, 128, 0);
  const int steps = view->GetUndoCount();
  Click(Over(green));
  EXPECT_EQ(main->GetCurrentFillColor(), RGB(0, 128, 0));
  EXPECT_EQ(view->GetUndoCount(), steps);
  // Nothing to take from an unfilled object, or from the paper.
  Click(Over(unfilled));
  EXPECT_EQ(main->GetCurrentFillColor(), RGB(0, 128, 0));
  Click(CPoint(3, 3));
  EXPECT_EQ(main->GetCurrentFillColor(), RGB(0, 128, 0));
  // With the button held the pick follows the pointer onto other colours.
  view->Select(unfilled);
  vel::SimulateMouseDown(view, vel::MouseButton::Left, Over(green));
  vel::SimulateMouseMove(view, Over(red), MK_LBUTTON);
  EXPECT_EQ(main->GetCurrentFillColor(), RGB(255, 0, 0));
  EXPECT_EQ(unfilled->m_logbrush.lbColor, RGB(255, 0, 0));
  EXPECT_TRUE(unfilled->m_bBrush);
  vel::SimulateMouseUp(view, vel::MouseButton::Left, Over(red));
  // Released, moves pick nothing.
  vel::SimulateMouseMove(view, Over(green));
  EXPECT_EQ(main->GetCurrentFillColor(), RGB(255, 0, 0));
}

TEST_F(ToolZoomHand, TheColourPickReadsGradientsOnTheScreenAndPicturesInTheirPixels) {
  CObjPoly* shaded = Rect(20000, 20000, 100000, 60000, RGB(255, 255, 255));
  shaded->SetGradientFill(DefaultGradation());
  CObjPoly* picture = Rect(20000, 80000, 100000, 120000, RGB(255, 255, 255));
  picture->m_pPicture = std::make_unique<CImageData>();
  vel::test::GivePicture(picture->m_pPicture.get(), 8, 4, [](int x, int) { return vel::test::Halves(x, 8); });
  program->Command(33341);
  program->Command(33340);
  Repaint(view);
  CMainFrame* main = program->main;
  const CPoint onShade = ToDevice(view, CPoint(40000, 40000));
  ASSERT_NE(PixelAt(view, onShade), RGB(255, 255, 255));  // the gradient shows there
  Click(onShade);
  EXPECT_EQ(main->GetCurrentFillColor(), PixelAt(view, onShade));
  Click(ToDevice(view, CPoint(30000, 100000)));
  EXPECT_EQ(main->GetCurrentFillColor(), vel::test::kRed);
  Click(ToDevice(view, CPoint(90000, 100000)));
  EXPECT_EQ(main->GetCurrentFillColor(), vel::test::kBlue);
}

}  // namespace
}  // namespace vtest
