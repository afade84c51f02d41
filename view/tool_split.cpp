#include "view/tool_split.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "model/draw_doc.h"
#include "model/geometry/primitives.h"
#include "model/obj_poly.h"
#include "model/shape_ops.h"
#include "platform/framework/cursor.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_const.h"
#include "platform/gdi/pen.h"
#include "res/cursors.h"
#include "shell/main_frame.h"
#include "text/obj_text.h"
#include "text/text_to_path.h"
#include "view/draw_view.h"

namespace {

constexpr COLORREF kKnifeColor = 0xFF0000;  // blue
// A quarter turn as the knife's corners have always been turned by (not exactly pi / 2).
constexpr double kQuarterTurn = 1.57079632675;

LONG KnifeWidth() {
  const CMainFrame* pMain = GetMainFrame();
  return pMain ? pMain->m_nKnifeWidth : 10;
}

// With Ctrl the line keeps the pressed point's y when it runs more across than down, else its x.
CPoint Constrained(UINT nFlags, CPoint point) {
  if (nFlags & MK_CONTROL) {
    if (std::abs(point.x - CTool::s_ptPressed.x) > std::abs(point.y - CTool::s_ptPressed.y))
      point.y = CTool::s_ptPressed.y;
    else
      point.x = CTool::s_ptPressed.x;
  }
  return point;
}

LONG ClientKnifeWidth(CDrawView* pView) { return std::max<LONG>(pView->DocToClientLength(KnifeWidth()), 1); }

bool IsPath(const CDrawObj* p) { return p->IsKindOf(RUNTIME_CLASS(CObjPoly)); }
bool IsText(const CDrawObj* p) { return p->IsKindOf(RUNTIME_CLASS(CObjText)); }

}  // namespace

void CToolSplit::OnMouseMove(CDrawView* pView, UINT nFlags, CPoint& point) {
  if (CWnd::GetCapture() != pView) {
    SetCursor(LoadCursorResource(IDC_KNIFE));
    return;
  }
  SetCursor(LoadCursorResource(IDC_KNIFE_CUTTING));
  point = Constrained(nFlags, point);
  const CPoint from = s_ptPressed, to = point;
  const int width = static_cast<int>(ClientKnifeWidth(pView));
  pView->ShowFeedback(nullptr, [=](CDC* pDC) {
    CPen pen(PS_SOLID, width, kKnifeColor);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    const int oldRop = pDC->SetROP2(R2_NOTXORPEN);
    pDC->MoveTo(from.x, from.y);
    pDC->LineTo(to.x, to.y);
    pDC->SetROP2(oldRop);
    if (pOldBrush) pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
  });
  CRect docRect(from, to);
  pView->ClientToDocRect(docRect);
  pView->UpdateStatusBar(&docRect);
  s_ptLast = point;
}

void CToolSplit::OnLButtonUp(CDrawView* pView, UINT nFlags, CPoint& point) {
  if (CWnd::GetCapture() != pView) return;
  pView->HideFeedback();
  CRect line(s_ptPressed, point);
  line.NormalizeRect();
  pView->InvalClientRect(line, static_cast<int>(ClientKnifeWidth(pView)));
  if (std::abs(point.x - s_ptPressed.x) < 2 && std::abs(point.y - s_ptPressed.y) < 2) {
    CTool::OnLButtonUp(pView, nFlags, point);
    return;
  }
  CPoint p0 = s_ptPressed, p1 = Constrained(nFlags, point);
  pView->ClientToDoc(p0);
  pView->ClientToDoc(p1);
  std::unique_ptr<CObjPoly> pKnife(MakeKnife(p0, p1, KnifeWidth()));
  if (pKnife) CutSelection(pView, pKnife.get());
  CTool::OnLButtonUp(pView, nFlags, point);
}

CObjPoly* CToolSplit::MakeKnife(POINT p0, POINT p1, LONG width) {
  const double dx = static_cast<double>(p0.x) - p1.x, dy = static_cast<double>(p0.y) - p1.y;
  const double len = std::sqrt(dx * dx + dy * dy);
  if (len <= 0.0) return nullptr;
  const LONG half = width / 2;
  const LONG ox = static_cast<LONG>(half * dx / len), oy = static_cast<LONG>(half * dy / len);
  const POINT a{p0.x + ox, p0.y + oy}, b{p1.x - ox, p1.y - oy};
  POINT c[4];
  RotatePoint(p0.x, p0.y, a.x, a.y, kQuarterTurn, &c[0]);
  RotatePoint(p0.x, p0.y, a.x, a.y, -kQuarterTurn, &c[1]);
  RotatePoint(p1.x, p1.y, b.x, b.y, kQuarterTurn, &c[2]);
  RotatePoint(p1.x, p1.y, b.x, b.y, -kQuarterTurn, &c[3]);
  const PolyNode nodes[5] = {{0x41, c[0].x, c[0].y},
                             {1, c[1].x, c[1].y},
                             {1, c[2].x, c[2].y},
                             {1, c[3].x, c[3].y},
                             {0xA1, c[0].x, c[0].y}};
  auto* pKnife = new CObjPoly(nodes, 5);
  pKnife->RecalcBounds();
  return pKnife;
}

int CToolSplit::CutSelection(CDrawView* pView, CObjPoly* pKnife) {
  CDrawDoc* pDoc = pView->GetDocument();
  if (!pDoc || !pKnife) return 0;
  CDrawObjList oldList, newList;
  const CDrawObjList selection = pView->m_selection;  // the cut objects leave it on the way
  for (CDrawObj* pObj : selection) {
    if (pObj->m_bHidden || !(IsPath(pObj) || IsText(pObj))) continue;
    // A text is cut as its outline, which carries the text's fill; the outline of a text that
    // the knife misses is dropped again.
    std::unique_ptr<CObjPoly> pOutline;
    CObjPoly* pPath = nullptr;
    if (IsText(pObj)) {
      pOutline.reset(ConvertTextToPath(static_cast<CObjText*>(pObj)));
      pPath = pOutline.get();
    } else {
      pPath = static_cast<CObjPoly*>(pObj);
    }
    if (!pPath || RectsDisjoint(pKnife->m_position, pPath->m_position)) continue;
    std::unique_ptr<CObjPoly> pResult(CutObjects({pPath, pKnife}, 1));
    if (!pResult) continue;  // nothing left of it: the object stays as it was
    if (pResult->NodeCount() == pPath->NodeCount() && pResult->SubpathCount() == pPath->SubpathCount())
      continue;  // not cut
    // The result is a deep copy of the path with the new outline: its picture holder or its
    // gradient with the fill placement come with it.
    pDoc->Add(pResult.get());
    oldList.push_back(pObj);
    newList.push_back(pResult.release());
    pView->Deselect(pObj);
  }
  if (oldList.empty()) return 0;
  pView->RecordReplaceObjects(85, &oldList, &newList);
  // The selection's frame follows the new selection.
  if (pView->GetSafeHwnd()) pView->Invalidate(FALSE);
  return static_cast<int>(oldList.size());
}
