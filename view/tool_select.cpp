#include "view/tool_select.h"

#include <unordered_set>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_const.h"
#include "platform/gdi/pen.h"
#include "view/draw_view.h"

CPoint CToolSelect::GetHandlePoint(int handle, const CRect& r) {
  if (handle == 1) m_ptCenter = CPoint(r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2);
  switch (handle) {
    case 2:
      return CPoint(m_ptCenter.x, r.top);
    case 3:
      return CPoint(r.right, r.top);
    case 4:
      return CPoint(r.right, m_ptCenter.y);
    case 5:
      return CPoint(r.right, r.bottom);
    case 6:
      return CPoint(m_ptCenter.x, r.bottom);
    case 7:
      return CPoint(r.left, r.bottom);
    case 8:
      return CPoint(r.left, m_ptCenter.y);
    case 9:
      return CPoint(r.right + 26, m_ptCenter.y);
    case 10:
      return CPoint(m_ptCenter.x, r.top - 20);
    default:
      return CPoint(r.left, r.top);
  }
}

void CToolSelect::DrawTracker(CDC* pDC, CDrawView* pView) {
  if (!pDC || pView->m_selection.empty()) return;
  if (pView->m_screenMapper.m_bWindowOrigin || pView->m_screenMapper.m_bDeviceOrigin) return;
  pView->GetSelectionBounds(pView->m_rectDoc, TRUE);
  pView->m_rectDocPressed = pView->m_rectDoc;
  pView->m_rectSelection = pView->m_rectDoc;
  pView->DocToClientRect(pView->m_rectSelection);
  const CRect& r = pView->m_rectSelection;

  for (int h = 1; h <= 8; ++h) {
    const CPoint p = GetHandlePoint(h, r);
    pDC->PatBlt(p.x - 3, p.y - 3, 7, 7, DSTINVERT);
  }

  CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
  CPen* pOldPen = pDC->SelectObject(&blue);
  const int oldRop = pDC->SetROP2(R2_NOTXORPEN);
  auto square = [pDC](CPoint p) {
    for (int y = p.y - 3; y <= p.y + 3; ++y) {
      pDC->MoveTo(p.x - 3, y);
      pDC->LineTo(p.x + 4, y);
    }
  };
  const CPoint rotate = GetHandlePoint(9, r);
  pDC->MoveTo(m_ptCenter);
  pDC->LineTo(rotate.x - 3, rotate.y);
  square(rotate);
  const CPoint slant = GetHandlePoint(10, r);
  pDC->MoveTo(m_ptCenter);
  pDC->LineTo(slant.x, slant.y + 3);
  square(slant);
  pDC->SetROP2(oldRop);
  pDC->SelectObject(pOldPen);
  // A selected text object's own editing frame joins the handles when text objects arrive.
}

void AddInPageOrder(const CDrawObjList& pageObjects, CDrawObjList& selection, CDrawObj* pObj) {
  selection.push_back(pObj);
  const std::unordered_set<const CDrawObj*> chosen(selection.begin(), selection.end());
  CDrawObjList ordered;
  for (CDrawObj* p : pageObjects)
    if (chosen.count(p)) ordered.push_back(p);
  selection.swap(ordered);
}

BOOL UnionObjectBounds(const CDrawObjList& objects, CRect& rect) {
  if (objects.empty()) return FALSE;
  CRect r(0, 0, 0, 0);
  for (const CDrawObj* p : objects) r.UnionRect(r, p->m_position);
  rect = r;
  return TRUE;
}
