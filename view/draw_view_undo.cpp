// The drawing view's undo stack: pushing, trimming, clearing, the two replacement recorders, and
// the common frame of Undo and Redo around the branch of each action code.
//
// The stack is a list of records, oldest first, with a position: the records at or before it can
// be undone (m_nUndoCount), those after it redone (m_nRedoCount). A new record drops the records
// waiting to be redone; more undoable records than the limit drop the oldest.
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "model/draw_doc.h"
#include "model/obj_poly.h"
#include "text/obj_text.h"
#include "view/draw_view.h"

namespace {

bool IsReplacementListCode(int code) {
  return code == 21 || code == 73 || code == 74 || code == 76 || code == 85;
}

bool IsReplacementCode(int code) { return code == 14 || code == 75 || code == 81 || code == 82; }

// Records without an action of their own, whose undo and redo change nothing.
bool HasNoBranch(int code) { return code > 86 || code == 24 || code == 29 || code == 78; }

}  // namespace

bool CDrawView::IsObjectInUse(const CDrawObj* pObj) const {
  // The tools that keep objects of their own hold them.
  if (pObj == m_nodeTool.m_pEditObj || pObj == m_nodeTool.MarkedObject()) return true;
  if (pObj && (pObj == m_textTool.m_pEditText || pObj == m_textBoxTool.m_pEditBox)) return true;
  return std::find(m_selection.begin(), m_selection.end(), pObj) != m_selection.end();
}

void CDrawView::DropRecord(std::unique_ptr<CUndoRecord> pRecord, bool bUndone) {
  if (!pRecord) return;
  pRecord->ReleaseObjects(
      GetDocument(), m_undoList, [this](const CDrawObj* p) { return IsObjectInUse(p); }, bUndone);
}

void CDrawView::AppendUndo(std::unique_ptr<CUndoRecord> pRecord) {
  std::vector<std::unique_ptr<CUndoRecord>> dropped;
  while (m_nRedoCount > 0 && !m_undoList.empty()) {
    dropped.push_back(std::move(m_undoList.back()));
    m_undoList.pop_back();
    --m_nRedoCount;
  }
  m_undoList.push_back(std::move(pRecord));
  // The steps waiting to be redone go once the new one is on the stack: what the new step holds
  // (an object its action hid, such as a text it replaced) is never freed with them.
  for (std::unique_ptr<CUndoRecord>& pOld : dropped) DropRecord(std::move(pOld), true);
  m_nRedoCount = 0;
  m_nUndoCount = static_cast<int>(m_undoList.size());
  m_posUndo = std::prev(m_undoList.end());
  if (m_nUndoLimit > 0 && static_cast<int>(m_undoList.size()) > m_nUndoLimit) TrimUndo();
}

void CDrawView::PushUndo(std::unique_ptr<CUndoRecord> pRecord) {
  if (!pRecord) return;
  AppendUndo(std::move(pRecord));
  UpdateStatusBar();
  if (CDrawDoc* pDoc = GetDocument()) pDoc->SetModifiedFlag(TRUE);
}

void CDrawView::TrimUndo() {
  if (m_nUndoLimit <= 0) return;
  while (m_nUndoCount > m_nUndoLimit && !m_undoList.empty()) {
    std::unique_ptr<CUndoRecord> pHead = std::move(m_undoList.front());
    m_undoList.pop_front();
    --m_nUndoCount;
    DropRecord(std::move(pHead), false);
  }
}

void CDrawView::ClearUndo() {
  m_undoList.clear();
  m_posUndo = m_undoList.end();
  m_nUndoCount = 0;
  m_nRedoCount = 0;
}

BOOL CDrawView::RecordReplaceObjects(int code, CDrawObjList* pOld, CDrawObjList* pNew) {
  if (!pOld || !pNew || !IsReplacementListCode(code)) return FALSE;
  if (code == 76 && pOld->size() != 3) return FALSE;
  auto pRecord = std::make_unique<CUndoRecord>();
  pRecord->m_nCode = code;
  HideSelectTracker();  // the selection changes under the handles
  if (code == 76) {
    // The picture and the shape are hidden, the clipped picture shown.
    int i = 0;
    for (CDrawObj* pObj : *pOld) {
      pObj->SetHidden(i++ < 2);
      pRecord->m_objects.push_back(pObj);
    }
  } else {
    pRecord->m_nParam = static_cast<int>(pOld->size());
    for (CDrawObj* pObj : *pOld) {
      pObj->SetHidden(TRUE);
      pRecord->m_objects.push_back(pObj);
    }
    for (CDrawObj* pObj : *pNew) {
      pObj->SetHidden(FALSE);
      pRecord->m_objects.push_back(pObj);
      if (!IsSelected(pObj)) m_selection.push_back(pObj);
    }
    InvalObjList(m_selection);
    if (code == 85) SplitKnifeResult(*pRecord);
  }
  // The record is always kept, so every replacement can be undone.
  AppendUndo(std::move(pRecord));
  UpdateStatusBar();
  return TRUE;
}

// A knife cut that leaves one path selected breaks it into one path per subpath, as the
// break-apart action does: the parts follow in the record and become the selection, the cut
// result is hidden, and m_nNewFlag notes the split for Redo, which keeps the result hidden.
void CDrawView::SplitKnifeResult(CUndoRecord& rec) {
  if (m_selection.size() != 1 || !m_selection.front()->IsKindOf(RUNTIME_CLASS(CObjPoly))) return;
  auto* pCut = static_cast<CObjPoly*>(m_selection.front());
  m_selection.clear();
  CDrawObjList parts;
  BreakPathApart(pCut, parts);
  for (CDrawObj* pPart : parts) {
    m_selection.push_back(pPart);
    rec.m_objects.push_back(pPart);
  }
  pCut->m_bHidden = TRUE;
  InvalObj(pCut);
  rec.m_nNewFlag = 1;
}

BOOL CDrawView::RecordReplaceObject(int code, CDrawObj* pOld, CDrawObj* pNew) {
  if (!pOld || !pNew || !IsReplacementCode(code)) return FALSE;
  auto pRecord = std::make_unique<CUndoRecord>();
  pRecord->m_nCode = code;
  HideSelectTracker();
  m_selection.clear();
  pOld->SetHidden(TRUE);
  pNew->SetHidden(FALSE);
  pRecord->m_objects = {pOld, pNew};
  m_selection.push_back(pNew);
  InvalObjList(m_selection);
  AppendUndo(std::move(pRecord));
  return TRUE;
}

// ---- Undo and Redo -----------------------------------------------------------------------------

void CDrawView::InvalSelectionBounds() {
  CRect bounds;
  GetSelectionBounds(bounds, FALSE);
  InvalClientRect(bounds, m_toolMode == kToolSelect ? 50 : 0);
}

BOOL CDrawView::RunUndoRedo(CUndoRecord& rec, bool bUndo) {
  const int code = rec.m_nCode;
  if (code != 61) {
    if (bUndo) {
      if (m_toolMode == kToolText && code != 35) OnToolSelect();
    } else if (m_toolMode != kToolSelect && !(m_toolMode == kToolText && code == 35)) {
      OnToolSelect();
    }
  }
  bool bRemembered = false;
  CRect before;
  if (m_toolMode == kToolSelect) {
    GetSelectionBounds(before, FALSE);
    before.InflateRect(50, 50);
    bRemembered = true;
  }
  if (!HasNoBranch(code)) {
    const ActionBranch& branch = ActionFor(code);
    auto pfn = bUndo ? branch.pfnUndo : branch.pfnRedo;
    if (!pfn || !(this->*pfn)(rec)) return FALSE;  // a record of an action not built is refused
  }
  CDrawDoc* pDoc = GetDocument();
  if (pDoc && !rec.m_objects.empty()) {
    const int page = pDoc->FindPageOf(rec.m_objects.front());
    if (page >= 0) {
      if (page != pDoc->m_nCurrentPage) {
        pDoc->SetCurrentPage(page);
        if (GetSafeHwnd()) Invalidate(TRUE);
      }
      RefreshPageTabs(page);
    }
  }
  if (bRemembered) InvalClientRect(before, 0);
  // The node tool goes on with whatever the step left selected.
  if (m_toolMode == kToolNodeEdit) m_nodeTool.Resync(this);
  UpdateStatusBar();
  return TRUE;
}

BOOL CDrawView::Undo(CUndoRecord* pRecord) {
  if (pRecord) return RunUndoRedo(*pRecord, true);
  if (m_undoList.empty() || m_posUndo == m_undoList.end()) return FALSE;
  EndFitFrameFor(-1);
  const CUndoList::iterator at = m_posUndo;
  m_posUndo = at == m_undoList.begin() ? m_undoList.end() : std::prev(at);
  --m_nUndoCount;
  ++m_nRedoCount;
  if (RunUndoRedo(**at, true)) return TRUE;
  // A refused record stays where it was on the stack.
  m_posUndo = at;
  ++m_nUndoCount;
  --m_nRedoCount;
  return FALSE;
}

BOOL CDrawView::Redo(CUndoRecord* pRecord) {
  if (pRecord) return RunUndoRedo(*pRecord, false);
  if (m_undoList.empty() || m_nRedoCount == 0) return FALSE;
  EndFitFrameFor(-1);
  const CUndoList::iterator before = m_posUndo;
  const CUndoList::iterator at = before == m_undoList.end() ? m_undoList.begin() : std::next(before);
  m_posUndo = at;
  --m_nRedoCount;
  ++m_nUndoCount;
  if (RunUndoRedo(**at, false)) return TRUE;
  m_posUndo = before;
  ++m_nRedoCount;
  --m_nUndoCount;
  return FALSE;
}
