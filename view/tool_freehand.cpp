/*
 * Gathers the points of one stroke between press and release, draws each new piece straight to the
 * screen and passes the points to CreateFreehandPath. The press starts a fresh stroke and takes
 * the capture, and moves add points. Finish runs from the move that returns to the start, or else
 * from the release; m_bDone and the capture test keep later events from handing the same stroke
 * over twice.
 */
#include "view/tool_freehand.h"

#include <algorithm>
#include <cstdlib>

#include "model/freehand_path.h"
#include "platform/framework/cursor.h"
#include "platform/framework/paint_dc.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_const.h"
#include "res/cursors.h"
#include "view/draw_view.h"

namespace {

constexpr COLORREF kStrokeColor = 0xFF0000;  // blue
constexpr int kGrowStep = 512;
constexpr int kSpareRoom = 16;
constexpr int kCloseDistance = 8;  // pixels, in x and in y
constexpr int kMinClosingPoints = 17;

}  // namespace

void CToolFreehand::AddPoint(CPoint point) {
  // The first point finds no room and reserves 512; the next growth comes when 496 points are held
  // (496 + 16 = 512) and makes it 1024.
  if (static_cast<int>(m_points.size()) + kSpareRoom >= m_nCapacity) {
    m_nCapacity += kGrowStep;
    m_points.reserve(static_cast<size_t>(m_nCapacity));
  }
  m_points.push_back(point);
}

bool CToolFreehand::ClosesAt(CPoint point) const {
  // An offset of 7 passes, 8 does not. The tested point itself is not counted: 17 must already be
  // stored.
  return std::abs(point.x - m_ptFirst.x) < kCloseDistance &&
         std::abs(point.y - m_ptFirst.y) < kCloseDistance &&
         static_cast<int>(m_points.size()) >= kMinClosingPoints;
}

void CToolFreehand::Reset() {
  // Assigning a new vector gives the storage back as well, which clear() would not, so m_nCapacity
  // can restart at 0.
  m_points = std::vector<POINT>();
  m_nCapacity = 0;
  m_strokePen.DeleteObject();
  m_pView = nullptr;
}

void CToolFreehand::OnLButtonDown(CDrawView* pView, UINT, CPoint& point) {
  // The base button-down is not called: the stroke keeps its own first point.
  Reset();
  AddPoint(point);
  pView->SetCapture();
  s_ptLast = point;
  m_ptFirst = point;
  m_strokePen.CreatePen(PS_SOLID, 1, kStrokeColor);
  m_bDone = FALSE;
  m_pView = pView;
}

void CToolFreehand::Finish(CDrawView* pView) {
  CreateFreehandPath(m_points.data(), static_cast<int>(m_points.size()), pView);
  // Forgetting the stroke before releasing the capture leaves an OnCancel caused by that release
  // nothing to invalidate.
  Reset();
  ReleaseCapture();
}

void CToolFreehand::OnMouseMove(CDrawView* pView, UINT, CPoint& point) {
  SetCursor(LoadCursorResource(IDC_FREEHAND_PENCIL));
  if (CWnd::GetCapture() != pView || m_bDone) return;
  if (point != s_ptLast) {
    if (ClosesAt(point)) {
      // The start itself is added, not the pointer, so the first and last points are equal.
      AddPoint(m_ptFirst);
      m_bDone = TRUE;
      Finish(pView);
      return;
    }
    AddPoint(point);
  }
  // Each new segment is drawn once and stays until the view repaints.
  CClientDC dc(pView);
  pView->OnPrepareDC(&dc);
  CPen* pOldPen = dc.SelectObject(&m_strokePen);
  const int oldRop = dc.SetROP2(R2_COPYPEN);
  dc.MoveTo(s_ptLast);
  dc.LineTo(point);
  dc.SetROP2(oldRop);
  dc.SelectObject(pOldPen);
  s_ptLast = point;
}

void CToolFreehand::OnLButtonUp(CDrawView* pView, UINT, CPoint& point) {
  if (CWnd::GetCapture() != pView || m_bDone) return;
  if (ClosesAt(point)) AddPoint(m_ptFirst);
  Finish(pView);
}

void CToolFreehand::OnCancel() {
  if (m_pView && !m_points.empty()) {
    const auto [minX, maxX] = std::minmax_element(m_points.begin(), m_points.end(),
                                                  [](const POINT& a, const POINT& b) { return a.x < b.x; });
    const auto [minY, maxY] = std::minmax_element(m_points.begin(), m_points.end(),
                                                  [](const POINT& a, const POINT& b) { return a.y < b.y; });
    m_pView->InvalClientRect(minX->x, minY->y, maxX->x + 1, maxY->y + 1, 2);
  }
  Reset();
}
