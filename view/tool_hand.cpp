#include "view/tool_hand.h"

#include <algorithm>

#include "model/draw_doc.h"
#include "model/image_bitmap.h"
#include "model/image_data.h"
#include "model/obj_poly.h"
#include "platform/framework/cursor.h"
#include "platform/framework/paint_dc.h"
#include "platform/gdi/gdi_const.h"
#include "res/cursors.h"
#include "shell/main_frame.h"
#include "text/obj_text.h"
#include "text/text_box.h"
#include "view/draw_view.h"

void CToolHand::OnLButtonDown(CDrawView* pView, UINT nFlags, CPoint& point) {
  m_bButtonDown = TRUE;
  if (m_nSubCommand == kColorPick)
    PickColor(pView, point, TRUE);  // without taking the mouse
  else
    CTool::OnLButtonDown(pView, nFlags, point);
}

void CToolHand::OnLButtonUp(CDrawView* pView, UINT, CPoint&) {
  m_bButtonDown = FALSE;
  if (m_nSubCommand != kColorPick && CWnd::GetCapture() == pView) ReleaseCapture();
}

void CToolHand::OnMouseMove(CDrawView* pView, UINT, CPoint& point) {
  if (m_nSubCommand == kColorPick) {
    SetCursor(LoadCursorResource(IDC_COLOR_DROPPER));
    if (m_bButtonDown) PickColor(pView, point, FALSE);
    return;
  }
  SetCursor(LoadCursorResource(IDC_HAND_SCROLL));
  if (CWnd::GetCapture() != pView) return;
  // The pressed point is in logical pixels, which hold the scroll position of the press: the
  // page keeps the pressed spot under the pointer.
  const CPoint pos = pView->GetScrollPosition();
  CSize s(std::max<LONG>(pos.x + s_ptPressed.x - point.x, 0),
          std::max<LONG>(pos.y + s_ptPressed.y - point.y, 0));
  pView->ClientToDocSize(s);
  pView->DocToClientSize(s);
  pView->SetScrollPos(SB_HORZ, s.cx, TRUE);
  pView->SetScrollPos(SB_VERT, s.cy, TRUE);
  pView->Invalidate(FALSE);
  pView->UpdateRulers(0);
}

BOOL CToolHand::ColorAt(CDrawView* pView, CPoint point, COLORREF* pColor, CDrawObj** ppObject) {
  CDrawDoc* pDoc = pView->GetDocument();
  if (!pDoc) return FALSE;
  CPoint docPoint = point;
  pView->ClientToDoc(docPoint);
  CDrawObj* pObj = pDoc->ObjectAt(docPoint);
  if (ppObject) *ppObject = pObj;
  if (!pObj) return FALSE;
  COLORREF color = CLR_INVALID;
  auto* pPath = dynamic_cast<CObjPoly*>(pObj);
  const bool bText = pObj->IsKindOf(RUNTIME_CLASS(CObjText)) || pObj->IsKindOf(RUNTIME_CLASS(CTextBox));
  if (!bText && pPath && pPath->m_pGradient) {
    // What the gradient shows there on the screen.
    CClientDC dc(pView);
    pView->OnPrepareDC(&dc);
    color = dc.GetPixel(point);
  } else if (!bText && pPath && pPath->m_pPicture) {
    const CImageBitmap* pImage = pPath->m_pPicture->GetBitmap();
    if (!pImage || !pImage->IsLoaded() || pImage->GetWidth() < 1 || pImage->GetHeight() < 1) return FALSE;
    // The right and bottom edges of the object map one past the picture's last pixel.
    const CPoint p = pPath->DocToPicturePoint(docPoint.x, docPoint.y);
    color = pImage->GetPixel(std::clamp(static_cast<int>(p.x), 0, pImage->GetWidth() - 1),
                             std::clamp(static_cast<int>(p.y), 0, pImage->GetHeight() - 1));
  } else if (pObj->m_bBrush) {
    color = pObj->m_logbrush.lbColor;
  }
  if (color == CLR_INVALID) return FALSE;
  *pColor = color;
  return TRUE;
}

void CToolHand::PickColor(CDrawView* pView, CPoint point, BOOL bAlways) {
  COLORREF color = 0;
  CDrawObj* pObj = nullptr;
  if (!ColorAt(pView, point, &color, &pObj)) return;
  if (!bAlways && color == m_lastColor) return;
  m_lastColor = color;
  // The colour bar and the tool box show the main frame's current colours when they draw.
  if (CMainFrame* pMain = GetMainFrame()) pMain->SetCurrentColors(color, color, 1);
  if (!pView->m_selection.empty() && pView->m_selection.front() != pObj) pView->ApplyFillColor(color);
}
