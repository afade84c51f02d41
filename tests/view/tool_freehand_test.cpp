// Freehand strokes becoming paths: the nodes a short stroke gives, closing, the main frame's pen
// and fill, the stroke as the freehand tool collects it from the mouse (closing at once when it
// comes back to its start), a cancelled stroke, and a stroke recorded from a real pointer fitted
// within the tolerance of its points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

#include "model/freehand_path.h"
#include "platform/framework/cursor.h"
#include "platform/framework/window_seams.h"
#include "tests/common/test_env.h"
#include "tests/model/trace_test_util.h"
#include "tests/view/view_fixture.h"

namespace vtest {
namespace {

using vel::test::DPt;

// The path's curve in document units: every cubic sampled finely, lines as they are.
vel::test::Polyline SampleCurve(const CObjPoly& path) { return vel::test::Flatten({path.m_nodes}).front(); }

double DistToSegment(DPt p, DPt a, DPt b) {
  const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  const double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The largest distance of the stroke's points (logical client pixels, converted as the path's
// nodes were) from the path's curve, in document units: each point's distance to the nearest
// piece of the finely sampled curve.
double MaxDeviation(CDrawView* view, const std::vector<POINT>& stroke, const CObjPoly& path) {
  const vel::test::Polyline poly = SampleCurve(path);
  if (poly.size() < 2) return std::numeric_limits<double>::infinity();
  double worst = 0;
  for (POINT p : stroke) {
    view->ClientToDoc(p);
    double best = std::numeric_limits<double>::infinity();
    for (size_t k = 0; k + 1 < poly.size(); ++k)
      best = std::min(best, DistToSegment({double(p.x), double(p.y)}, poly[k], poly[k + 1]));
    worst = std::max(worst, best);
  }
  return worst;
}

// The other way round: the largest distance of the path's curve, sampled finely, from the stroke
// drawn as a line through its points, in document units.
double CurveDeviation(CDrawView* view, std::vector<POINT> stroke, const CObjPoly& path) {
  for (POINT& p : stroke) view->ClientToDoc(p);
  double worst = 0;
  for (const DPt q : SampleCurve(path)) {
    double best = std::numeric_limits<double>::infinity();
    for (size_t k = 0; k + 1 < stroke.size(); ++k)
      best = std::min(best, DistToSegment(q, {double(stroke[k].x), double(stroke[k].y)},
                                          {double(stroke[k + 1].x), double(stroke[k + 1].y)}));
    worst = std::max(worst, best);
  }
  return worst;
}

// The stroke recorded from a real pointer under Xvfb (see the file's comment lines).
std::vector<POINT> RecordedStroke() {
  std::ifstream in(vel::test::DataFile("freehand/stroke1.txt"));
  std::vector<POINT> pts;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ss(line);
    POINT p{};
    ss >> p.x >> p.y;
    pts.push_back(p);
  }
  return pts;
}

// Whether the stroke's blue line (smoothed on the screen) covers a pixel next to the point.
bool BlueNear(CDrawView* view, POINT p) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const COLORREF c = PixelAt(view, {p.x + dx, p.y + dy});
      if (GetBValue(c) > 200 && GetRValue(c) < 128 && GetGValue(c) < 128) return true;
    }
  return false;
}

class ToolFreehand : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    view->OnToolFreehand();
  }
  CObjPoly* Selected() {
    return view->m_selection.size() == 1 ? dynamic_cast<CObjPoly*>(view->m_selection.front()) : nullptr;
  }
  size_t Objects() { return doc->GetCurrentPage()->m_objects.size(); }
  PolyNode DocNode(DWORD flags, POINT p) {
    view->ClientToDoc(p);
    return {flags, p.x, p.y};
  }
  // A stroke as the mouse gives it, in device pixels: down at the first point, a move to each
  // point, up at the last unless told otherwise.
  void Drag(const std::vector<POINT>& pts, bool release = true) {
    vel::SimulateMouseDown(view, vel::MouseButton::Left, pts.front());
    for (size_t i = 1; i < pts.size(); ++i) vel::SimulateMouseMove(view, pts[i], MK_LBUTTON);
    if (release) vel::SimulateMouseUp(view, vel::MouseButton::Left, pts.back());
  }
  // A stroke of n points along the top and round back towards its start.
  static std::vector<POINT> Round(int n, POINT end) {
    std::vector<POINT> pts;
    for (int i = 0; i < n - 1; ++i)
      pts.push_back({200 + static_cast<LONG>(60 * std::sin(i * 6.0 / n)),
                     200 - static_cast<LONG>(60 * (1 - std::cos(i * 6.0 / n)))});
    pts.push_back(end);
    return pts;
  }
};

TEST_F(ToolFreehand, ShortStrokesAreStraightAndOnlyLongerOnesGetAnEnd) {
  const POINT p0{100, 100}, p1{140, 120}, p2{180, 100};
  struct Case {
    std::vector<POINT> stroke;
    std::vector<DWORD> flags;
  } cases[] = {{{p0}, {0x41}}, {{p0, p1}, {0x41, 1}}, {{p0, p1, p2}, {0x41, 1, 1}}};
  for (const Case& c : cases) {
    const int undo = view->GetUndoCount();
    CreateFreehandPath(c.stroke.data(), static_cast<int>(c.stroke.size()), view);
    CObjPoly* path = Selected();
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(path->m_nodes.size(), c.flags.size());
    EXPECT_EQ(path->m_counts, std::vector<int>{static_cast<int>(c.flags.size())});
    for (size_t i = 0; i < c.flags.size(); ++i) {
      const PolyNode want = DocNode(c.flags[i], c.stroke[i]);
      EXPECT_EQ(path->m_nodes[i].flags, want.flags) << i;
      EXPECT_EQ(CPoint(path->m_nodes[i].x, path->m_nodes[i].y), CPoint(want.x, want.y)) << i;
    }
    EXPECT_EQ(view->GetUndoCount(), undo + 1);  // recorded as a new object
  }
  // Nothing to fit, nothing made.
  const size_t before = Objects();
  CreateFreehandPath(nullptr, 0, view);
  EXPECT_EQ(Objects(), before);
}

TEST_F(ToolFreehand, AStrokeBackOnItsStartEndsInAClosingCubic) {
  std::vector<POINT> stroke = Round(40, {203, 201});
  stroke.back() = stroke.front();
  CreateFreehandPath(stroke.data(), static_cast<int>(stroke.size()), view);
  CObjPoly* path = Selected();
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->m_nodes.front().flags, 0x41u);
  EXPECT_EQ(path->m_nodes.back().flags, 0xA4u);
  EXPECT_TRUE(path->m_bClosed);
  for (size_t i = 1; i + 1 < path->m_nodes.size(); ++i)
    EXPECT_EQ(path->m_nodes[i].flags, 2 + (i - 1) % 3) << i;
}

TEST_F(ToolFreehand, TheNewPathTakesTheMainFramesPenAndFill) {
  CMainFrame* main = program->main;
  main->SetCurrentColors(RGB(10, 20, 30), RGB(200, 0, 0), 1);
  main->m_currentLineWidth = 750;
  main->m_currentPenStyle = PS_DASH;
  const std::vector<POINT> stroke = Round(30, {260, 150});
  CreateFreehandPath(stroke.data(), static_cast<int>(stroke.size()), view);
  CObjPoly* path = Selected();
  ASSERT_NE(path, nullptr);
  EXPECT_TRUE(path->m_bBrush);
  EXPECT_EQ(path->m_logbrush.lbColor, RGB(10, 20, 30));
  EXPECT_TRUE(path->m_bPen);
  EXPECT_EQ(path->m_logpen.lopnColor, RGB(200, 0, 0));
  EXPECT_EQ(path->m_lineWidth, 750);
  EXPECT_EQ(path->m_logpen.lopnStyle, static_cast<UINT>(PS_DASH));
  EXPECT_FALSE(path->m_bClosed);
  // With no fill set the path is not filled.
  main->SetCurrentColors(RGB(10, 20, 30), 0, 0);
  CreateFreehandPath(stroke.data(), static_cast<int>(stroke.size()), view);
  ASSERT_NE(Selected(), nullptr);
  EXPECT_FALSE(Selected()->m_bBrush);
}

TEST_F(ToolFreehand, TheMouseDrawsTheStrokeAndTheReleaseMakesThePath) {
  EXPECT_EQ(view->GetCurrentTool(), &view->m_freehandTool);
  const std::vector<POINT> stroke = Round(30, {300, 260});
  const size_t before = Objects();
  Drag(stroke, false);
  EXPECT_EQ(CWnd::GetCapture(), view);
  EXPECT_EQ(GetCursorId(GetCursor()), 299u);
  // The stroke shows in blue as it grows: the segment into the last point is on the screen.
  const POINT a = stroke[stroke.size() - 2], b = stroke.back();
  EXPECT_TRUE(BlueNear(view, {(a.x + b.x) / 2, (a.y + b.y) / 2}));
  EXPECT_EQ(Objects(), before);
  vel::SimulateMouseUp(view, vel::MouseButton::Left, {320, 280});  // the release point is not added
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  ASSERT_EQ(Objects(), before + 1);
  CObjPoly* path = Selected();
  ASSERT_NE(path, nullptr);
  CPoint last = view->ClientToLogical(stroke.back());
  view->ClientToDoc(last);
  EXPECT_EQ(CPoint(path->m_nodes.back().x, path->m_nodes.back().y), last);
  EXPECT_FALSE(path->m_bClosed);
  // Undo takes it away, Redo brings it back as it was.
  const std::string made = PageBytes(doc);
  ASSERT_TRUE(view->Undo());
  EXPECT_TRUE(path->m_bHidden);
  ASSERT_TRUE(view->Redo());
  EXPECT_EQ(PageBytes(doc), made);
}

TEST_F(ToolFreehand, AStrokeOf17PointsOrMoreClosesWhenItComesBackNearItsStart) {
  // 20 points, the last 7 pixels from the start: the path is made at that move, closed.
  std::vector<POINT> stroke = Round(20, {207, 193});
  const size_t before = Objects();
  Drag(stroke, false);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  ASSERT_EQ(Objects(), before + 1);
  CObjPoly* path = Selected();
  ASSERT_NE(path, nullptr);
  EXPECT_TRUE(path->m_bClosed);
  EXPECT_EQ(path->m_nodes.back().flags & NODE_CLOSED, NODE_CLOSED);
  // The following moves and the release do nothing.
  vel::SimulateMouseMove(view, {260, 260}, MK_LBUTTON);
  vel::SimulateMouseUp(view, vel::MouseButton::Left, {260, 260});
  EXPECT_EQ(Objects(), before + 1);
  // 10 points back near the start: too short to close, handed over open at the release.
  stroke = Round(10, {203, 202});
  Drag(stroke);
  ASSERT_EQ(Objects(), before + 2);
  ASSERT_NE(Selected(), nullptr);
  EXPECT_FALSE(Selected()->m_bClosed);
  // 20 points whose release lands near the start: the release closes it.
  stroke = Round(20, {250, 250});
  Drag(stroke, false);
  vel::SimulateMouseUp(view, vel::MouseButton::Left, {203, 204});
  ASSERT_EQ(Objects(), before + 3);
  ASSERT_NE(Selected(), nullptr);
  EXPECT_TRUE(Selected()->m_bClosed);
}

TEST_F(ToolFreehand, AStrokeCutOffByEscapeLeavesNoPathAndNoLine) {
  const std::vector<POINT> stroke = Round(15, {300, 240});
  const POINT a = stroke[stroke.size() - 2], b = stroke.back(), mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
  Repaint(view);
  const COLORREF before = PixelAt(view, mid);
  const size_t objects = Objects();
  Drag(stroke, false);
  EXPECT_TRUE(BlueNear(view, mid));
  vel::SimulateKeyDown(view, VK_ESCAPE);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  EXPECT_TRUE(view->m_freehandTool.m_points.empty());
  Paint(view);
  EXPECT_EQ(PixelAt(view, mid), before);
  EXPECT_FALSE(BlueNear(view, mid));
  vel::SimulateMouseUp(view, vel::MouseButton::Left, stroke.back());
  EXPECT_EQ(Objects(), objects);
}

// The fit follows the stroke within 2 client pixels at its points; the control points are whole
// pixels (truncated), which moves the curve by less than one more pixel. So every point of the
// stroke lies within 3 client pixels of the path, in document units at the zoom it was drawn at.
TEST_F(ToolFreehand, ARecordedPointerStrokeIsFittedWithinTheToleranceOfItsPoints) {
  const std::vector<POINT> trace = RecordedStroke();
  ASSERT_GT(trace.size(), 200u);
  // Replayed through the view's mouse routing, placed in this window.
  std::vector<POINT> device;
  for (const POINT& p : trace) device.push_back({p.x - trace[0].x + 150, p.y - trace[0].y + 250});
  Drag(device);
  CObjPoly* path = Selected();
  ASSERT_NE(path, nullptr);
  std::vector<POINT> logical;
  for (const POINT& p : device) logical.push_back(view->ClientToLogical(p));
  const LONG pixel = view->ClientToDocLength(1000) / 1000;
  EXPECT_LE(MaxDeviation(view, logical, *path), 3.0 * pixel);
  // The nodes stay on the trace: each segment begins and ends on one of its points, and the curve
  // between them keeps within the same distance of the line the pointer drew.
  std::vector<CPoint> onTrace;
  for (POINT p : logical) {
    view->ClientToDoc(p);
    onTrace.push_back(p);
  }
  for (size_t i = 0; i < path->m_nodes.size(); i += 3)
    EXPECT_NE(std::find(onTrace.begin(), onTrace.end(), CPoint(path->m_nodes[i].x, path->m_nodes[i].y)),
              onTrace.end())
        << i;
  EXPECT_LE(CurveDeviation(view, logical, *path), 3.0 * pixel);
  // A fit, not a copy: far fewer nodes than points.
  EXPECT_LT(path->m_nodes.size(), trace.size() / 3);
  EXPECT_EQ(path->m_nodes.back().flags & NODE_LAST, NODE_LAST);

  // The tolerance is in client pixels: zoomed in twice, the same stroke is followed more closely
  // on the page.
  const double atOne = MaxDeviation(view, logical, *path);
  view->ZoomIn(CPoint(105000, 148500));
  view->ZoomIn(CPoint(105000, 148500));
  Paint(view);
  Drag(device);
  CObjPoly* closer = Selected();
  ASSERT_NE(closer, nullptr);
  ASSERT_NE(closer, path);
  logical.clear();
  for (const POINT& p : device) logical.push_back(view->ClientToLogical(p));
  const LONG zoomedPixel = view->ClientToDocLength(1000) / 1000;
  EXPECT_LT(zoomedPixel, pixel);
  const double atTwo = MaxDeviation(view, logical, *closer);
  EXPECT_LE(atTwo, 3.0 * zoomedPixel);
  EXPECT_LT(atTwo, atOne);
}

TEST_F(ToolFreehand, ALongStrokeIsFittedWhole) {
  // More points than one fit takes: the stroke is fitted in pieces that join on shared points.
  std::vector<POINT> stroke;
  for (int i = 0; stroke.size() < 9000; ++i) {
    const POINT p{100 + static_cast<LONG>(std::lround(i * 0.07)),
                  300 + static_cast<LONG>(std::lround(150 * std::sin(i * 0.006)))};
    if (stroke.empty() || p.x != stroke.back().x || p.y != stroke.back().y)
      stroke.push_back(p);  // as the tool keeps it
  }
  CreateFreehandPath(stroke.data(), static_cast<int>(stroke.size()), view);
  CObjPoly* path = Selected();
  ASSERT_NE(path, nullptr);
  const LONG pixel = view->ClientToDocLength(1000) / 1000;
  // Every seventh point, and every point where the pieces of the fit meet.
  std::vector<POINT> probe;
  for (size_t i = 0; i < stroke.size(); ++i)
    if (i % 7 == 0 || (i % 4095 < 20 || i % 4095 > 4075)) probe.push_back(stroke[i]);
  EXPECT_LE(MaxDeviation(view, probe, *path), 3.0 * pixel);
  POINT end = stroke.back();
  view->ClientToDoc(end);
  EXPECT_EQ(CPoint(path->m_nodes.back().x, path->m_nodes.back().y), CPoint(end));
}

}  // namespace
}  // namespace vtest
