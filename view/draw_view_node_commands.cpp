// The node commands of Edit > Node, the node menu and the node bar: join two ends, split, delete,
// add, turn segments into curves or lines, line nodes up horizontally or vertically, and connect
// two ends with a new segment, on the marked nodes of the path the node tool edits. The geometry
// is the model's (model/geometry/node_edit.h); here are the undo snapshot, the result put in
// place, the repaint and when each command is available.
//
// Every command that changes the path records a node snapshot first (code 61), joining and
// turning segments into lines included, so each one is undone and redone like the others.
#include "model/draw_doc.h"
#include "model/geometry/primitives.h"
#include "model/obj_poly.h"
#include "platform/framework/cmd_ui.h"
#include "view/draw_view.h"

namespace {

// The first node of a subpath, or the last node of an open one.
bool IsEndNode(const PolyNode& n) { return (n.flags & NODE_FIRST) || (n.flags & 0xF0) == NODE_LAST; }

// The first node of a closed subpath and its closing node, marked together.
bool IsClosingPair(const std::vector<PolyNode*>& sel) {
  return sel.size() == 2 && (sel[0]->flags & NODE_FIRST) &&
         (sel[1]->flags & (NODE_LAST | NODE_CLOSED)) == (NODE_LAST | NODE_CLOSED);
}

NodePath PathOf(const CObjPoly& path) { return NodePath{path.m_nodes, path.m_counts}; }

NodeSelection IndicesOf(const CObjPoly& path, const std::vector<PolyNode*>& sel) {
  NodeSelection out;
  out.reserve(sel.size());
  for (const PolyNode* p : sel) out.push_back(path.NodeIndexOf(p));
  return out;
}

}  // namespace

// ---- availability -------------------------------------------------------------------------------

BOOL CDrawView::CanEditNodes() const {
  return m_toolMode == kToolNodeEdit && m_nodeTool.EditedPath() && !m_nodeSelection.empty();
}

void CDrawView::OnUpdateNodeJoin(CCmdUI* pCmdUI) {
  pCmdUI->Enable(CanEditNodes() && m_nodeSelection.size() == 2 && IsEndNode(*m_nodeSelection[0]) &&
                 IsEndNode(*m_nodeSelection[1]));
}

void CDrawView::OnUpdateNodeSplit(CCmdUI* pCmdUI) {
  // A marked point on a segment is split there (a node is put in first).
  pCmdUI->Enable(CanEditNodes() && (m_nodeSelection.size() == 1 || IsClosingPair(m_nodeSelection) ||
                                    m_nodeTool.m_state == kNodeSegmentPoint));
}

void CDrawView::OnUpdateNodeDelete(CCmdUI* pCmdUI) { pCmdUI->Enable(CanEditNodes()); }

void CDrawView::OnUpdateNodeSegments(CCmdUI* pCmdUI) {
  pCmdUI->Enable(CanEditNodes() && m_nodeSelection.size() >= 2 && !IsClosingPair(m_nodeSelection));
}

void CDrawView::OnUpdateNodeSeveral(CCmdUI* pCmdUI) {
  pCmdUI->Enable(CanEditNodes() && m_nodeSelection.size() > 1);
}

// ---- the common steps ---------------------------------------------------------------------------

CObjPoly* CDrawView::NodeCommandPath() {
  if (m_toolMode != kToolNodeEdit || m_selection.empty()) return nullptr;
  auto* pPath = dynamic_cast<CObjPoly*>(m_selection.front());
  return pPath && pPath == m_nodeTool.m_pEditObj ? pPath : nullptr;
}

void CDrawView::ReplaceNodes(CObjPoly* pPath, NodePath& result, const CRect& oldPosition) {
  // The marks of the selection go while the nodes they mark are still there.
  m_nodeTool.HideSegmentPoint(nullptr, this);
  m_nodeTool.ClearSelection(this);
  pPath->m_nodes = std::move(result.nodes);
  pPath->m_counts = std::move(result.counts);
  pPath->RecalcBounds();
  pPath->m_bClosed = pPath->IsClosed();
  CRect area = oldPosition;
  InvalUnion(area, pPath->m_position);
  // A wide outline reaches past the positions.
  InvalDocRect(oldPosition, std::max<LONG>(50, DocToClientLength(pPath->m_lineWidth)));
  InvalObj(pPath);
}

void CDrawView::RemoveEditedPath(CObjPoly* pPath, const CRect& oldPosition, bool bSnapshotTaken) {
  m_nodeTool.HideSegmentPoint(nullptr, this);
  m_nodeTool.ClearSelection(this);
  CDrawObj* pObj = pPath;
  // The snapshot just taken is undone, so that the path as it was is what the delete records:
  // undoing the delete then brings it back as it was, and the copy goes with the dropped step.
  if (bSnapshotTaken && m_nRedoCount == 0 && !m_undoList.empty() && m_undoList.back()->m_nCode == 61 &&
      m_undoList.back()->m_objects.back() == pPath && Undo() && m_selection.size() == 1)
    pObj = m_selection.front();
  m_nodeTool.End(this);
  m_selection = {pObj};
  DoAction(2);
  m_selection.clear();
  InvalDocRect(oldPosition, std::max<LONG>(8, DocToClientLength(pObj->m_lineWidth)));
  InvalObj(pObj);
}

void CDrawView::RunNodeCommand(bool bSnapshot,
                               const std::function<NodePath(const NodePath&, const NodeSelection&)>& op) {
  m_nodeTool.Resync(this);
  if (m_toolMode != kToolNodeEdit || m_selection.size() != 1) return;
  const bool bTaken = bSnapshot && DoAction(61);
  CObjPoly* pPath = NodeCommandPath();
  if (!pPath) return;
  const CRect old = pPath->m_position;
  NodePath result = op(PathOf(*pPath), IndicesOf(*pPath, m_nodeSelection));
  if (result.nodes.empty())
    RemoveEditedPath(pPath, old, bTaken);
  else
    ReplaceNodes(pPath, result, old);
}

// ---- the commands -------------------------------------------------------------------------------

void CDrawView::OnNodeJoin() {
  RunNodeCommand(true, [](const NodePath& p, const NodeSelection& s) { return JoinNodes(p, s); });
}

void CDrawView::OnNodeAlignHorizontal() {
  RunNodeCommand(true, [](const NodePath& p, const NodeSelection& s) { return AlignNodes(p, s, 0); });
}

void CDrawView::OnNodeAlignVertical() {
  RunNodeCommand(true, [](const NodePath& p, const NodeSelection& s) { return AlignNodes(p, s, 1); });
}

void CDrawView::ConnectNodes(int mode) {
  RunNodeCommand(true,
                 [mode](const NodePath& p, const NodeSelection& s) { return ConnectEndNodes(p, s, mode); });
}

void CDrawView::OnNodeConnectLine() { ConnectNodes(1); }
void CDrawView::OnNodeConnectCurve() { ConnectNodes(2); }
void CDrawView::OnNodeConnectVertical() { ConnectNodes(3); }
void CDrawView::OnNodeConnectHorizontal() { ConnectNodes(4); }

void CDrawView::OnNodeDelete() { DeleteNodes(); }

void CDrawView::DeleteNodes() {
  m_nodeTool.Resync(this);
  // Nothing marked deletes nothing and records nothing.
  if (m_toolMode != kToolNodeEdit || m_nodeSelection.empty()) return;
  const bool bTaken = DoAction(61);
  CObjPoly* pPath = NodeCommandPath();
  if (!pPath) return;
  const CRect old = pPath->m_position;
  NodePath result;
  if (DeleteSelectedNodes(PathOf(*pPath), IndicesOf(*pPath, m_nodeSelection), result)) {
    ReplaceNodes(pPath, result, old);
    return;
  }
  RemoveEditedPath(pPath, old, bTaken);
  OnToolSelect();
}

void CDrawView::OnNodeSplit() {
  m_nodeTool.Resync(this);
  if (m_toolMode != kToolNodeEdit || m_selection.size() != 1) return;
  const bool bTaken = DoAction(61);
  CObjPoly* pPath = NodeCommandPath();
  if (!pPath) return;
  const CRect old = pPath->m_position;
  if (m_nodeTool.m_state == kNodeSegmentPoint) {
    // A node is put at the marked point first, and it is where the path is split.
    NodePath inserted =
        InsertNodeOnCurve(PathOf(*pPath), IndicesOf(*pPath, m_nodeSelection), m_nodeTool.m_segmentPoint);
    m_nodeTool.HideSegmentPoint(nullptr, this);
    m_nodeTool.ClearSelection(this);
    pPath->m_nodes = std::move(inserted.nodes);
    pPath->m_counts = std::move(inserted.counts);
    m_nodeTool.SelectNode(m_nodeTool.m_segmentPoint, this);
    m_nodeTool.ToggleSelectedMarks(this);
  }
  m_nodeTool.m_state = kNodeIdle;
  NodePath result = SplitNodes(PathOf(*pPath), IndicesOf(*pPath, m_nodeSelection));
  if (result.nodes.empty()) {
    RemoveEditedPath(pPath, old, bTaken);
    return;
  }
  ReplaceNodes(pPath, result, old);
  pPath->m_bClosed = FALSE;
  CRect grown = old;
  GrowBounds(pPath->m_position.left, pPath->m_position.top, &grown);
  GrowBounds(pPath->m_position.right, pPath->m_position.bottom, &grown);
  InvalDocRect(grown, 8);
}

void CDrawView::OnNodeAdd() {
  m_nodeTool.Resync(this);
  if (m_toolMode != kToolNodeEdit || m_selection.size() != 1) return;
  DoAction(61);
  CObjPoly* pPath = NodeCommandPath();
  if (!pPath) return;
  const CRect old = pPath->m_position;
  const NodeSelection selection = IndicesOf(*pPath, m_nodeSelection);
  NodePath result = m_nodeTool.m_state == kNodeSegmentPoint
                        ? InsertNodeOnCurve(PathOf(*pPath), selection, m_nodeTool.m_segmentPoint)
                        : InsertMidNodes(PathOf(*pPath), selection);
  if (m_nodeTool.m_state == kNodeSegmentPoint) m_nodeTool.m_state = kNodeIdle;
  if (result.nodes.empty()) return;
  ReplaceNodes(pPath, result, old);
}

void CDrawView::OnNodeToCurve() {
  m_nodeTool.Resync(this);
  if (m_toolMode != kToolNodeEdit) return;
  DoAction(61);
  CObjPoly* pPath = NodeCommandPath();
  if (!pPath || m_nodeSelection.empty()) return;
  const CRect old = pPath->m_position;
  m_nodeTool.HideSegmentPoint(nullptr, this);
  m_nodeTool.SegmentsToCurves(pPath, this);
  NodePath same = PathOf(*pPath);
  ReplaceNodes(pPath, same, old);
}

void CDrawView::OnNodeToLine() {
  m_nodeTool.Resync(this);
  if (m_toolMode != kToolNodeEdit || !m_nodeTool.m_pEditObj) return;
  if (!m_nodeSelection.empty()) DoAction(61);
  CObjPoly* pPath = NodeCommandPath();
  if (!pPath) return;
  const CRect old = pPath->m_position;
  if (!m_nodeSelection.empty()) {
    m_nodeTool.HideSegmentPoint(nullptr, this);
    m_nodeTool.SegmentsToLines(pPath, this);
  }
  NodePath same = PathOf(*pPath);
  ReplaceNodes(pPath, same, old);
}
