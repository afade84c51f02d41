#include "view/tool.h"

#include "platform/framework/cursor.h"
#include "view/draw_view.h"

CPoint CTool::s_ptPressed;
CPoint CTool::s_ptLast;
UINT CTool::s_nPressedFlags = 0;
int CTool::s_nSelectMode = kDragIdle;
int CTool::s_nSelectHandle = 0;
int CTool::s_nAngle = 0;

void CTool::OnRButtonDown(CDrawView*, UINT, CPoint&) {}

void CTool::OnLButtonDown(CDrawView* pView, UINT nFlags, CPoint& point) {
  // Objects of other programs are never active in place here (the platform embeds files, it does
  // not host other programs' windows), so a click has no in-place editing to end first.
  pView->SetCapture();
  s_nPressedFlags = nFlags;
  s_ptPressed = point;
  s_ptLast = point;
}

void CTool::OnLButtonDblClk(CDrawView*, UINT, CPoint&) {}

void CTool::OnLButtonUp(CDrawView*, UINT, CPoint&) { ReleaseCapture(); }

void CTool::OnMouseMove(CDrawView*, UINT, CPoint& point) {
  s_ptLast = point;
  SetCursor(LoadStandardCursor(IDC_ARROW));
}

void CTool::OnEditProperties(CDrawView*) {}

void CTool::OnCancel() {}

void CTool::OnRButtonUp(CDrawView*, UINT, CPoint&) {}
