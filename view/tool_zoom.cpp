/*
 * Turns mouse gestures in client pixels into zoom calls on the view. The band and the release both
 * measure from s_ptPressed, so a button-down must come first; points become document units only on
 * release.
 */
#include "view/tool_zoom.h"

#include <cstdlib>

#include "model/geometry/gdi_utils.h"
#include "platform/framework/cursor.h"
#include "platform/framework/messages.h"
#include "res/cursors.h"
#include "view/draw_view.h"

namespace {

// A move of 9 by 9 is still a click; 3 by 10 is a drag, since one axis is enough.
constexpr int kClickDistance = 10;  // pixels, in x and in y: less is a click, not a drag

CRect Normalized(CPoint a, CPoint b) {
  CRect rc(a, b);
  rc.NormalizeRect();
  return rc;
}

}  // namespace

void CToolZoom::OnMouseMove(CDrawView* pView, UINT nFlags, CPoint& point) {
  if (!pView->IsPointInPage(point)) {
    SetCursor(LoadCursorResource(IDC_ZOOM_OUTSIDE));
    return;
  }
  SetCursor(LoadCursorResource(IDC_ZOOM));
  // An exact match: with Shift or Ctrl also held, the band is not redrawn.
  if (nFlags != MK_LBUTTON) return;
  // The band between the pressed point and the pointer; the view takes the previous one away.
  const CRect band = Normalized(s_ptPressed, point);
  pView->ShowFeedback(nullptr, [band](CDC* pDC) { DrawRubberRect(pDC, band); });
  s_ptLast = point;
}

void CToolZoom::OnLButtonUp(CDrawView* pView, UINT, CPoint& point) {
  // Comes before the page test so that a release outside the page also removes the band.
  pView->HideFeedback();
  if (!pView->IsPointInPage(point)) {
    ReleaseCapture();
    return;
  }
  ReleaseCapture();
  if (std::abs(point.x - s_ptPressed.x) < kClickDistance &&
      std::abs(point.y - s_ptPressed.y) < kClickDistance) {
    CPoint centre = point;
    pView->ClientToDoc(centre);
    pView->ZoomIn(centre);
  } else {
    CRect rect = Normalized(s_ptPressed, point);
    pView->ClientToDocRect(rect);
    // Sorted again in case the conversion turned an axis round.
    rect.NormalizeRect();
    pView->ZoomToRect(rect);
  }
  pView->CalcSelectionBounds();
}

void CToolZoom::OnRButtonUp(CDrawView* pView, UINT, CPoint& point) {
  CPoint centre = point;
  pView->ClientToDoc(centre);
  pView->ZoomOut(centre);
  pView->CalcSelectionBounds();
}
