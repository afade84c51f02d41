// The most frequent undo steps: an object created (code 0), objects added by clip art or paste
// (1 and 86), objects deleted (2), the selection moved by an offset (3) and moved, resized or
// mirrored from one rectangle to another (4). The callers make the visible change themselves, all
// but the delete, which hides the objects here; deleting never frees an object.
//
// Moves and resizes record only the objects that the select tool (and the arrow keys) change: the
// locked ones are left where they are, and so are left alone by Undo and Redo too.
#include <unordered_set>

#include "model/draw_doc.h"
#include "model/one_page.h"
#include "view/draw_view.h"

namespace {

CDrawObjList UnlockedOf(const CDrawObjList& selection) {
  CDrawObjList out;
  for (CDrawObj* pObj : selection)
    if (!pObj->IsLocked()) out.push_back(pObj);
  return out;
}

CRect Normalized(CRect rc) {
  rc.NormalizeRect();
  return rc;
}

}  // namespace

// The recorded objects as the selection, in the drawing order of the page that holds the first of
// them (the page Undo and Redo show afterwards), as selecting them one by one with the add flag
// gives.
void CDrawView::SelectRecorded(const CDrawObjList& objects) {
  m_selection.clear();
  if (objects.empty()) return;
  CDrawDoc* pDoc = GetDocument();
  const int page = pDoc ? pDoc->FindPageOf(objects.front()) : -1;
  if (page < 0) {
    for (CDrawObj* pObj : objects) Select(pObj, TRUE);
    return;
  }
  const std::unordered_set<const CDrawObj*> chosen(objects.begin(), objects.end());
  for (CDrawObj* pObj : pDoc->m_pages[static_cast<size_t>(page)]->m_objects)
    if (chosen.count(pObj)) m_selection.push_back(pObj);
  CalcSelectionBounds();
  GetSelectionBounds(m_rectDoc, TRUE);
  m_rectDocPressed = m_rectDoc;
}

// ---- 0: one new object -------------------------------------------------------------------------

BOOL CDrawView::DoCreated(CUndoRecord& rec) {
  if (m_selection.size() != 1) return FALSE;
  rec.m_objects = m_selection;
  return TRUE;
}

BOOL CDrawView::UndoCreated(CUndoRecord& rec) {
  m_selection.clear();
  if (rec.m_objects.size() != 1) return FALSE;
  CDrawObj* pObj = rec.m_objects.front();
  // A created group (a table) goes with its members: members left showing would be saved as
  // loose objects of a group that is gone, and never freed with the record.
  pObj->SetHidden(TRUE);
  InvalObj(pObj);
  return TRUE;
}

BOOL CDrawView::RedoCreated(CUndoRecord& rec) {
  m_selection.clear();
  if (rec.m_objects.size() != 1) return FALSE;
  CDrawObj* pObj = rec.m_objects.front();
  pObj->SetHidden(FALSE);
  Select(pObj);
  pObj->Invalidate();
  return TRUE;
}

// ---- 1 and 86: objects added -------------------------------------------------------------------

BOOL CDrawView::DoAdded(CUndoRecord& rec) {
  if (m_selection.empty()) return FALSE;
  rec.m_objects = m_selection;
  return TRUE;
}

BOOL CDrawView::UndoAdded(CUndoRecord& rec) {
  if (rec.m_objects.empty()) return FALSE;
  for (CDrawObj* pObj : rec.m_objects) pObj->SetHidden(TRUE);
  m_selection.clear();
  InvalObjList(rec.m_objects);
  return TRUE;
}

BOOL CDrawView::RedoAdded(CUndoRecord& rec) {
  if (rec.m_objects.empty()) return FALSE;
  for (CDrawObj* pObj : rec.m_objects) pObj->SetHidden(FALSE);
  SelectRecorded(rec.m_objects);
  InvalSelectionBounds();
  return TRUE;
}

// ---- 2: objects deleted ------------------------------------------------------------------------

BOOL CDrawView::DoDeleted(CUndoRecord& rec) {
  if (m_selection.empty()) return FALSE;
  for (CDrawObj* pObj : m_selection) {
    rec.m_objects.push_back(pObj);
    pObj->SetHidden(TRUE);  // a group hides its members too
  }
  return TRUE;
}

BOOL CDrawView::UndoDeleted(CUndoRecord& rec) {
  for (CDrawObj* pObj : rec.m_objects) pObj->SetHidden(FALSE);
  SelectRecorded(rec.m_objects);
  InvalSelectionBounds();
  return TRUE;
}

BOOL CDrawView::RedoDeleted(CUndoRecord& rec) {
  m_selection.clear();
  for (CDrawObj* pObj : rec.m_objects) pObj->SetHidden(TRUE);
  if (GetSafeHwnd()) Invalidate(TRUE);
  return TRUE;
}

// ---- 3: moved by an offset ---------------------------------------------------------------------

BOOL CDrawView::DoMoved(CUndoRecord& rec) {
  if (m_selection.empty()) return FALSE;
  rec.m_objects = UnlockedOf(m_selection);
  if (rec.m_objects.empty()) return FALSE;  // nothing moves
  rec.m_ptOffset = m_selectTool.m_ptHandle;
  return TRUE;
}

namespace {

void OffsetObjects(const CDrawObjList& objects, CPoint offset) {
  for (CDrawObj* pObj : objects) {
    CRect rc = pObj->m_position;
    rc.OffsetRect(offset);
    pObj->SetRect(rc);  // paths move their nodes, groups their members
  }
}

}  // namespace

BOOL CDrawView::UndoMoved(CUndoRecord& rec) {
  if (rec.m_objects.empty()) return FALSE;
  OffsetObjects(rec.m_objects, -rec.m_ptOffset);
  SelectRecorded(rec.m_objects);
  if (GetSafeHwnd()) Invalidate(TRUE);
  return TRUE;
}

BOOL CDrawView::RedoMoved(CUndoRecord& rec) {
  if (rec.m_objects.empty()) return FALSE;
  OffsetObjects(rec.m_objects, rec.m_ptOffset);
  SelectRecorded(rec.m_objects);
  if (GetSafeHwnd()) Invalidate(TRUE);
  return TRUE;
}

// ---- 4: moved, resized or mirrored between two rectangles --------------------------------------

BOOL CDrawView::DoResized(CUndoRecord& rec) {
  if (m_selection.empty()) return FALSE;
  rec.m_objects = UnlockedOf(m_selection);
  if (rec.m_objects.empty()) return FALSE;
  // With locked objects left out, the recorded ones do not span the frame: the frames themselves
  // then map them back and forth.
  rec.m_nParam = rec.m_objects.size() != m_selection.size() ? 1 : 0;
  rec.m_rcOld = m_rectDocPressed;
  rec.m_rcNew = m_rectDoc;
  return TRUE;
}

BOOL CDrawView::UndoResized(CUndoRecord& rec) {
  if (rec.m_objects.empty()) return FALSE;
  SelectRecorded(rec.m_objects);
  CRect source;
  if (rec.m_nParam)
    source = Normalized(rec.m_rcNew);
  else
    GetSelectionBounds(source, TRUE);
  CRect target = rec.m_rcOld;
  if (rec.m_rcNew.left > rec.m_rcNew.right) std::swap(target.left, target.right);
  if (rec.m_rcNew.top > rec.m_rcNew.bottom) std::swap(target.top, target.bottom);
  for (CDrawObj* pObj : rec.m_objects) pObj->Transform(source, target);
  SelectRecorded(rec.m_objects);
  if (GetSafeHwnd()) Invalidate(TRUE);
  return TRUE;
}

BOOL CDrawView::RedoResized(CUndoRecord& rec) {
  if (rec.m_objects.empty()) return FALSE;
  CRect source;
  if (rec.m_nParam)
    source = Normalized(rec.m_rcOld);
  else
    UnionObjectBounds(rec.m_objects, source);
  m_selection.clear();
  for (CDrawObj* pObj : rec.m_objects) pObj->Transform(source, rec.m_rcNew);
  SelectRecorded(rec.m_objects);
  if (GetSafeHwnd()) Invalidate(TRUE);
  return TRUE;
}
