// Locking (code 79) and unlocking all (code 80). A locked object is not picked by the select
// tool or its rubber band; the flag is not stored in files. Each step records exactly the
// objects it changed, so Undo and Redo put back just those; a step that changes nothing is not
// recorded, though the selection is still emptied.
#include "model/draw_doc.h"
#include "model/draw_ole_obj.h"
#include "model/obj_group.h"
#include "model/obj_poly.h"
#include "model/one_page.h"
#include "text/obj_text.h"
#include "text/text_box.h"
#include "view/draw_view.h"

namespace {

// The kinds of object the lock applies to.
bool Lockable(const CDrawObj* p) {
  return p->IsKindOf(RUNTIME_CLASS(CObjPoly)) || p->IsKindOf(RUNTIME_CLASS(CDrawOleObj)) ||
         p->IsKindOf(RUNTIME_CLASS(CObjText)) || p->IsKindOf(RUNTIME_CLASS(CObjGroup)) ||
         p->IsKindOf(RUNTIME_CLASS(CTextBox));
}

}  // namespace

// Undo and Redo of both codes: the recorded objects locked or unlocked again, the selection emptied.
BOOL CDrawView::LockRecorded(CUndoRecord& rec) { return SetLockedRecorded(rec, TRUE); }

BOOL CDrawView::UnlockRecorded(CUndoRecord& rec) { return SetLockedRecorded(rec, FALSE); }

BOOL CDrawView::SetLockedRecorded(CUndoRecord& rec, BOOL bLocked) {
  Select(nullptr);
  for (CDrawObj* pObj : rec.m_objects) pObj->SetLocked(bLocked);
  InvalObjList(rec.m_objects);
  return TRUE;
}

BOOL CDrawView::DoLock(CUndoRecord& rec) {
  for (CDrawObj* pObj : m_selection) {
    if (!Lockable(pObj) || pObj->IsLocked()) continue;
    pObj->SetLocked(TRUE);
    rec.m_objects.push_back(pObj);
  }
  Select(nullptr);
  return !rec.m_objects.empty();
}

BOOL CDrawView::DoUnlockAll(CUndoRecord& rec) {
  if (COnePage* pPage = GetDocument() ? GetDocument()->GetCurrentPage() : nullptr)
    for (CDrawObj* pObj : pPage->m_objects) {
      if (pObj->m_bHidden || pObj->m_bGrouped || !pObj->IsLocked()) continue;
      pObj->SetLocked(FALSE);
      rec.m_objects.push_back(pObj);
    }
  Select(nullptr);
  return !rec.m_objects.empty();
}
