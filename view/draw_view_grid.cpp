// The drawing view's grid, guide lines and snapping.
#include <algorithm>
#include <cstdlib>

#include "model/draw_doc.h"
#include "platform/framework/cmd_ui.h"
#include "platform/framework/paint_dc.h"
#include "platform/gdi/gdi_const.h"
#include "platform/gdi/pen.h"
#include "platform/system/profile.h"
#include "shell/child_frame.h"
#include "view/draw_view.h"

namespace {

constexpr UINT ID_SNAP_TO_GRID = 32846;
constexpr UINT ID_SNAP_TO_GUIDELINES = 32847;
constexpr COLORREF kGuideColor = 0xFF0000;  // blue

// The ruler holding the guide lines of a direction: the top ruler the vertical lines (1), the left
// ruler the horizontal ones (0).
CRulerBar* RulerOf(CChildFrame* pFrame, int direction) {
  // No frame gives a null ruler, which the callers turn into no snap, an empty list or FALSE. The
  // result points into the frame itself, so it must not be kept beyond the frame's life.
  if (!pFrame) return nullptr;
  // Any direction other than 1 selects the left ruler.
  return direction == 1 ? &pFrame->m_wndRulerTop : &pFrame->m_wndRulerLeft;
}

}  // namespace

LONG CDrawView::GridSnapDelta(LONG v) {
  // The gap goes through ClientToDocLength so that it can be compared with document coordinates.
  const LONG tol = ClientToDocLength(m_nGridSnapGap);
  const LONG g = m_nGridGap;
  // Returning here also keeps the modulo below from dividing by zero.
  if (g <= 0) return 0;
  const LONG r = v % g;  // with the sign of v
  // With a gap of 100 and a tolerance of 8, 295 leaves r = 95 and yields +5, up to 300; 305 leaves
  // r = 5 and yields -5 from the next test; 350 yields 0.
  if (std::labs(g - r) < tol) return g - r;
  if (r < tol) return -r;
  return 0;
}

LONG CDrawView::GuideSnapDelta(int direction, LONG v) {
  const LONG tol = ClientToDocLength(m_nGuideSnapGap);
  CRulerBar* pRuler = RulerOf(GetChildFrame(), direction);
  if (!pRuler) return 0;
  for (int i = 0; i < pRuler->m_nMarkers; ++i) {
    const LONG g = direction == 1 ? pRuler->m_markers[i].x : pRuler->m_markers[i].y;
    // The first marker within the tolerance decides, in array order, even if a later one lies
    // nearer.
    if (std::labs(g - v) < tol) return g - v;
  }
  return 0;
}

BOOL CDrawView::SnapPoint(CPoint& point) {
  LONG dx = 0, dy = 0;
  if (m_bSnapToGrid) {
    // x and y snap independently, so a point can be pulled along one axis and stay put on the
    // other.
    if (const LONG d = GridSnapDelta(point.x)) dx = d;
    if (const LONG d = GridSnapDelta(point.y)) dy = d;
  }
  if (m_bSnapToGuides) {  // guide lines win over the grid
    // A result of 0 leaves the grid's offset standing; only a nonzero guide offset replaces it.
    if (const LONG d = GuideSnapDelta(1, point.x)) dx = d;
    if (const LONG d = GuideSnapDelta(0, point.y)) dy = d;
  }
  // A point already lying on its lines also ends here, since its offsets are 0.
  if (dx == 0 && dy == 0) return FALSE;
  point.Offset(dx, dy);
  return TRUE;
}

// Shifts the rectangle as a whole, so its size is kept. With a grid of 100 and a tolerance of 5,
// edges 103 and 198 offer -3 and +2; the left one wins and the rectangle becomes 100 to 195.
BOOL CDrawView::SnapRect(CRect& rect) {
  LONG dx = 0, dy = 0;
  // The later test wins: the left (top) edge over the right (bottom) one, guides over the grid.
  if (m_bSnapToGrid) {
    if (const LONG d = GridSnapDelta(rect.right)) dx = d;
    if (const LONG d = GridSnapDelta(rect.left)) dx = d;
    if (const LONG d = GridSnapDelta(rect.bottom)) dy = d;
    if (const LONG d = GridSnapDelta(rect.top)) dy = d;
  }
  if (m_bSnapToGuides) {
    if (const LONG d = GuideSnapDelta(1, rect.right)) dx = d;
    if (const LONG d = GuideSnapDelta(1, rect.left)) dx = d;
    if (const LONG d = GuideSnapDelta(0, rect.bottom)) dy = d;
    if (const LONG d = GuideSnapDelta(0, rect.top)) dy = d;
  }
  if (dx == 0 && dy == 0) return FALSE;
  rect.OffsetRect(dx, dy);
  return TRUE;
}

// Hands out copies, so changing the result does not move the guides.
std::vector<POINT> CDrawView::GetGuidelines(int direction) const {
  const CRulerBar* pRuler = RulerOf(GetChildFrame(), direction);
  if (!pRuler) return {};
  return std::vector<POINT>(pRuler->m_markers, pRuler->m_markers + pRuler->m_nMarkers);
}

// Replaces the direction's whole set of guides; positions must hold at least as many values as are
// taken after clamping.
BOOL CDrawView::SetGuidelines(int count, const int32_t* positions, int direction) {
  CRulerBar* pRuler = RulerOf(GetChildFrame(), direction);
  if (!pRuler) return FALSE;
  // A negative count clears the guides, and positions beyond kMaxMarkers are dropped.
  const int n = std::clamp(count, 0, CRulerBar::kMaxMarkers);
  for (int i = 0; i < n; ++i)
    (direction == 1 ? pRuler->m_markers[i].x : pRuler->m_markers[i].y) = positions[i];
  pRuler->m_nMarkers = n;
  if (pRuler->GetSafeHwnd()) pRuler->Invalidate();
  return TRUE;
}

// Only x matters for a vertical line and only y for a horizontal one. A DC passed in must already
// carry the scroll origin, because the scroll offsets are subtracted only for the DC made here.
void CDrawView::DrawGuideline(BOOL bVertical, int x, int y, CDC* pDC, const RECT* pClip) {
  if (!GetSafeHwnd()) return;
  CPoint p(x, y);
  DocToClient(p);
  std::unique_ptr<CClientDC> pOwnDC;
  if (!pDC) {
    // A fresh client DC has no scroll origin: the rulers' scroll positions come off instead.
    pOwnDC = std::make_unique<CClientDC>(this);
    pDC = pOwnDC.get();
    if (CChildFrame* pFrame = GetChildFrame()) {
      if (bVertical)
        p.x -= pFrame->m_wndRulerTop.m_nScrollOffset;
      else
        p.y -= pFrame->m_wndRulerLeft.m_nScrollOffset;
    }
  }
  CRect extent;
  if (pClip)
    extent = *pClip;
  else
    GetClientRect(&extent);
  CPen pen(PS_SOLID, 1, kGuideColor);
  CPen* pOldPen = pDC->SelectObject(&pen);
  // This mode inverts itself: drawing the same line a second time restores the pixels beneath it.
  // On white the line shows blue, on black yellow.
  const int oldRop = pDC->SetROP2(R2_NOTXORPEN);
  if (bVertical) {
    pDC->MoveTo(p.x, extent.top);
    pDC->LineTo(p.x, extent.bottom);
  } else {
    pDC->MoveTo(extent.left, p.y);
    pDC->LineTo(extent.right, p.y);
  }
  pDC->SetROP2(oldRop);
  // The local pen must be out of the DC before its destructor deletes it.
  pDC->SelectObject(pOldPen);
}

// The clip only limits how far each line runs; guides lying outside it are still passed on.
void CDrawView::DrawGuidelines(CDC* pDC, const RECT& clip) {
  CChildFrame* pFrame = GetChildFrame();
  if (!pFrame) return;
  const CRulerBar& top = pFrame->m_wndRulerTop;
  for (int i = 0; i < top.m_nMarkers; ++i)
    DrawGuideline(TRUE, top.m_markers[i].x, top.m_markers[i].y, pDC, &clip);
  const CRulerBar& left = pFrame->m_wndRulerLeft;
  for (int i = 0; i < left.m_nMarkers; ++i)
    DrawGuideline(FALSE, left.m_markers[i].x, left.m_markers[i].y, pDC, &clip);
}

// ---- commands ----------------------------------------------------------------------------------

void CDrawView::OnViewGrid() {
  m_bGrid = !m_bGrid;
  Invalidate(FALSE);
  // The section name is a stored key, so respelling it would write the setting somewhere else.
  WriteProfileInt("SetUp Setion", "View Grid Check", m_bGrid ? 1 : 0);
}

void CDrawView::OnUpdateViewGrid(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bGrid ? 1 : 0); }

// The two snap switches are toggled by the arrange commands; until those are there the items only
// show their state.
void CDrawView::OnUpdateSnapToGrid(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(m_bSnapToGrid ? 1 : 0);
  pCmdUI->Enable(IsCommandHandled(ID_SNAP_TO_GRID));
}

void CDrawView::OnUpdateSnapToGuidelines(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(m_bSnapToGuides ? 1 : 0);
  pCmdUI->Enable(IsCommandHandled(ID_SNAP_TO_GUIDELINES));
}
