#include "view/undo_record.h"

#include <algorithm>
#include <unordered_set>

#include "model/draw_doc.h"
#include "model/obj_group.h"
#include "model/one_page.h"

namespace {

// Codes whose actions hide their objects for good: once such a record can no longer be undone,
// its hidden objects serve nothing.
bool HidesForGood(int code) {
  switch (code) {
    case 2:
    case 6:
    case 7:
    case 8:
    case 11:
    case 12:
    case 13:
    case 14:
    case 17:
    case 18:
    case 19:
    case 21:
    case 22:
    case 28:
    case 34:
    case 35:
    case 36:
    case 61:
    case 62:
    case 63:
    case 64:
    case 71:
    case 72:
    case 73:
    case 74:
    case 75:
    case 76:
    case 77:
    case 81:
    case 82:
    case 83:
    case 85:
      return true;
    default:
      return false;
  }
}

// Codes whose undo hides the objects the action added (new objects, the copies that took the
// place of texts or of replaced objects, a node snapshot's copy, the outlines and characters texts
// were converted into): a dropped redo step leaves them hidden.
bool UndoHidesAdded(int code) {
  switch (code) {
    case 0:
    case 1:
    case 6:
    case 7:
    case 8:
    case 10:
    case 12:
    case 13:
    case 14:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 28:
    case 34:
    case 36:
    case 61:
    case 62:
    case 63:
    case 64:
    case 65:
    case 72:
    case 73:
    case 74:
    case 75:
    case 76:
    case 77:
    case 81:
    case 82:
    case 83:
    case 84:
    case 85:
    case 86:
      return true;
    default:
      return false;
  }
}

bool IsGroup(const CDrawObj* p) { return p->IsKindOf(RUNTIME_CLASS(CObjGroup)); }

}  // namespace

bool CUndoRecord::Holds(const CDrawObj* pObj) const {
  return std::find(m_objects.begin(), m_objects.end(), pObj) != m_objects.end();
}

bool CUndoRecord::IsReferencedElsewhere(const CDrawObj* pObj, const CUndoList& remaining) const {
  return std::any_of(remaining.begin(), remaining.end(), [&](const std::unique_ptr<CUndoRecord>& rec) {
    return rec.get() != this && rec->Holds(pObj);
  });
}

void CUndoRecord::ReleaseObjects(CDrawDoc* pDoc, const CUndoList& remaining,
                                 const std::function<bool(const CDrawObj*)>& isInUse, bool bUndone) {
  if (!pDoc || !(bUndone ? UndoHidesAdded(m_nCode) : HidesForGood(m_nCode))) return;
  std::unordered_set<const CDrawObj*> heldElsewhere;
  for (const auto& rec : remaining)
    if (rec.get() != this) heldElsewhere.insert(rec->m_objects.begin(), rec->m_objects.end());
  std::unordered_set<const CDrawObj*> onPages;
  for (const auto& page : pDoc->m_pages) onPages.insert(page->m_objects.begin(), page->m_objects.end());
  auto releasable = [&](const CDrawObj* p) {
    return p && p->m_bHidden && onPages.count(p) && !heldElsewhere.count(p) && !isInUse(p);
  };
  // A group goes with those of its members that nothing else holds (a group does not touch its
  // members when it is freed, so the order of freeing does not matter).
  std::unordered_set<CDrawObj*> doomed;
  std::vector<CDrawObj*> pending;
  // An undone node snapshot added only its copy; the object it froze is shown again and goes on
  // (the next snapshot freezes it anew).
  const bool bCopyOnly = bUndone && (m_nCode == 36 || m_nCode == 61);
  for (CDrawObj* pObj : m_objects)
    if (releasable(pObj) && !pObj->m_bGrouped && (!bCopyOnly || pObj == m_objects.back()))
      pending.push_back(pObj);
  while (!pending.empty()) {
    CDrawObj* pObj = pending.back();
    pending.pop_back();
    if (!doomed.insert(pObj).second) continue;
    if (IsGroup(pObj))
      for (CDrawObj* pMember : static_cast<CObjGroup*>(pObj)->m_members)
        if (releasable(pMember)) pending.push_back(pMember);
  }
  if (doomed.empty()) return;
  for (const auto& page : pDoc->m_pages)
    page->m_objects.remove_if([&](CDrawObj* p) { return doomed.count(p) > 0; });
  m_objects.remove_if([&](CDrawObj* p) { return doomed.count(p) > 0; });
  for (CDrawObj* pObj : doomed) pObj->Delete();
}
