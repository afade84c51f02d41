/*
 * Builds a path click by click in m_pCurve, which is null while nothing is pending. A plain click
 * places the end of a cubic, the next its first control point and the third its second, with
 * m_nState telling which is due; a Shift click places a straight segment at once. Moves write the
 * control points into the path itself, and the marks are drawn from there as feedback. A closing
 * segment, the right button or EndPending hands the path to the document, while TakeBackPoint
 * undoes one click at a time.
 */
#include "view/tool_curve.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "model/geometry/bezier.h"
#include "model/geometry/shape_makers.h"
#include "model/obj_poly.h"
#include "platform/framework/cursor.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_const.h"
#include "platform/gdi/pen.h"
#include "shell/main_frame.h"
#include "view/draw_view.h"
#include "view/tool_polygon.h"

namespace {

constexpr int kCloseDistance = 5;                 // client pixels around the first node
constexpr COLORREF kControlLineColor = 0xFFC0FF;  // the control lines, pink
constexpr COLORREF kPendingColor = 0xFF0000;      // the pending curve, blue

CPoint ToClient(CDrawView* pView, LONG x, LONG y) {
  CPoint p(x, y);
  pView->DocToClient(p);
  return p;
}

// The limit holds for each axis by itself: an offset of (4, -4) is near, one of (5, 0) is not.
bool Near(const CPoint& a, const CPoint& b) {
  return std::abs(a.x - b.x) < kCloseDistance && std::abs(a.y - b.y) < kCloseDistance;
}

// The marks of the curve tool, drawn by NOT-XOR: drawing them twice leaves the screen as it was.
struct Marks {
  std::vector<CPoint> rubber;    // the line to the pointer
  std::vector<CPoint> segment;   // the flattened segment being placed
  std::vector<CPoint> controls;  // its control lines
  std::vector<CPoint> squares;   // placed control points
};

// PolylineTo goes on from the current position, so the first point is set by MoveTo and left out
// of the count. Mark lists that are empty draw nothing.
void DrawPolyline(CDC* pDC, const std::vector<CPoint>& points) {
  if (points.size() < 2) return;
  pDC->MoveTo(points.front());
  pDC->PolylineTo(points.data() + 1, static_cast<int>(points.size() - 1));
}

void DrawMarks(CDC* pDC, const Marks& m) {
  CPen black(PS_SOLID, 1, RGB(0, 0, 0));
  CPen pink(PS_SOLID, 1, kControlLineColor);
  CPen* pOldPen = pDC->SelectObject(&black);
  CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
  const int oldRop = pDC->SetROP2(R2_NOTXORPEN);
  DrawPolyline(pDC, m.rubber);
  DrawPolyline(pDC, m.segment);
  for (const CPoint& c : m.squares) {
    // A 5 x 5 pixel square outline, corners 2 pixels off the point.
    const POINT corners[5] = {
        {c.x - 2, c.y - 2}, {c.x + 2, c.y - 2}, {c.x + 2, c.y + 2}, {c.x - 2, c.y + 2}, {c.x - 2, c.y - 2}};
    pDC->Polyline(corners, 5);
  }
  pDC->SelectObject(&pink);
  DrawPolyline(pDC, m.controls);
  pDC->SetROP2(oldRop);
  if (pOldBrush) pDC->SelectObject(pOldBrush);
  pDC->SelectObject(pOldPen);
}

}  // namespace

CToolCurve::CToolCurve() = default;
CToolCurve::~CToolCurve() = default;

CPoint CToolCurve::NodeClient(CDrawView* pView, size_t index) const {
  const PolyNode& n = m_pCurve->m_nodes[index];
  return ToClient(pView, n.x, n.y);
}

// The last four nodes are the cubic's start, two control points and end. It is flattened in
// document units and only then converted to pixels; with fewer than four nodes the result is
// empty.
std::vector<CPoint> CToolCurve::SegmentPoints(CDrawView* pView) const {
  std::vector<CPoint> points;
  const std::vector<PolyNode>& nodes = m_pCurve->m_nodes;
  if (nodes.size() < 4) return points;
  POINT flat[48];
  const int n = FlattenBezierAuto(flat, &nodes[nodes.size() - 4]);
  points.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) points.push_back(ToClient(pView, flat[i].x, flat[i].y));
  return points;
}

void CToolCurve::DrawLastSegment(CDC* pDC, CDrawView* pView) {
  const std::vector<CPoint> points = SegmentPoints(pView);
  DrawPolyline(pDC, points);
}

// Needs a pending curve. Between segments only the line from the last node to the pointer is
// shown; while a cubic is being shaped, the cubic itself with its control lines.
void CToolCurve::ShowMarks(CDrawView* pView, const CPoint& pointer, bool bControlLines) {
  Marks marks;
  const size_t n = m_pCurve->m_nodes.size();
  if (m_nState == kSegmentEnd) {
    marks.rubber = {NodeClient(pView, n - 1), pointer};
  } else if (n >= 4) {
    marks.segment = SegmentPoints(pView);
    const CPoint p0 = NodeClient(pView, n - 4), c1 = NodeClient(pView, n - 3), c2 = NodeClient(pView, n - 2),
                 p3 = NodeClient(pView, n - 1);
    // In kControlPoints both control points lie on the same spot, so the second is left out of the
    // lines.
    if (bControlLines)
      marks.controls =
          m_nState == kControlPoints ? std::vector<CPoint>{p0, c1, p3} : std::vector<CPoint>{p0, c1, c2, p3};
    if (m_nState == kSecondControl) marks.squares = {c1};
  }
  pView->ShowFeedback(nullptr, [marks = std::move(marks)](CDC* pDC) { DrawMarks(pDC, marks); });
}

void CToolCurve::InvalidateLastSegment(CDrawView* pView) {
  const std::vector<PolyNode>& nodes = m_pCurve->m_nodes;
  const size_t n = nodes.size();
  // A cubic reaches back over four nodes, a straight segment over two. With 7 nodes ending in a
  // cubic the box starts at node 3, the cubic's start. A cubic stays within the hull of its four
  // points, so their box covers it.
  const size_t from = n >= 4 && NodeType(nodes[n - 1]) != NODE_LINE ? n - 4 : (n >= 2 ? n - 2 : 0);
  CRect rc(nodes[from].x, nodes[from].y, nodes[from].x, nodes[from].y);
  for (size_t i = from; i < n; ++i) {
    rc.left = std::min(rc.left, nodes[i].x);
    rc.top = std::min(rc.top, nodes[i].y);
    rc.right = std::max(rc.right, nodes[i].x);
    rc.bottom = std::max(rc.bottom, nodes[i].y);
  }
  pView->InvalDocRect(rc, 3);
}

// The cubic starts at the node already last in the path, so only three nodes are added: a path of
// 1 node grows to 4. m_counts[0] has to keep step with m_nodes.
void CToolCurve::AppendCubic(const POINT& c1, const POINT& c2, const PolyNode& end) {
  std::vector<PolyNode>& nodes = m_pCurve->m_nodes;
  nodes.push_back({NODE_BEZIER1, c1.x, c1.y});
  nodes.push_back({NODE_BEZIER2, c2.x, c2.y});
  nodes.push_back(end);
  m_pCurve->m_counts[0] += 3;
  m_pCurve->RecalcBounds();
}

void CToolCurve::OnLButtonDown(CDrawView* pView, UINT nFlags, CPoint& point) {
  s_nPressedFlags = nFlags;
  s_ptPressed = s_ptLast = point;
  CPoint d = point;
  pView->ClientToDoc(d);
  if (pView->SnapPoint(d)) s_ptLast = ToClient(pView, d.x, d.y);

  // The first click only sets the start node. The mouse is captured because the curve takes
  // several clicks and the moves between them.
  if (!m_pCurve) {
    pView->SetCapture();
    m_pView = pView;
    m_pCurve = std::make_unique<CObjPoly>(CRect(d, d));
    m_pCurve->m_counts.assign(1, 0);
    m_pCurve->AppendNode({NODE_FIRST | NODE_LINE, d.x, d.y});
    m_nState = kSegmentEnd;
    m_bClosing = FALSE;
    ShowMarks(pView, s_ptLast);
    return;
  }

  std::vector<PolyNode>& nodes = m_pCurve->m_nodes;
  // Copied, not referenced: appending nodes below can move the vector's storage.
  const PolyNode first = nodes.front();
  const size_t n = nodes.size();
  switch (m_nState) {
    case kSegmentEnd: {
      const PolyNode last = nodes.back();
      // A click on the last node places no segment.
      if (d.x == last.x && d.y == last.y) return;
      // Closeness is judged in pixels from the click as it came, before snapping, so the reach
      // around the first node is the same at every zoom.
      const bool nearFirst = Near(ToClient(pView, first.x, first.y), point);
      if (nFlags & MK_SHIFT) {
        // A straight segment; closing one needs a segment before it, or the path would be a single
        // node.
        if (nearFirst && n < 2) return;
        // Remembered until SegmentPlaced reads it; for a cubic that is two clicks later, after
        // both control points are set.
        m_bClosing = nearFirst;
        if (nearFirst) d = CPoint(first.x, first.y);
        m_pCurve->AppendNode({m_bClosing ? NODE_CLOSED | NODE_LAST | NODE_LINE : NODE_LINE, d.x, d.y});
        SegmentPlaced(pView);
        return;
      }
      POINT line[4];
      // Gives the cubic its first control points, which the next move or click overwrites. When
      // closing, the end takes the first node's exact coordinates, not those of the click.
      LineToBezier(line, last.x, last.y, d.x, d.y);
      m_bClosing = nearFirst;
      AppendCubic(line[1], line[2],
                  nearFirst ? PolyNode{NODE_CLOSED | NODE_LAST | NODE_BEZIER_END, first.x, first.y}
                            : PolyNode{NODE_BEZIER_END, d.x, d.y});
      m_nState = kControlPoints;
      // The control lines come with the first move.
      ShowMarks(pView, s_ptLast, false);
      return;
    }
    case kControlPoints:
      // Both control points go to the click. From here on the first stays and the second follows
      // the pointer.
      nodes[n - 3].x = nodes[n - 2].x = d.x;
      nodes[n - 3].y = nodes[n - 2].y = d.y;
      m_nState = kSecondControl;
      ShowMarks(pView, s_ptLast);
      return;
    default:  // kSecondControl
      nodes[n - 2].x = d.x;
      nodes[n - 2].y = d.y;
      m_nState = kSegmentEnd;
      SegmentPlaced(pView);
      return;
  }
}

// Shared end of straight and curved segments. Finish gives the path away and leaves m_pCurve null,
// so the closing branch must return before ShowMarks, which reads it.
void CToolCurve::SegmentPlaced(CDrawView* pView) {
  pView->HideFeedback();
  InvalidateLastSegment(pView);
  if (m_bClosing) {
    ReleaseCapture();
    Finish(pView);
    return;
  }
  ShowMarks(pView, s_ptLast);
}

// Overrides the base version, which would release the capture: the curve keeps the mouse from
// click to click.
void CToolCurve::OnLButtonUp(CDrawView*, UINT, CPoint&) {}

void CToolCurve::OnMouseMove(CDrawView* pView, UINT, CPoint& point) {
  SetCursor(LoadStandardCursor(IDC_CROSS));
  if (!m_pCurve) return;
  CPoint d = point;
  pView->ClientToDoc(d);
  CPoint p = point;
  if (pView->SnapPoint(d)) p = ToClient(pView, d.x, d.y);
  std::vector<PolyNode>& nodes = m_pCurve->m_nodes;
  const size_t n = nodes.size();
  // The pointer's position is written into the real nodes, so the preview shows what a click here
  // would fix. Between segments no node changes.
  if (m_nState == kSecondControl) {
    nodes[n - 2].x = d.x;
    nodes[n - 2].y = d.y;
  } else if (m_nState == kControlPoints) {
    nodes[n - 3].x = nodes[n - 2].x = d.x;
    nodes[n - 3].y = nodes[n - 2].y = d.y;
  }
  ShowMarks(pView, p);
  // Kept snapped, as SegmentPlaced and TakeBackPoint draw the marks again from it without a new
  // move.
  s_ptLast = p;
}

// Ends the path open, at the last placed node. A lone start node makes no path and is dropped.
void CToolCurve::OnRButtonDown(CDrawView* pView, UINT, CPoint&) {
  // While a segment is half placed the right button does nothing.
  if (!m_pCurve || m_nState != kSegmentEnd) return;
  pView->HideFeedback();
  ReleaseCapture();
  if (m_pCurve->NodeCount() < 2)
    DropCurve();
  else
    Finish(pView);
}

void CToolCurve::OnCancel() {
  CTool::OnCancel();
  DropCurve();
}

void CToolCurve::DropCurve() {
  if (!m_pCurve) return;
  // The placed segments were drawn as the pending curve: that area is painted without them.
  std::unique_ptr<CObjPoly> pCurve = std::move(m_pCurve);
  // m_pCurve is already null here, so a repaint of this area finds nothing pending in DrawPending.
  if (m_pView && m_pView->GetSafeHwnd() && pCurve->RecalcBounds())
    m_pView->InvalDocRect(pCurve->m_position, 3);
}

// Needs a pending curve with at least one node. Afterwards m_pCurve is null and the next click
// starts a new path.
void CToolCurve::Finish(CDrawView* pView) {
  m_pCurve->m_nodes.back().flags |= NODE_LAST;
  m_pCurve->RecalcBounds();
  if (const CMainFrame* pMain = GetMainFrame()) m_pCurve->m_lineWidth = pMain->GetCurrentLineWidth();
  CObjPoly* pObj = m_pCurve.release();
  AddToDocument(pObj, pView);
}

void CToolCurve::AddToDocument(CObjPoly* pObj, CDrawView* pView) {
  // When the path is not added, the selection stays as it was; otherwise the new path becomes the
  // whole selection.
  if (!AddNewPath(pObj, pView)) return;
  pView->m_selection.assign(1, pObj);
  pView->DoAction(0);
  pObj->Invalidate();
}

// Keeps what has been placed, even a cubic whose control points are still due: it stays as it lies
// at that moment. Does nothing when no curve is pending.
void CToolCurve::EndPending(CDrawView* pView) {
  if (!m_pCurve) return;
  pView->HideFeedback();
  if (m_pCurve->NodeCount() >= 2)
    Finish(pView);
  else
    DropCurve();
  // Only this view's own capture is released, as another window may hold the mouse by now.
  if (CWnd::GetCapture() == pView) ReleaseCapture();
}

// Returns 1 while a curve remains and 0 when there is none or its start node was just taken back.
// A finished cubic takes three calls to remove, one for each of its clicks, and a straight segment
// one.
int CToolCurve::TakeBackPoint(CDrawView* pView) {
  if (!m_pCurve) return 0;
  std::vector<PolyNode>& nodes = m_pCurve->m_nodes;
  const size_t n = nodes.size();
  switch (m_nState) {
    case kControlPoints: {
      // The segment whose end was just placed goes, and with it a closing it would have made.
      const size_t drop = NodeType(nodes.back()) == NODE_LINE ? 1 : 3;
      // The start node always stays: 4 nodes less the cubic's 3 leave 1.
      nodes.resize(n - std::min(drop, n - 1));
      m_pCurve->m_counts[0] = static_cast<int>(nodes.size());
      m_bClosing = FALSE;
      m_nState = kSegmentEnd;
      break;
    }
    case kSecondControl:
      // Back onto the first control point, since the two move together in kControlPoints.
      nodes[n - 2].x = nodes[n - 3].x;
      nodes[n - 2].y = nodes[n - 3].y;
      m_nState = kControlPoints;
      break;
    default:
      // Only the start node is left, so taking it back ends the curve and gives up the mouse.
      if (n < 2) {
        pView->HideFeedback();
        DropCurve();
        if (CWnd::GetCapture() == pView) ReleaseCapture();
        pView->Invalidate(TRUE);
        return 0;
      }
      if (NodeType(nodes.back()) == NODE_BEZIER_END) {
        // The last cubic's second control point follows the pointer again.
        m_nState = kSecondControl;
      } else {
        nodes.pop_back();
        m_pCurve->m_counts[0] = static_cast<int>(nodes.size());
      }
      break;
  }
  m_pCurve->RecalcBounds();
  ShowMarks(pView, s_ptLast);
  pView->Invalidate(TRUE);
  return 1;
}

void CToolCurve::DrawPending(CDrawView* pView, CDC* pDC) {
  if (!m_pCurve) return;
  // Only what is placed: the segment whose control points follow the pointer is the feedback's,
  // and is set aside while the rest is drawn.
  std::vector<PolyNode>& nodes = m_pCurve->m_nodes;
  // Two control points and an end are set aside for a cubic in progress. With 4 nodes only 1 would
  // remain, too few to draw; with 7, the first 4 are drawn.
  const size_t inProgress = m_nState == kSegmentEnd ? 0 : 3;
  if (nodes.size() < inProgress + 2) return;
  const std::vector<PolyNode> aside(nodes.end() - static_cast<std::ptrdiff_t>(inProgress), nodes.end());
  nodes.resize(nodes.size() - inProgress);
  m_pCurve->m_counts[0] = static_cast<int>(nodes.size());
  // The last placed node carries NODE_LAST only for this drawing. Its flags must be put back
  // before the nodes set aside return, because back() is then another node and the mark would stay
  // in mid-path.
  const DWORD flags = nodes.back().flags;
  nodes.back().flags |= NODE_LAST;
  m_pCurve->SetLineColor(kPendingColor, FALSE);
  m_pCurve->RecalcBounds();
  m_pCurve->Draw(pDC, &pView->m_screenMapper);
  nodes.back().flags = flags;
  nodes.insert(nodes.end(), aside.begin(), aside.end());
  m_pCurve->m_counts[0] = static_cast<int>(nodes.size());
  // The bounds were narrowed to the drawn part and have to cover the whole path again.
  m_pCurve->RecalcBounds();
}
