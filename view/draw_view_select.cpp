// The drawing view's selection and its embedded (OLE) objects.
#include <algorithm>
#include <unordered_set>

#include "model/draw_doc.h"
#include "model/draw_ole_obj.h"
#include "model/one_page.h"
#include "platform/archive/exception.h"
#include "platform/archive/runtime_class.h"
#include "platform/framework/cmd_ui.h"
#include "platform/framework/cursor.h"
#include "platform/framework/file_dialog.h"
#include "platform/framework/message_box.h"
#include "shell/main_frame.h"
#include "shell/res_string.h"
#include "view/draw_view.h"

namespace {

constexpr UINT IDS_OBJECT_NOT_CREATED = 102;
constexpr UINT IDS_ALL_FILES = 61442;

// Label fields come with the label subsystem; until its class is registered no object is one.
bool IsLabelField(const CDrawObj* pObj) {
  static const CRuntimeClass* pLabelClass = CRuntimeClass::FromName("CLabelTextBox");
  return pLabelClass && pObj->IsKindOf(pLabelClass);
}

CDrawOleObj* SingleOleObject(const CDrawObjList& selection) {
  if (selection.size() != 1) return nullptr;
  return dynamic_cast<CDrawOleObj*>(selection.front());
}

}  // namespace

BOOL CDrawView::IsSelected(const CObject* pObj) const {
  const CObject* pTarget = pObj;
  if (auto* pItem = dynamic_cast<const CDrawItem*>(pObj)) pTarget = pItem->m_pDrawObj;
  if (!pTarget) return FALSE;
  return std::find(m_selection.begin(), m_selection.end(), pTarget) != m_selection.end();
}

void CDrawView::Select(CDrawObj* pObj, BOOL bAdd) {
  if (!bAdd) m_selection.clear();
  if (!pObj || IsSelected(pObj)) return;
  if (!bAdd) {
    m_selection.push_back(pObj);
    m_rectDoc = m_rectDocPressed = pObj->m_position;
    m_rectSelection = pObj->m_position;
    DocToClientRect(m_rectSelection);
    m_rectPressed = m_rectSelection;
    return;
  }
  CDrawDoc* pDoc = GetDocument();
  CDrawObjList* pObjects = pDoc ? pDoc->GetObjects() : nullptr;
  if (pObjects)
    AddInPageOrder(*pObjects, m_selection, pObj);
  else
    m_selection.push_back(pObj);
  CalcSelectionBounds();
  GetSelectionBounds(m_rectDoc, TRUE);
  m_rectDocPressed = m_rectDoc;
}

void CDrawView::Deselect(CDrawObj* pObj) { m_selection.remove(pObj); }

void CDrawView::SelectWithinRect(const CRect& clientRect, BOOL bAdd) {
  if (!bAdd) Select(nullptr, FALSE);
  CRect area = clientRect;
  ClientToDocRect(area);
  CDrawDoc* pDoc = GetDocument();
  CDrawObjList* pObjects = pDoc ? pDoc->GetObjects() : nullptr;
  if (!pObjects) return;
  const bool labelMode = m_bLabelMode;
  // What is selected already (with the add flag) is looked up, not searched for, so that a band
  // over a full page stays quick.
  std::unordered_set<const CDrawObj*> selected(m_selection.begin(), m_selection.end());
  for (CDrawObj* pObj : *pObjects) {
    if (pObj->m_bHidden || pObj->m_bGrouped || !pObj->IsInside(area)) continue;
    if (labelMode) {
      // The label source's display filters decide; the lock does not count.
      const bool label = IsLabelField(pObj);
      if ((m_bFixObjects && !label) || (m_bHideLabels && label)) continue;
    } else if (pObj->IsLocked()) {
      continue;
    }
    if (selected.insert(pObj).second) m_selection.push_back(pObj);
  }
}

CRect& CDrawView::GetSelectionBounds(CRect& rect, BOOL bDocument) {
  if (m_selection.empty()) {
    rect = CRect(0, 0, 0, 0);
    return rect;
  }
  CRect r = m_selection.front()->m_position;
  for (const CDrawObj* pObj : m_selection) {
    const CRect& p = pObj->m_position;
    r.left = std::min(r.left, p.left);
    r.top = std::min(r.top, p.top);
    r.right = std::max(r.right, p.right);
    r.bottom = std::max(r.bottom, p.bottom);
  }
  if (!bDocument) DocToClientRect(r);
  rect = r;
  return rect;
}

void CDrawView::CalcSelectionBounds() { GetSelectionBounds(m_rectSelection, FALSE); }

CRect& CDrawView::GetInitialPosition(CRect& rect) {
  const CDrawDoc* pDoc = GetDocument();
  const LONG side = pDoc ? pDoc->m_workSize.cx / 3 : 0;
  rect = CRect(0, 0, side, side);
  return rect;
}

// Objects of other programs are never active in place here (the platform embeds files), so there
// is no in-place item whose rectangles follow the view.
void CDrawView::UpdateActiveItem() {}

// ---- commands ----------------------------------------------------------------------------------

void CDrawView::OnEditSelectAll() {
  m_selection.clear();
  // Every visible, ungrouped object, locked ones too, in the page's drawing order.
  if (CDrawDoc* pDoc = GetDocument())
    if (CDrawObjList* pObjects = pDoc->GetObjects())
      for (CDrawObj* pObj : *pObjects)
        if (!pObj->m_bHidden && !pObj->m_bGrouped) m_selection.push_back(pObj);
  CalcSelectionBounds();
  GetSelectionBounds(m_rectDoc, TRUE);
  m_rectDocPressed = m_rectDoc;
  UpdateStatusBar();
  Invalidate(TRUE);
}

void CDrawView::OnUpdateEditSelectAll(CCmdUI* pCmdUI) {
  const CDrawDoc* pDoc = GetDocument();
  pCmdUI->Enable(pDoc && pDoc->GetVisibleCount() > 0);
}

void CDrawView::OnEditDelete() {
  if (m_toolMode == kToolTextBox) return;  // the open in-place edit takes the key with the text-box tool
  if (m_selection.empty()) return;
  if (m_toolMode == kToolNodeEdit) {  // the marked nodes go, not the object
    DeleteNodes();
    return;
  }
  CDrawDoc* pDoc = GetDocument();
  if (!pDoc) return;
  CDrawObjListHint leaving(&m_selection);
  pDoc->UpdateAllViews(nullptr, kHintRemoving, &leaving);
  OnUpdate(nullptr, kHintSelection, nullptr);
  DoAction(2);
  m_selection.clear();
  m_nodeSelection.clear();
}

void CDrawView::OnUpdateEditSelection(CCmdUI* pCmdUI) {
  pCmdUI->Enable(!m_selection.empty() || m_bInPlaceTextEdit);
}

void CDrawView::OnInsertObject() {
  CDrawDoc* pDoc = GetDocument();
  if (!pDoc) return;
  // An embedded object here is a file of the user's choice, kept inside the document.
  const std::string filter = LoadResString(IDS_ALL_FILES) + "|*.*||";
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter.c_str(), this);
  if (dlg.DoModal() != IDOK) return;
  const std::string path = dlg.GetPathName();

  CWaitCursor wait;
  CRect position;
  GetInitialPosition(position);
  auto* pObj = new CDrawOleObj(position);
  CDrawItem* pItem = nullptr;
  bool bAdded = false;
  try {
    pItem = new CDrawItem(pDoc, pObj);
    pObj->m_pClientItem = pItem;
    if (!pItem->CreateFromFile(path.c_str())) AfxThrowMemoryException();
    pDoc->Add(pObj);
    bAdded = true;
    pItem->UpdateExtent();
    InvalObj(pObj);
  } catch (CException&) {
    if (bAdded) pDoc->Remove(pObj);
    pObj->Delete();  // the item goes with its object
    AfxMessageBox(LoadResString(IDS_OBJECT_NOT_CREATED));
    return;
  }
  // The inserted object becomes the selection and is recorded as added, as a pasted or dropped
  // one is, so that the insertion can be undone.
  OnUpdate(nullptr, kHintSelection, nullptr);
  Select(pObj);
  DoAction(86);
  pDoc->SetModifiedFlag(TRUE);
  pDoc->UpdateAllViews(nullptr, kHintSelection, nullptr);
}

void CDrawView::OnObjectVerb() {
  if (CDrawOleObj* pObj = SingleOleObject(m_selection)) pObj->Open(this);
}

void CDrawView::OnUpdateObjectVerb(CCmdUI* pCmdUI) {
  const CDrawOleObj* pObj = SingleOleObject(m_selection);
  pCmdUI->Enable(pObj && pObj->m_pClientItem);
}

void CDrawView::OnCancelEdit() {
  // A drag in progress ends as cancelled; otherwise the tool drops what it has pending.
  if (CWnd::GetCapture() == this)
    CancelDrag();
  else if (CTool* pTool = GetCurrentTool())
    pTool->OnCancel();
  // The tool's marks go down and the select tool's come up, so the screen stays as drawn.
  EndCurrentTool();
  m_toolMode = kToolSelect;
  HideSelectTracker();
}

void CDrawView::OnToggleItemFrames() {
  m_bShowObjectFrames = !m_bShowObjectFrames;
  if (CDrawDoc* pDoc = GetDocument()) pDoc->UpdateAllViews(nullptr, kHintOleObjects);
}

void CDrawView::OnUpdateToggleItemFrames(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bShowObjectFrames ? 1 : 0); }

void CDrawView::OnSetFocus(CWnd* pOldWnd) {
  // Embedded objects are never active in place here, so no item window takes the focus instead:
  // the colour bar serves this view from now on.
  if (CMainFrame* pMain = GetMainFrame()) pMain->SetColorBarView(this);
  CScrollView::OnSetFocus(pOldWnd);
}
