#include "view/tool_shape.h"

#include <cstdlib>
#include <vector>

#include "model/draw_doc.h"
#include "model/geometry/shape_makers.h"
#include "platform/framework/cursor.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_const.h"
#include "platform/gdi/pen.h"
#include "shell/main_frame.h"
#include "view/draw_view.h"

namespace {

constexpr COLORREF kPreviewColor = 0xFF0000;  // blue
constexpr UINT ID_SHAPE_RECTANGLE = 33247;
constexpr UINT ID_SHAPE_ELLIPSE = 33248;
constexpr UINT ID_SHAPE_USER_POLYGON = 33256;

// Outlines drawn by NOT-XOR with the blue preview pen and no fill, pen and brush restored after.
template <typename Draw>
void WithPreviewPen(CDC* pDC, Draw draw) {
  CPen pen(PS_SOLID, 1, kPreviewColor);
  CPen* pOldPen = pDC->SelectObject(&pen);
  CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
  const int oldRop = pDC->SetROP2(R2_NOTXORPEN);
  draw();
  pDC->SetROP2(oldRop);
  if (pOldBrush) pDC->SelectObject(pOldBrush);
  pDC->SelectObject(pOldPen);
}

// The point in client pixels of a document point.
CPoint ToClient(CDrawView* pView, CPoint p) {
  pView->DocToClient(p);
  return p;
}

// Turns a point list into the nodes of one closed subpath of straight segments.
std::vector<PolyNode> ClosedLineNodes(const POINT* points, int n) {
  std::vector<PolyNode> nodes(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) nodes[static_cast<size_t>(i)] = {NODE_LINE, points[i].x, points[i].y};
  nodes.front().flags |= NODE_FIRST;
  nodes.back().flags |= NODE_CLOSED | NODE_LAST;
  return nodes;
}

}  // namespace

bool CToolShape::StarValuesOf(UINT nShapeID, int& corners, BOOL& bStar, int& depth) {
  struct Star {
    UINT id;
    int corners;
    BOOL star;
    int depth;
  };
  static constexpr Star kStars[] = {{33249, 3, FALSE, 0}, {33250, 5, FALSE, 0}, {33251, 6, FALSE, 0},
                                    {33252, 8, FALSE, 0}, {33253, 5, TRUE, 59}, {33254, 6, TRUE, 44},
                                    {33255, 12, TRUE, 60}};
  for (const Star& s : kStars) {
    if (s.id != nShapeID) continue;
    corners = s.corners;
    bStar = s.star;
    depth = s.depth;
    return true;
  }
  return false;
}

void CToolShape::OnLButtonDown(CDrawView* pView, UINT nFlags, CPoint& point) {
  CPoint d = point;
  pView->ClientToDoc(d);
  m_ptStart = m_ptEnd = d;
  if (pView->SnapPoint(d)) {
    m_ptStart = m_ptEnd = d;
    s_ptPressed = s_ptLast = ToClient(pView, d);
  } else {
    CTool::OnLButtonDown(pView, nFlags, point);
  }
  if (pView->m_toolMode == kToolFigure) {
    // The figure is made at its natural size at the pressed point; the drag fits it.
    m_pFigure = BuildFigure(pView->m_nFigureShape);
    if (m_pFigure) {
      CRect rc = m_pFigure->m_position;
      rc.OffsetRect(m_ptStart);
      m_pFigure->SetLineColor(kPreviewColor, FALSE);
      m_pFigure->SetNoFill();
      m_pFigure->SetRect(rc);
    }
  }
  pView->SetCapture();
}

void CToolShape::OnMouseMove(CDrawView* pView, UINT nFlags, CPoint& point) {
  SetCursor(LoadStandardCursor(IDC_CROSS));
  if (CWnd::GetCapture() != pView) return;
  CPoint p = point;
  const int mode = pView->m_toolMode;
  if ((nFlags & MK_CONTROL) && mode != kToolLine) {
    // A square: the height takes the width, sign included; a snapped edge decides the other.
    CPoint end = p;
    pView->ClientToDoc(end);
    end.y = m_ptStart.y + (end.x - m_ptStart.x);
    CPoint snapped = end;
    pView->SnapPoint(snapped);
    if (snapped.x != end.x) {
      end = snapped;
      end.y = m_ptStart.y + (end.x - m_ptStart.x);
    } else if (snapped.y != end.y) {
      end = snapped;
      end.x = m_ptStart.x + (end.y - m_ptStart.y);
    }
    m_ptEnd = end;
    p = ToClient(pView, end);
  } else if (nFlags & MK_CONTROL) {
    // A horizontal or vertical line, whichever the pointer is nearer; a tie is vertical.
    if (std::abs(s_ptPressed.x - p.x) > std::abs(s_ptPressed.y - p.y))
      p.y = s_ptPressed.y;
    else
      p.x = s_ptPressed.x;
    m_ptEnd = p;
    pView->ClientToDoc(m_ptEnd);
  } else {
    m_ptEnd = p;
    pView->ClientToDoc(m_ptEnd);
    pView->SnapPoint(m_ptEnd);
    p = ToClient(pView, m_ptEnd);
  }
  const CRect docRect(m_ptStart, m_ptEnd);
  pView->UpdateStatusBar(&docRect);
  if (mode == kToolFigure)
    DrawFigurePreview(pView, docRect);
  else
    DrawPreview(pView, CRect(s_ptPressed, p));
  s_ptLast = p;
}

void CToolShape::OnLButtonUp(CDrawView* pView, UINT nFlags, CPoint& point) {
  if (CWnd::GetCapture() != pView) return;
  pView->HideFeedback();
  if (std::abs(point.x - s_ptPressed.x) < 2 && std::abs(point.y - s_ptPressed.y) < 2) {
    // A click makes nothing; the figure built for it goes.
    m_pFigure.reset();
    CTool::OnLButtonUp(pView, nFlags, point);
    return;
  }
  // The rectangle the last move left, not the release point.
  CObjPoly* pObj = CreateShape(pView, CRect(m_ptStart, m_ptEnd));
  CTool::OnLButtonUp(pView, nFlags, point);
  if (!pObj) return;
  pView->m_rectDoc = pObj->m_position;
  pView->m_rectSelection = pObj->m_position;
  pView->DocToClientRect(pView->m_rectSelection);
  pView->Select(pObj);
  pView->DoAction(0);
  pView->InvalObj(pObj);
}

CObjPoly* CToolShape::CreateShape(CDrawView* pView, const CRect& r) {
  CDrawDoc* pDoc = pView->GetDocument();
  if (!pDoc) return nullptr;
  std::unique_ptr<CObjPoly> pObj;
  const int mode = pView->m_toolMode;
  const UINT shape = mode == kToolCircle ? ID_SHAPE_ELLIPSE : pView->m_nBasicShape;
  if (mode == kToolLine) {
    const PolyNode nodes[2] = {{NODE_FIRST | NODE_LINE, r.left, r.top},
                               {NODE_LAST | NODE_LINE, r.right, r.bottom}};
    pObj = std::make_unique<CObjPoly>(nodes, 2);
  } else if (mode == kToolFigure) {
    if (!m_pFigure) return nullptr;
    pObj = std::move(m_pFigure);
    pObj->SetRect(r);
  } else if (mode == kToolBasicShape || mode == kToolCircle) {
    if (shape == ID_SHAPE_RECTANGLE) {
      PolyNode nodes[5];
      MakeRectPath(nodes, r.left, r.top, r.right, r.bottom);
      pObj = std::make_unique<CObjPoly>(nodes, 5);
    } else if (shape == ID_SHAPE_ELLIPSE) {
      PolyNode nodes[13];
      if (MakeEllipsePath(nodes, r.left, r.top, r.right, r.bottom) != 13) return nullptr;
      pObj = std::make_unique<CObjPoly>(nodes, 13);
    } else {
      // The preview stored the shape's star values already; a drag without a move has none yet.
      StarValuesOf(shape, m_nStarCorners, m_bStar, m_nStarDepth);
      std::vector<POINT> points(static_cast<size_t>(2 * std::max(m_nStarCorners, 0) + 1));
      const int n = MakeStarPolygon(points.data(), r.left, r.top, r.right, r.bottom, m_nStarCorners, m_bStar,
                                    m_nStarDepth);
      if (n < 4) return nullptr;  // no polygon of that corner count
      const std::vector<PolyNode> nodes = ClosedLineNodes(points.data(), n);
      pObj = std::make_unique<CObjPoly>(nodes.data(), n);
    }
  } else {
    return nullptr;
  }
  // The main frame's current drawing attributes replace what the path was made with. (The main
  // frame has no switch for the outline yet: new shapes have one.)
  if (const CMainFrame* pMain = GetMainFrame()) {
    pObj->m_logpen.lopnColor = pMain->GetCurrentLineColor();
    pObj->m_bPen = TRUE;
    pObj->m_logpen.lopnStyle = pMain->GetCurrentPenStyle();
    pObj->m_logbrush.lbColor = pMain->GetCurrentFillColor();
    pObj->m_bBrush = !pMain->GetNoFill();
    pObj->m_lineWidth = pMain->GetCurrentLineWidth();
  }
  CObjPoly* pNew = pObj.release();
  pDoc->Add(pNew);
  return pNew;
}

// ---- feedback ----------------------------------------------------------------------------------

void CToolShape::DrawPreview(CDrawView* pView, const CRect& rc) {
  const int mode = pView->m_toolMode;
  UINT shape = mode == kToolCircle ? ID_SHAPE_ELLIPSE : pView->m_nBasicShape;
  if (mode == kToolBasicShape && shape != ID_SHAPE_USER_POLYGON &&
      StarValuesOf(shape, m_nStarCorners, m_bStar, m_nStarDepth)) {
    shape = ID_SHAPE_USER_POLYGON;  // drawn from the values now held
  }
  const int corners = m_nStarCorners, depth = m_nStarDepth;
  const BOOL bStar = m_bStar;
  pView->ShowFeedback(nullptr, [=](CDC* pDC) {
    WithPreviewPen(pDC, [&] {
      if (mode == kToolLine) {
        pDC->MoveTo(rc.left, rc.top);
        pDC->LineTo(rc.right, rc.bottom);
      } else if (shape == ID_SHAPE_RECTANGLE) {
        pDC->Rectangle(&rc);
      } else if (shape == ID_SHAPE_ELLIPSE) {
        pDC->Ellipse(&rc);
      } else {
        DrawStarPreview(pDC, rc, corners, bStar, depth);
      }
    });
  });
}

void CToolShape::DrawStarPreview(CDC* pDC, const CRect& rc, int corners, BOOL bStar, int depth) {
  std::vector<POINT> points(static_cast<size_t>(2 * std::max(corners, 0) + 1));
  const int n = MakeStarPolygon(points.data(), rc.left, rc.top, rc.right, rc.bottom, corners, bStar, depth);
  if (n < 2) return;
  pDC->MoveTo(points[0]);
  pDC->PolylineTo(points.data(), n);
}

void CToolShape::DrawFigurePreview(CDrawView* pView, const CRect& docRect) {
  if (!m_pFigure) return;
  // One copy of the figure in the rectangle serves every drawing of this outline.
  std::shared_ptr<CDrawObj> pCopy(m_pFigure->Clone(nullptr, FALSE), [](CDrawObj* p) { p->Delete(); });
  auto* pPath = static_cast<CObjPoly*>(pCopy.get());
  pPath->RecalcBounds();
  pPath->SetNoFill();
  pPath->SetLineColor(kPreviewColor, FALSE);
  pPath->SetRect(docRect);
  pView->ShowFeedback(nullptr, [pCopy, pView](CDC* pDC) {
    const int oldRop = pDC->SetROP2(R2_NOTXORPEN);
    pCopy->Draw(pDC, &pView->m_screenMapper);
    pDC->SetROP2(oldRop);
  });
}
