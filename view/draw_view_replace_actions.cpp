// Undo and Redo of the records of one object replaced by another (codes 14, 81 and 82), which
// CDrawView::RecordReplaceObject makes: the old object (hidden) and the new one (shown). The
// select tool makes 81 (a framed text replaced by its re-fitted copy) and 82 (the unscaled copy of
// a framed text kept for the text it scaled). These codes have no DoAction branch.
#include "view/draw_view.h"

// The old object (bOld) or the new one shown and selected, the other hidden.
BOOL CDrawView::ShowReplaced(CUndoRecord& rec, bool bOld) {
  if (rec.m_objects.size() != 2) return FALSE;
  CDrawObj* pOld = rec.m_objects.front();
  CDrawObj* pNew = rec.m_objects.back();
  pOld->SetHidden(bOld ? FALSE : TRUE);
  pNew->SetHidden(bOld ? TRUE : FALSE);
  Select(bOld ? pOld : pNew);
  InvalObjPair(pOld, pNew);
  return TRUE;
}

BOOL CDrawView::UndoReplaced(CUndoRecord& rec) { return ShowReplaced(rec, true); }

BOOL CDrawView::RedoReplaced(CUndoRecord& rec) { return ShowReplaced(rec, false); }
