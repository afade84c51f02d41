// The node tool's selection: which nodes of the edited path, or characters of the edited text,
// are selected, kept in the view's two lists. Points are compared by equal document coordinates,
// so nodes at one place are selected, deselected and tested together.
#include <algorithm>
#include <functional>

#include "model/geometry/node_edit.h"
#include "model/obj_poly.h"
#include "text/obj_text.h"
#include "view/draw_view.h"
#include "view/tool_node_dc.h"

namespace {

bool IsControlPoint(const PolyNode& n) { return NodeType(n) == NODE_BEZIER1 || NodeType(n) == NODE_BEZIER2; }
// Exact equality without tolerance: a caller has to pass the coordinates of a node, not a mouse
// position near it.
bool At(const PolyNode& n, POINT p) { return n.x == p.x && n.y == p.y; }

// Puts node i into the node-ordered list, with the control points of a curve segment whose other
// end is already selected, so that the two ends and the curve between them move together.
void InsertSelected(CObjPoly& path, std::vector<PolyNode*>& sel, int i) {
  std::vector<PolyNode>& nodes = path.m_nodes;
  const int n = path.NodeCount();
  PolyNode* pNode = &nodes[static_cast<size_t>(i)];
  // All pointers lead into one node array, so ordering them by address is ordering them by node
  // index.
  auto it = std::upper_bound(sel.begin(), sel.end(), pNode, std::less<const PolyNode*>());
  if (it != sel.begin() && *std::prev(it) == pNode) return;  // already selected
  it = sel.insert(it, pNode);
  // Kept as an index because the inserts below may invalidate the iterator.
  size_t pos = static_cast<size_t>(it - sel.begin());
  // The segment before the node: with node 0 selected and i = 3, nodes 1 and 2 go in between,
  // giving 0, 1, 2, 3. pos then moves from 1 to 3 so that it still points at the node for the next
  // test.
  if (NodeType(*pNode) == NODE_BEZIER_END && i >= 3 && pos > 0 &&
      sel[pos - 1] == &nodes[static_cast<size_t>(i - 3)]) {
    sel.insert(sel.begin() + static_cast<std::ptrdiff_t>(pos),
               {&nodes[static_cast<size_t>(i - 2)], &nodes[static_cast<size_t>(i - 1)]});
    pos += 2;
  }
  // The segment after the node. If its far end is selected it must be the next entry, because the
  // control points are not in the list yet.
  if (i + 3 < n && !(pNode->flags & NODE_LAST) &&
      NodeType(nodes[static_cast<size_t>(i + 1)]) == NODE_BEZIER1 && pos + 1 < sel.size() &&
      sel[pos + 1] == &nodes[static_cast<size_t>(i + 3)])
    sel.insert(sel.begin() + static_cast<std::ptrdiff_t>(pos + 1),
               {&nodes[static_cast<size_t>(i + 1)], &nodes[static_cast<size_t>(i + 2)]});
}

}  // namespace

bool CToolNodeEdit::HasSelection(const CDrawView* pView) const {
  // For a path only the pointer list counts; the index list may hold scratch values then.
  if (EditedPath()) return !pView->m_nodeSelection.empty();
  if (EditedText()) return !pView->m_textNodeSelection.empty();
  return false;
}

// Changes the lists only and draws nothing, so the marks on the screen are the caller's to keep in
// step.
int CToolNodeEdit::SelectNode(POINT point, CDrawView* pView) {
  if (CObjText* pText = EditedText()) {
    for (int i = 0; i < pText->m_charCount; ++i) {
      POINT node;
      if (pText->GetCharNodePoint(i, &node) && node.x == point.x && node.y == point.y) {
        pView->m_textNodeSelection.push_back(static_cast<UINT>(i));
        break;
      }
    }
    return 1;
  }
  CObjPoly* pPath = EditedPath();
  if (!pPath) return 0;
  const int n = pPath->NodeCount();
  int i = 0;
  while (i < n && !At(pPath->m_nodes[static_cast<size_t>(i)], point)) ++i;
  if (i == n) return 0;
  InsertSelected(*pPath, pView->m_nodeSelection, i);
  // The first node of a closed subpath brings the closing node that lies on it.
  if (pPath->m_nodes[static_cast<size_t>(i)].flags & NODE_FIRST) {
    // Example with a closed path of two curves, nodes 0 to 6, and node 3 selected: picking node 0
    // first adds 0, 1 and 2, then closing node 6 brings 4 and 5, so the whole path is selected.
    for (int j = i + 1; j < n; ++j) {
      if (At(pPath->m_nodes[static_cast<size_t>(j)], point)) {
        InsertSelected(*pPath, pView->m_nodeSelection, j);
        break;
      }
    }
  }
  return 1;
}

void CToolNodeEdit::DeselectNode(POINT point, CDrawView* pView) {
  if (CObjText* pText = EditedText()) {
    std::erase_if(pView->m_textNodeSelection, [&](UINT index) {
      POINT node;
      return pText->GetCharNodePoint(static_cast<int>(index), &node) && node.x == point.x &&
             node.y == point.y;
    });
    return;
  }
  CObjPoly* pPath = EditedPath();
  if (!pPath) return;
  std::vector<PolyNode*>& sel = pView->m_nodeSelection;
  // Everything at the point goes, so a closed subpath loses its first and its closing node
  // together.
  std::erase_if(sel, [&](const PolyNode* p) { return At(*p, point); });
  // Control points stand in the list only between the two selected ends of their curve; with an
  // end gone they would be dragged and converted on their own.
  const std::vector<PolyNode*> kept = sel;
  auto selected = [&](const PolyNode* p) {
    return std::binary_search(kept.begin(), kept.end(), p, std::less<const PolyNode*>());
  };
  std::erase_if(sel, [&](const PolyNode* p) {
    const int i = pPath->NodeIndexOf(p);
    if (i < 0 || !IsControlPoint(*p)) return false;
    // Both control points lead to the same start: for a curve from node 3 to node 6, control point
    // 4 steps back by one and control point 5 by two.
    const int start = NodeType(*p) == NODE_BEZIER1 ? i - 1 : i - 2;
    const int end = start + 3;
    // The index checks stand before the lookups, so no address is taken outside the node array.
    return start < 0 || end >= pPath->NodeCount() || !selected(&pPath->m_nodes[static_cast<size_t>(start)]) ||
           !selected(&pPath->m_nodes[static_cast<size_t>(end)]);
  });
}

BOOL CToolNodeEdit::IsNodeSelected(POINT point, CDrawView* pView) const {
  if (CObjText* pText = EditedText()) {
    for (UINT index : pView->m_textNodeSelection) {
      POINT node;
      if (pText->GetCharNodePoint(static_cast<int>(index), &node) && node.x == point.x && node.y == point.y)
        return TRUE;
    }
    return FALSE;
  }
  if (!EditedPath()) return FALSE;
  return std::any_of(pView->m_nodeSelection.begin(), pView->m_nodeSelection.end(),
                     [&](const PolyNode* p) { return At(*p, point); });
}

void CToolNodeEdit::SelectNodesInRect(CDrawView* pView, const RECT& clientRect) {
  // The old node selection stays untouched in this case.
  if (pView->m_selection.empty()) return;
  CRect r(clientRect);
  // A rubber band may be pulled in any direction, and the conversion to document units may swap
  // edges too, so the rectangle is put in order before and after it.
  r.NormalizeRect();
  pView->ClientToDocRect(r);
  r.NormalizeRect();
  auto inside = [&](LONG x, LONG y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; };
  if (CObjPoly* pPath = EditedPath()) {
    std::vector<PolyNode*>& sel = pView->m_nodeSelection;
    std::vector<PolyNode>& nodes = pPath->m_nodes;
    // The list is replaced without drawing. Filled marks and handles of the old selection have to
    // be down already, since they can no longer be worked out from it.
    sel.clear();
    for (size_t i = 0; i < nodes.size(); ++i) {
      if (IsControlPoint(nodes[i]) || !inside(nodes[i].x, nodes[i].y)) continue;
      // Nodes are visited in ascending order, so a selected start is the last entry: with node 3
      // in the list, reaching node 6 adds 4 and 5 before it. If node 3 lies outside the rectangle,
      // 6 goes in alone.
      if (NodeType(nodes[i]) == NODE_BEZIER_END && i >= 3 && !sel.empty() && sel.back() == &nodes[i - 3]) {
        sel.push_back(&nodes[i - 2]);
        sel.push_back(&nodes[i - 1]);
      }
      sel.push_back(&nodes[i]);
    }
  } else if (CObjText* pText = EditedText()) {
    pView->m_textNodeSelection.clear();
    for (int i = 0; i < pText->m_charCount; ++i) {
      POINT node;
      if (pText->GetCharNodePoint(i, &node) && inside(node.x, node.y))
        pView->m_textNodeSelection.push_back(static_cast<UINT>(i));
    }
  }
}

// The marks are drawn from the lists, so they are taken down before the lists are emptied. The
// hollow node marks and a segment point mark stay up.
void CToolNodeEdit::ClearSelection(CDrawView* pView) {
  WithNodeDC(pView, nullptr, [&](CDC* dc) {
    HideControlHandles(dc, pView);
    if (m_pMarked && m_pMarked == m_pEditObj) DrawSelectedNodeMarks(dc, pView, 2);
  });
  pView->m_nodeSelection.clear();
  pView->m_textNodeSelection.clear();
}

// Meant to be called in pairs, once before the lists change and once after. It leaves the control
// handles alone.
void CToolNodeEdit::ToggleSelectedMarks(CDrawView* pView) {
  if (!m_pMarked || m_pMarked != m_pEditObj) return;
  WithNodeDC(pView, nullptr, [&](CDC* dc) { DrawSelectedNodeMarks(dc, pView, 2); });
}

BOOL CToolNodeEdit::ConvertSegments(CObjPoly* pPath, CDrawView* pView, BOOL bToCurves) {
  if (!pPath || pPath != EditedPath()) return FALSE;
  NodePath path{pPath->m_nodes, pPath->m_counts};
  NodeSelection selection;
  // The conversion works on a copy of the path, where pointers into the original array mean
  // nothing, so the selection is passed as indices.
  for (const PolyNode* p : pView->m_nodeSelection) selection.push_back(pPath->NodeIndexOf(p));
  NodePath out;
  const bool changed = ConvertSelectedSegments(path, selection, bToCurves != FALSE, out);
  // Must come before the nodes are replaced: the filled marks are erased at the old nodes, and the
  // pointers would not survive the new array. It also happens when nothing was converted.
  ClearSelection(pView);
  if (!changed) return FALSE;
  pPath->m_nodes = std::move(out.nodes);
  pPath->m_counts = std::move(out.counts);
  return TRUE;
}

// Indices remain usable when the node array is replaced by a copy, while pointers into it do not.
// A text returns early because the index list is its real selection.
void CToolNodeEdit::SelectionToIndices(CDrawView* pView) {
  CObjPoly* pPath = EditedPath();
  if (!pPath) return;
  pView->m_textNodeSelection.clear();
  for (const PolyNode* p : pView->m_nodeSelection) {
    const int i = pPath->NodeIndexOf(p);
    if (i >= 0) pView->m_textNodeSelection.push_back(static_cast<UINT>(i));
  }
}

// Follows SelectionToIndices once the edited path holds the new node array. Indices beyond its end
// are dropped, and the scratch list is emptied afterwards.
void CToolNodeEdit::SelectionToPointers(CDrawView* pView) {
  CObjPoly* pPath = EditedPath();
  if (!pPath) return;
  pView->m_nodeSelection.clear();
  for (UINT i : pView->m_textNodeSelection)
    if (i < pPath->m_nodes.size()) pView->m_nodeSelection.push_back(&pPath->m_nodes[i]);
  pView->m_textNodeSelection.clear();
}
