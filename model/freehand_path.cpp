#include "model/freehand_path.h"

#include <vector>

#include "model/draw_doc.h"
#include "model/geometry/curve_fit.h"
#include "model/obj_poly.h"
#include "shell/main_frame.h"
#include "view/draw_view.h"

void CreateFreehandPath(const POINT* points, int count, CDrawView* pView) {
  if (!points || count < 1 || !pView) return;
  CDrawDoc* pDoc = pView->GetDocument();
  if (!pDoc) return;

  // The fit works in client pixels, so the stroke is followed as closely as the user drew it.
  std::vector<PolyNode> nodes;
  nodes.reserve(static_cast<size_t>(count) + 2);
  nodes.push_back({NODE_FIRST | NODE_LINE, points[0].x, points[0].y});
  FitPolylineToBeziers(points, count, nodes, kFreehandTolerance);
  // One, two or three nodes are straight lines and keep the flags the fit wrote.
  if (nodes.size() > 3) {
    PolyNode& last = nodes.back();
    if (last.x == nodes.front().x && last.y == nodes.front().y) last.flags |= NODE_CLOSED;
    last.flags |= NODE_LAST;
  }
  for (PolyNode& node : nodes) {
    POINT p{node.x, node.y};
    pView->ClientToDoc(p);
    node.x = p.x;
    node.y = p.y;
  }

  auto* pPath = new CObjPoly;
  pPath->m_counts.reserve(2);
  pPath->m_counts.assign(1, static_cast<int>(nodes.size()));
  pPath->m_nodes.reserve(nodes.size() + 1);
  pPath->m_nodes.assign(nodes.begin(), nodes.end());
  if (const CMainFrame* pMain = GetMainFrame()) {
    pPath->m_bBrush = pMain->GetNoFill() ? FALSE : TRUE;
    pPath->m_logbrush.lbColor = pMain->GetCurrentFillColor();
    pPath->m_logpen.lopnColor = pMain->GetCurrentLineColor();
    pPath->m_bPen = TRUE;
    pPath->m_bClosed = pPath->IsClosed();
    pPath->m_lineWidth = pMain->GetCurrentLineWidth();
    pPath->m_logpen.lopnStyle = static_cast<UINT>(pMain->GetCurrentPenStyle());
  } else {
    pPath->m_bPen = TRUE;
    pPath->m_bClosed = pPath->IsClosed();
  }

  // The bounds first: recording the new path shows its position and size on the status bar.
  pPath->RecalcBounds();
  pDoc->Add(pPath);
  pView->m_selection.clear();
  pView->m_selection.push_back(pPath);
  pView->DoAction(0);
  pPath->Invalidate();
}
