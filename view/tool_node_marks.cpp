// The node tool's marks, all drawn by XOR so that drawing a mark again removes it: a hollow
// square at every node or character point (R2_NOT), a filled inverted square at every selected
// one (DSTINVERT), the dotted blue handle lines with red handle squares (R2_NOTXORPEN), the red
// diamond at a marked segment point, and the segments around the selected nodes during a drag.
#include "model/obj_poly.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_const.h"
#include "platform/gdi/pen.h"
#include "text/obj_text.h"
#include "view/draw_view.h"
#include "view/tool_node_dc.h"

namespace {

// Both control point types of a curve. They get no node mark; they show only as handle squares
// when DrawControlHandles draws their segment.
bool IsControlPoint(const PolyNode& n) { return NodeType(n) == NODE_BEZIER1 || NodeType(n) == NODE_BEZIER2; }
// Both flags must be set: NODE_LAST alone, as on the end of an open subpath, does not make a
// closing node.
bool IsClosingNode(const PolyNode& n) {
  return (n.flags & (NODE_LAST | NODE_CLOSED)) == (NODE_LAST | NODE_CLOSED);
}

// DocToClient converts in place, so the conversion runs on a copy and the caller's document point
// stays as it was.
CPoint ClientOf(CDrawView* pView, POINT doc) {
  CPoint p(doc);
  pView->DocToClient(p);
  return p;
}

// Whether a mark of that half-size around p lies wholly outside the area (none: never).
bool Outside(const RECT* pArea, CPoint p, int half) {
  // The right and bottom edges of the area are exclusive. With half 3 and left 10, a mark at x 6
  // covers 3 to 9 and is outside, while one at x 7 reaches pixel 10 and is drawn.
  return pArea && (p.x + half < pArea->left || p.x - half >= pArea->right || p.y + half < pArea->top ||
                   p.y - half >= pArea->bottom);
}

// The raster operation, pen and brush of one kind of mark, restored afterwards.
class MarkPen {
 public:
  // Members are initialised in declaration order, so m_pen exists before it is selected and the
  // old raster operation and pen are kept for the destructor.
  MarkPen(CDC* pDC, int rop, int style, COLORREF colour, bool bNullBrush)
      : m_pDC(pDC),
        m_pen(style, 1, colour),
        m_oldRop(pDC->SetROP2(rop)),
        m_pOldPen(pDC->SelectObject(&m_pen)) {
    // Rectangle also fills its interior with the current brush under the same raster operation;
    // the null brush keeps the squares hollow.
    if (bNullBrush) m_pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
  }
  // The old pen goes back into the DC here, before m_pen is destroyed as a member, because a GDI
  // pen must not be deleted while it is selected.
  ~MarkPen() {
    if (m_pOldBrush) m_pDC->SelectObject(m_pOldBrush);
    m_pDC->SelectObject(m_pOldPen);
    m_pDC->SetROP2(m_oldRop);
  }
  // A copy would restore the DC a second time, so copying is ruled out.
  MarkPen(const MarkPen&) = delete;
  MarkPen& operator=(const MarkPen&) = delete;

 private:
  CDC* m_pDC;
  CPen m_pen;
  int m_oldRop;
  CPen* m_pOldPen;
  CGdiObject* m_pOldBrush = nullptr;
};

// The hollow square of one node: 7 x 7, 9 x 9 for a subpath's last node.
void HollowMark(CDC* pDC, CPoint p, bool bLast) {
  // Rectangle leaves out its right and bottom edge, hence the + 1: with r = 3 the square runs from
  // p.x - 3 to p.x + 3, which is 7 pixels.
  const int r = bLast ? 4 : 3;
  pDC->Rectangle(p.x - r, p.y - r, p.x + r + 1, p.y + r + 1);
}

}  // namespace

CObjPoly* CToolNodeEdit::EditedPath() const { return dynamic_cast<CObjPoly*>(m_pEditObj); }

CObjText* CToolNodeEdit::EditedText() const { return dynamic_cast<CObjText*>(m_pEditObj); }

// ---- the node marks -----------------------------------------------------------------------------

void CToolNodeEdit::DrawAllNodeMarks(CDC* pDC, CDrawView* pView, const RECT* pArea) {
  // Works on m_pMarked rather than m_pEditObj, so the marks of an object can still be taken down
  // after another one has become the edited object.
  if (!m_pMarked) return;
  {
    MarkPen pen(pDC, R2_NOT, PS_SOLID, RGB(0, 0, 0), true);
    if (auto* pPath = dynamic_cast<CObjPoly*>(m_pMarked)) {
      for (const PolyNode& node : pPath->m_nodes) {
        if (IsControlPoint(node)) continue;
        const CPoint p = ClientOf(pView, {node.x, node.y});
        // The half-size 4 of the largest mark serves for every node: a small mark just outside the
        // area may be drawn for nothing, but a visible one is not skipped.
        if (!Outside(pArea, p, 4)) HollowMark(pDC, p, (node.flags & NODE_LAST) != 0);
      }
    } else if (auto* pText = dynamic_cast<CObjText*>(m_pMarked)) {
      for (int i = 0; i < pText->m_charCount; ++i) {
        POINT node;
        if (!pText->GetCharNodePoint(i, &node)) continue;
        const CPoint p = ClientOf(pView, node);
        if (!Outside(pArea, p, 3)) HollowMark(pDC, p, false);
      }
    }
  }
  // The view's lists describe the edited object only, so filled marks belong to the marked object
  // only while the two are the same.
  if (m_pMarked == m_pEditObj) DrawSelectedNodeMarks(pDC, pView, 2);
}

void CToolNodeEdit::ShowNodeMarks(CDC* pDC, CDrawView* pView) {
  // Marks that are already up must not be drawn again, since a second XOR would erase them.
  if (m_pMarked || !m_pEditObj) return;
  WithNodeDC(pView, pDC, [&](CDC* dc) {
    // Set before drawing, because DrawAllNodeMarks and ShowControlHandles both do nothing while
    // m_pMarked is null.
    m_pMarked = m_pEditObj;
    CRect client;
    pView->GetClientRect(&client);
    // Moves the window rectangle into the scrolled coordinates the marks are drawn in: with a
    // vertical scroll of 200, rows 0 to 600 become 200 to 800.
    client.OffsetRect(pView->GetScrollPosition());
    DrawAllNodeMarks(dc, pView, &client);
    ShowControlHandles(dc, pView);
  });
}

// Erasing repeats the drawing from the present nodes and selection, so this has to run before
// either of them changes. The segment point and the handles go down even when no node marks are
// up.
void CToolNodeEdit::HideNodeMarks(CDC* pDC, CDrawView* pView) {
  WithNodeDC(pView, pDC, [&](CDC* dc) {
    HideSegmentPoint(dc, pView);
    HideControlHandles(dc, pView);
    if (!m_pMarked) return;
    CRect client;
    pView->GetClientRect(&client);
    client.OffsetRect(pView->GetScrollPosition());
    DrawAllNodeMarks(dc, pView, &client);
    // Cleared only after the drawing, which needs it to find the object.
    m_pMarked = nullptr;
  });
}

void CToolNodeEdit::DrawNodeMarks(CDC* pDC, CDrawView* pView) {
  if (m_pMarked)
    HideNodeMarks(pDC, pView);
  else
    ShowNodeMarks(pDC, pView);
}

void CToolNodeEdit::DrawSelectedNodeMarks(CDC* pDC, CDrawView* pView, int s) {
  if (CObjPoly* pPath = EditedPath()) {
    const PolyNode* pLastFirst = nullptr;
    for (PolyNode* pNode : pView->m_nodeSelection) {
      // Pointers that do not lie in this path's node array are passed over, as are the control
      // points that stand between two selected ends.
      if (pPath->NodeIndexOf(pNode) < 0 || IsControlPoint(*pNode)) continue;
      // The list is in node order, so a subpath's first node is met before its closing node and
      // can be compared with it below.
      if (pNode->flags & NODE_FIRST) pLastFirst = pNode;
      // The closing node shares its first node's point: that point is inverted once.
      if (IsClosingNode(*pNode) && pLastFirst && pLastFirst->x == pNode->x && pLastFirst->y == pNode->y)
        continue;
      // With s = 2 this gives 5 x 5, or 7 x 7 for a last node, which just fills the inside of the
      // 7 x 7 or 9 x 9 hollow square without touching its outline.
      const int half = (pNode->flags & NODE_LAST) ? s + 1 : s;
      const CPoint p = ClientOf(pView, {pNode->x, pNode->y});
      pDC->PatBlt(p.x - half, p.y - half, 2 * half + 1, 2 * half + 1, DSTINVERT);
    }
  } else if (CObjText* pText = EditedText()) {
    for (UINT index : pView->m_textNodeSelection) {
      POINT node;
      if (!pText->GetCharNodePoint(static_cast<int>(index), &node)) continue;
      const CPoint p = ClientOf(pView, node);
      pDC->PatBlt(p.x - s, p.y - s, 2 * s + 1, 2 * s + 1, DSTINVERT);
    }
  }
}

// Draws from the current positions: a call before the nodes move takes their marks off, and a
// matching call afterwards puts them up at the new place. The handles are not included.
void CToolNodeEdit::DrawMarksOfSelection(CDC* pDC, CDrawView* pView) {
  if (m_pMarked != m_pEditObj || !m_pMarked) return;
  {
    MarkPen pen(pDC, R2_NOT, PS_SOLID, RGB(0, 0, 0), true);
    if (CObjPoly* pPath = EditedPath()) {
      for (PolyNode* pNode : pView->m_nodeSelection)
        if (pPath->NodeIndexOf(pNode) >= 0 && !IsControlPoint(*pNode))
          HollowMark(pDC, ClientOf(pView, {pNode->x, pNode->y}), (pNode->flags & NODE_LAST) != 0);
    } else if (CObjText* pText = EditedText()) {
      for (UINT index : pView->m_textNodeSelection) {
        POINT node;
        if (pText->GetCharNodePoint(static_cast<int>(index), &node))
          HollowMark(pDC, ClientOf(pView, node), false);
      }
    }
  }
  DrawSelectedNodeMarks(pDC, pView, 2);
}

void CToolNodeEdit::PaintMarks(CDC* pDC, CDrawView* pView) {
  CRect area;
  pDC->GetClipBox(&area);
  CRect client;
  pView->GetClientRect(&client);
  client.OffsetRect(pView->GetScrollPosition());
  CRect covered;
  covered.IntersectRect(area, client);
  // Only a full repaint may forget marks. After a partial one the old marks still stand on the
  // rest of the window and must later be erased by XOR.
  if (covered == client) {
    // The whole window is painted afresh: whatever the tool had on it is gone unless it is drawn
    // now, so marks of an object that is no longer the one edited stay away.
    CDrawObj* pWanted = pView->m_selection.size() == 1 ? pView->m_selection.front() : nullptr;
    if (m_pMarked && (m_pMarked != pWanted || m_pMarked->m_bHidden)) {
      // The state is reset without drawing, because an XOR over the freshly painted window would
      // put the marks up instead of removing them.
      m_pMarked = nullptr;
      m_bHandlesShown = false;
      m_bSegmentPointShown = false;
    }
  }
  DrawAllNodeMarks(pDC, pView, &area);
  // The drawing functions are called directly, since ShowControlHandles and ShowSegmentPoint
  // return at once while their flags say the marks are up.
  if (m_bHandlesShown) DrawControlHandles(pDC, pView);
  if (m_bSegmentPointShown) DrawSegmentPointMark(pDC, m_shownSegmentPoint, pView);
}

// ---- handles and the segment point ------------------------------------------------------------

void CToolNodeEdit::DrawHandleMark(CDC* pDC, POINT p) {
  // R2_NOTXORPEN gives the pen's own colour on a white background and restores the pixels when the
  // same figure is drawn again.
  MarkPen pen(pDC, R2_NOTXORPEN, PS_SOLID, RGB(255, 0, 0), true);
  pDC->Rectangle(p.x - 2, p.y - 2, p.x + 3, p.y + 3);
}

namespace {

// The handle segments of the node tool's selection: start node, two control points, end node.
std::vector<int> HandleSegments(const CObjPoly& path, const std::vector<PolyNode*>& sel) {
  std::vector<int> starts;
  // The node whose incoming segment and the node whose outgoing segment get handles; they differ
  // only for a first and closing node selected together.
  int in = -1, out = -1;
  bool pair = false;
  if (sel.size() == 1) {
    in = out = path.NodeIndexOf(sel[0]);
  } else if (sel.size() == 2) {
    const int a = path.NodeIndexOf(sel[0]), b = path.NodeIndexOf(sel[1]);
    // Node order puts the first node at sel[0] and the closing node at sel[1]. Two selected ends
    // of one curve make four entries with their control points, so they get no handles.
    if (a >= 0 && b >= 0 && (path.m_nodes[a].flags & NODE_FIRST) && IsClosingNode(path.m_nodes[b]))
      in = b, out = a, pair = true;
  }
  if (in < 0 || out < 0) return starts;
  const std::vector<PolyNode>& n = path.m_nodes;
  // A curve takes four consecutive nodes: for an end node at index 6 the segment starts at 3, with
  // control points 4 and 5.
  if (NodeType(n[in]) == NODE_BEZIER_END && in >= 3 && (pair || !(n[in].flags & NODE_FIRST)))
    starts.push_back(in - 3);
  // The bounds test comes first, so that the nodes at out + 1 and out + 3 are read only when they
  // exist.
  if (out + 3 < path.NodeCount() && NodeType(n[out + 1]) == NODE_BEZIER1 &&
      NodeType(n[out + 3]) == NODE_BEZIER_END && (pair || !(n[out].flags & NODE_LAST)))
    starts.push_back(out);
  return starts;
}

}  // namespace

void CToolNodeEdit::DrawControlHandles(CDC* pDC, CDrawView* pView) {
  CObjPoly* pPath = EditedPath();
  if (!pPath) return;
  const std::vector<int> starts = HandleSegments(*pPath, pView->m_nodeSelection);
  for (int i : starts) {
    CPoint p[4];
    for (int k = 0; k < 4; ++k) p[k] = ClientOf(pView, {pPath->m_nodes[i + k].x, pPath->m_nodes[i + k].y});
    {
      MarkPen pen(pDC, R2_NOTXORPEN, PS_DOT, RGB(0, 0, 255), false);
      // Each control point is joined to its own end of the curve, p[0] to p[1] and p[3] to p[2];
      // the two control points are not joined.
      pDC->MoveTo(p[0]);
      pDC->LineTo(p[1]);
      pDC->MoveTo(p[2]);
      pDC->LineTo(p[3]);
    }
    DrawHandleMark(pDC, p[1]);
    DrawHandleMark(pDC, p[2]);
  }
}

void CToolNodeEdit::ShowControlHandles(CDC* pDC, CDrawView* pView) {
  // When the selection has no handle segments the flag stays false, so a later hide does not draw
  // anything by mistake.
  if (m_bHandlesShown || !m_pMarked || m_pMarked != m_pEditObj || !EditedPath() ||
      HandleSegments(*EditedPath(), pView->m_nodeSelection).empty())
    return;
  WithNodeDC(pView, pDC, [&](CDC* dc) { DrawControlHandles(dc, pView); });
  m_bHandlesShown = true;
}

// The handles are worked out again from the selection and the nodes, so both must still be as they
// were when the handles were shown.
void CToolNodeEdit::HideControlHandles(CDC* pDC, CDrawView* pView) {
  if (!m_bHandlesShown) return;
  WithNodeDC(pView, pDC, [&](CDC* dc) { DrawControlHandles(dc, pView); });
  m_bHandlesShown = false;
}

void CToolNodeEdit::DrawSegmentPointMark(CDC* pDC, POINT point, CDrawView* pView) {
  MarkPen pen(pDC, R2_NOTXORPEN, PS_SOLID, RGB(255, 0, 0), false);
  const CPoint c = ClientOf(pView, point);
  const int x0 = c.x - 3, y0 = c.y - 3;
  // LineTo leaves out its end pixel, so the rows are 1, 3, 5, 7, 5, 3 and 1 pixels wide. No pixel
  // is drawn twice, which would cancel it.
  static const int kInset[7] = {3, 2, 1, 0, 1, 2, 3};
  for (int row = 0; row < 7; ++row) {
    pDC->MoveTo(x0 + kInset[row], y0 + row);
    pDC->LineTo(x0 + 7 - kInset[row], y0 + row);
  }
}

void CToolNodeEdit::ShowSegmentPoint(CDC* pDC, CDrawView* pView) {
  if (m_bSegmentPointShown) return;
  // The point is kept apart from m_segmentPoint, which may change while the mark is up; hiding
  // must draw at the place where the mark was put.
  m_shownSegmentPoint = m_segmentPoint;
  WithNodeDC(pView, pDC, [&](CDC* dc) { DrawSegmentPointMark(dc, m_shownSegmentPoint, pView); });
  m_bSegmentPointShown = true;
}

void CToolNodeEdit::HideSegmentPoint(CDC* pDC, CDrawView* pView) {
  if (!m_bSegmentPointShown) return;
  WithNodeDC(pView, pDC, [&](CDC* dc) { DrawSegmentPointMark(dc, m_shownSegmentPoint, pView); });
  m_bSegmentPointShown = false;
}

// ---- drag feedback ------------------------------------------------------------------------------

void CToolNodeEdit::DrawSelectedSegments(CDC* pDC, CDrawView* pView) {
  if (!m_pEditObj) return;
  // R2_NOT inverts the screen whatever the pen colour, so the same call with unmoved nodes removes
  // the feedback again.
  MarkPen pen(pDC, R2_NOT, PS_SOLID, RGB(255, 255, 255), false);
  m_pEditObj->DrawNodeSegments(pDC, pView);
}
