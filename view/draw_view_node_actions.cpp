// The node edit snapshots: before node editing changes a path or a text in place, the object as
// it is is frozen (hidden, kept on its page) and a copy takes its place as the object edited.
// Code 36 takes the snapshot when the node tool picks a path, code 61 before every node command
// and before the first change of a drag. Undo shows the frozen object again and hides the copy;
// Redo does the reverse. The copy stands on the page right after the original, so the drawing
// looks the same.
#include "model/draw_doc.h"
#include "model/obj_poly.h"
#include "text/obj_text.h"
#include "view/draw_view.h"
#include "view/tool_node_dc.h"

namespace {

bool IsNodeEditable(const CDrawObj* pObj) {
  return dynamic_cast<const CObjPoly*>(pObj) || (pObj && pObj->IsKindOf(RUNTIME_CLASS(CObjText)));
}

// The record's two objects when both are of the classes its code keeps: the frozen one, the copy.
bool RecordPair(const CUndoRecord& rec, bool bPathsOnly, CDrawObj*& pFirst, CDrawObj*& pSecond) {
  if (rec.m_objects.size() != 2) return false;
  pFirst = rec.m_objects.front();
  pSecond = rec.m_objects.back();
  auto fits = [&](const CDrawObj* p) {
    return bPathsOnly ? dynamic_cast<const CObjPoly*>(p) != nullptr : IsNodeEditable(p);
  };
  return pFirst && fits(pFirst) && (!pSecond || fits(pSecond));
}

}  // namespace

void CDrawView::HideNodeMarks(CDC* pDC) { m_nodeTool.DrawNodeMarks(pDC, this); }

// ---- 36: a path picked for node editing ---------------------------------------------------------

BOOL CDrawView::DoNodePick(CUndoRecord& rec) {
  if (m_selection.size() != 1) return FALSE;
  auto* pOld = dynamic_cast<CObjPoly*>(m_selection.front());
  if (!pOld) return FALSE;
  CDrawObj* pCopy = pOld->Clone(GetDocument(), TRUE);
  pCopy->SetHidden(FALSE);
  pOld->SetHidden(TRUE);
  rec.m_objects = {pOld, pCopy};
  m_selection = {pCopy};
  m_nodeTool.TakeOver(pCopy);
  return TRUE;
}

BOOL CDrawView::UndoNodePick(CUndoRecord& rec) { return ShowNodeVersion(rec, true, true); }

BOOL CDrawView::RedoNodePick(CUndoRecord& rec) { return ShowNodeVersion(rec, true, false); }

// ---- 61: the object before a node edit ----------------------------------------------------------

BOOL CDrawView::DoNodeSnapshot(CUndoRecord& rec) {
  if (m_toolMode != kToolNodeEdit || m_selection.size() != 1) return FALSE;
  CDrawObj* pOld = m_selection.front();
  if (!IsNodeEditable(pOld)) return FALSE;
  m_nodeTool.m_bSnapshotPending = TRUE;
  CDrawObj* pCopy = pOld->Clone(GetDocument(), TRUE);
  // The copy stands on its own: a path no longer rebuilds from the text it was made of, a text
  // keeps its characters where they are, no longer following a frame or a path.
  if (auto* pPath = dynamic_cast<CObjPoly*>(pCopy)) {
    pPath->m_pSourceText.reset();
    pPath->m_bSourceText = FALSE;
  } else if (auto* pText = dynamic_cast<CObjText*>(pCopy)) {
    pText->m_bFitted = TRUE;
    pText->m_bWrap = FALSE;
    pText->m_pPath.reset();
    pText->m_bOnPath = FALSE;
  }
  pCopy->SetHidden(FALSE);
  pOld->SetHidden(TRUE);
  rec.m_objects = {pOld, pCopy};
  m_selection = {pCopy};
  // The node tool goes on with the copy: its selection and grabbed handle by their indices.
  int handle = -1;
  if (auto* pPath = dynamic_cast<CObjPoly*>(pOld)) {
    if (m_nodeTool.m_pGrabbedHandle) handle = pPath->NodeIndexOf(m_nodeTool.m_pGrabbedHandle);
    if (m_nodeTool.m_pEditObj == pOld) m_nodeTool.SelectionToIndices(this);
  }
  if (m_nodeTool.m_pEditObj == pOld) {
    m_nodeTool.TakeOver(pCopy);
    if (auto* pPath = dynamic_cast<CObjPoly*>(pCopy)) {
      m_nodeTool.m_pGrabbedHandle =
          handle >= 0 && handle < pPath->NodeCount() ? &pPath->m_nodes[handle] : nullptr;
      m_nodeTool.SelectionToPointers(this);
    }
  } else {
    m_nodeTool.Rebind(this, pCopy, pOld);
  }
  return TRUE;
}

BOOL CDrawView::UndoNodeSnapshot(CUndoRecord& rec) {
  if (m_toolMode != kToolNodeEdit) OnToolNodeEdit();
  return ShowNodeVersion(rec, false, true);
}

BOOL CDrawView::RedoNodeSnapshot(CUndoRecord& rec) {
  if (m_toolMode != kToolNodeEdit) OnToolNodeEdit();
  return ShowNodeVersion(rec, false, false);
}

// ---- undo and redo of both ----------------------------------------------------------------------

BOOL CDrawView::ShowNodeVersion(CUndoRecord& rec, bool bPathsOnly, bool bFrozen) {
  CDrawObj *pFirst, *pSecond;
  if (!RecordPair(rec, bPathsOnly, pFirst, pSecond) || (!bFrozen && !pSecond)) return FALSE;
  CDrawObj* pShown = bFrozen ? pFirst : pSecond;
  CDrawObj* pGone = bFrozen ? pSecond : pFirst;
  pShown->SetHidden(FALSE);
  if (pGone) pGone->SetHidden(TRUE);
  m_selection = {pShown};
  // Pointers into the other version's nodes mean nothing here: it starts with nothing selected.
  if (m_toolMode == kToolNodeEdit) m_nodeTool.Rebind(this, pShown, pGone);
  InvalObjPair(pFirst, pSecond);
  return TRUE;
}
