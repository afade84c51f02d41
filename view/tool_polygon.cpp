#include "view/tool_polygon.h"

#include <cstdlib>
#include <vector>

#include "model/draw_doc.h"
#include "model/obj_poly.h"
#include "platform/framework/cursor.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_const.h"
#include "platform/gdi/pen.h"
#include "shell/main_frame.h"
#include "view/draw_view.h"

namespace {

constexpr int kCloseDistance = 5;  // client pixels around the first corner that close the polygon

CPoint ToClient(CDrawView* pView, LONG x, LONG y) {
  CPoint p(x, y);
  pView->DocToClient(p);
  return p;
}

// The point on the horizontal or the vertical through the anchor that is nearer to it: the
// horizontal when the point is further off in x than in y.
CPoint Constrained(CPoint p, CPoint anchor) {
  if (std::abs(p.x - anchor.x) > std::abs(p.y - anchor.y))
    p.y = anchor.y;
  else
    p.x = anchor.x;
  return p;
}

}  // namespace

CToolPolygon::CToolPolygon() = default;
CToolPolygon::~CToolPolygon() = default;

void CToolPolygon::OnLButtonDown(CDrawView* pView, UINT nFlags, CPoint& point) {
  s_nPressedFlags = nFlags;
  s_ptPressed = s_ptLast = point;
  CPoint d = point;
  pView->ClientToDoc(d);
  const bool captured = CWnd::GetCapture() == pView;

  if (!m_pPolygon) {
    // The first corner is taken as clicked, neither snapped nor constrained.
    pView->SetCapture();
    m_pPolygon = std::make_unique<CObjPoly>(CRect(d, d));
    m_pPolygon->m_counts.assign(1, 0);
    m_pPolygon->AppendNode({NODE_FIRST | NODE_LINE, d.x, d.y});
    ShowSegments(pView, nullptr);
    return;
  }

  std::vector<PolyNode>& nodes = m_pPolygon->m_nodes;
  const PolyNode first = nodes.front();
  PolyNode& last = nodes.back();
  // A click on the last corner adds nothing, and neither does a click that would close a polygon
  // of one corner (it would leave a path of a single node). From the right button it still makes
  // the last corner the path's end.
  const LONG tol = pView->ClientToDocLength(kCloseDistance);
  const bool nearFirst = std::abs(d.x - first.x) < tol && std::abs(d.y - first.y) < tol;
  if ((d.x == last.x && d.y == last.y) || (nearFirst && nodes.size() < 2)) {
    if (!captured) last.flags |= NODE_LAST;
    return;
  }
  if (nearFirst) {
    m_pPolygon->AppendNode({NODE_CLOSED | NODE_LAST | NODE_LINE, first.x, first.y});
    if (captured) {
      pView->HideFeedback();
      ReleaseCapture();
      Finish(m_pPolygon.release(), pView);
    }
    return;
  }
  if (nFlags & MK_CONTROL) {
    d = Constrained(d, CPoint(last.x, last.y));
    s_ptPressed = ToClient(pView, d.x, d.y);
  } else {
    pView->SnapPoint(d);
  }
  // From the right button (the capture already given up) the corner is the path's last.
  m_pPolygon->AppendNode({NODE_LINE | (captured ? 0u : NODE_LAST), d.x, d.y});
  if (captured) ShowSegments(pView, nullptr);
}

void CToolPolygon::OnLButtonUp(CDrawView*, UINT, CPoint&) {}

void CToolPolygon::OnMouseMove(CDrawView* pView, UINT nFlags, CPoint& point) {
  SetCursor(LoadStandardCursor(IDC_CROSS));
  if (!m_pPolygon) return;
  const PolyNode& last = m_pPolygon->m_nodes.back();
  const CPoint c = ToClient(pView, last.x, last.y);
  CPoint p = point;
  if (nFlags & MK_CONTROL) {
    p = Constrained(p, c);
  } else {
    CPoint d = p;
    pView->ClientToDoc(d);
    if (pView->SnapPoint(d)) p = ToClient(pView, d.x, d.y);
  }
  ShowSegments(pView, &p);
  s_ptLast = p;
}

void CToolPolygon::OnRButtonDown(CDrawView* pView, UINT nFlags, CPoint& point) {
  if (!m_pPolygon) return;
  pView->HideFeedback();
  ReleaseCapture();
  // The right-click point becomes the last corner (or closes the polygon on its first).
  OnLButtonDown(pView, nFlags, point);
  if (!m_pPolygon) return;
  if (m_pPolygon->NodeCount() < 2)
    m_pPolygon.reset();
  else
    Finish(m_pPolygon.release(), pView);
}

void CToolPolygon::OnCancel() {
  CTool::OnCancel();
  m_pPolygon.reset();
}

void CToolPolygon::EndPending(CDrawView* pView) {
  if (!m_pPolygon) return;
  pView->HideFeedback();
  if (m_pPolygon->NodeCount() >= 2) {
    m_pPolygon->m_nodes.back().flags |= NODE_LAST;
    Finish(m_pPolygon.release(), pView);
  } else {
    m_pPolygon.reset();
  }
  if (CWnd::GetCapture() == pView) ReleaseCapture();
}

void CToolPolygon::Finish(CObjPoly* pObj, CDrawView* pView) {
  if (AddNewPath(pObj, pView)) pView->DoAction(0);
}

void CToolPolygon::ShowSegments(CDrawView* pView, const CPoint* pRubberEnd) {
  std::vector<CPoint> corners;
  corners.reserve(m_pPolygon->m_nodes.size() + 1);
  for (const PolyNode& n : m_pPolygon->m_nodes) corners.push_back(ToClient(pView, n.x, n.y));
  if (pRubberEnd) corners.push_back(*pRubberEnd);
  pView->ShowFeedback(nullptr, [corners = std::move(corners)](CDC* pDC) {
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* pOldPen = pDC->SelectObject(&pen);
    const int oldRop = pDC->SetROP2(R2_NOT);
    // One line per segment, as each was drawn to the pointer, so every pixel is inverted once.
    for (size_t i = 1; i < corners.size(); ++i) {
      pDC->MoveTo(corners[i - 1]);
      pDC->LineTo(corners[i]);
    }
    pDC->SetROP2(oldRop);
    pDC->SelectObject(pOldPen);
  });
}

bool AddNewPath(CObjPoly* pObj, CDrawView* pView) {
  if (const CMainFrame* pMain = GetMainFrame()) {
    // The frame has no switch for the outline yet: a new path always has one.
    pObj->m_logpen.lopnColor = pMain->GetCurrentLineColor();
    pObj->m_logpen.lopnStyle = PS_SOLID;
    pObj->m_bPen = TRUE;
    pObj->m_lineWidth = pMain->GetCurrentLineWidth();
    pObj->m_logbrush.lbColor = pMain->GetCurrentFillColor();
    pObj->m_bBrush = !pMain->GetNoFill();
  }
  pObj->m_bClosed = pObj->IsClosed();
  CDrawDoc* pDoc = pView->GetDocument();
  if (!pDoc) {
    pObj->Delete();
    return false;
  }
  pDoc->Add(pObj);
  pView->InvalObj(pObj);
  pView->Select(pObj);
  return true;
}
