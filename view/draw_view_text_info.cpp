// Text information (Text > Text info, Ctrl+T): the text information dialog applied to the selected
// texts, label fields and text boxes (code 22), or, with nothing of that kind to work on, the dialog on the
// defaults that new text takes from the text tool bar.
//
// Code 22 never changes a text in place: each one is hidden behind a changed copy that takes its
// place right above it, and one undo step swaps them back (the record holds each object and then
// its copy, as the face command's does, whose Undo and Redo it shares).
#include <unordered_set>

#include "dialogs/char_info_dlg.h"
#include "labels/label_text_box.h"
#include "model/draw_doc.h"
#include "platform/framework/cmd_ui.h"
#include "text/obj_text.h"
#include "text/text_box.h"
#include "view/draw_view.h"
#include "view/undo_record.h"

namespace {

bool IsText(const CDrawObj* p) { return p && p->IsKindOf(RUNTIME_CLASS(CObjText)); }
bool IsTextBox(const CDrawObj* p) { return p && p->IsKindOf(RUNTIME_CLASS(CTextBox)); }
bool IsLabel(const CDrawObj* p) { return p && p->IsKindOf(RUNTIME_CLASS(CLabelTextBox)); }
bool IsTextLike(const CDrawObj* p) { return IsText(p) || IsLabel(p) || IsTextBox(p); }

bool HasTextLike(const CDrawObjList& selection) {
  for (const CDrawObj* p : selection)
    if (IsTextLike(p)) return true;
  return false;
}

// The copy takes the object's place in the drawing order, right above it.
void PlaceCopy(CDrawDoc* pDoc, CDrawObj* pObj, CDrawObj* pCopy) {
  if (!pDoc->InsertAfter(pObj, pCopy)) pDoc->Add(pCopy);
}

}  // namespace

void CDrawView::SelectInPageOrder(const CDrawObjList& objects) {
  if (objects.empty()) return;
  std::unordered_set<const CDrawObj*> wanted(m_selection.begin(), m_selection.end());
  wanted.insert(objects.begin(), objects.end());
  CDrawObjList ordered;
  CDrawDoc* pDoc = GetDocument();
  if (CDrawObjList* pObjects = pDoc ? pDoc->GetObjects() : nullptr)
    for (CDrawObj* pObj : *pObjects)
      if (wanted.erase(pObj)) ordered.push_back(pObj);
  // What the page does not hold keeps the order it came in, after the rest.
  for (CDrawObjList list : {m_selection, objects})
    for (CDrawObj* pObj : list)
      if (wanted.erase(pObj)) ordered.push_back(pObj);
  m_selection = std::move(ordered);
  CalcSelectionBounds();
  GetSelectionBounds(m_rectDoc, TRUE);
  m_rectDocPressed = m_rectDoc;
}

BOOL CDrawView::DoTextInfo(CUndoRecord& rec) {
  CDrawDoc* pDoc = GetDocument();
  if (!pDoc) return FALSE;
  if (m_toolMode == kToolNodeEdit) {
    CDrawObj* pFirst = m_selection.empty() ? nullptr : m_selection.front();
    if (!IsText(pFirst)) return FALSE;
    auto* pText = static_cast<CObjText*>(pFirst);
    CCharInfoDlg dlg;
    dlg.m_pView = this;
    dlg.m_pText = pText;
    if (dlg.DoModal() != IDOK) return FALSE;
    m_selection.clear();
    auto* pCopy = static_cast<CObjText*>(pText->Clone(nullptr, TRUE));
    dlg.ApplyToText(pCopy);  // the characters marked in the node tool
    pText->SetHidden(TRUE);
    rec.m_objects.push_back(pText);
    PlaceCopy(pDoc, pText, pCopy);
    Select(pCopy, TRUE);
    // The node tool goes on with the copy, with no characters marked.
    m_nodeTool.Rebind(this, pCopy, pText);
    rec.m_objects.push_back(pCopy);
    InvalObj(pText);
    InvalObj(pCopy);
    return TRUE;
  }

  CDrawObjList targets;
  for (CDrawObj* p : m_selection)
    if (IsTextLike(p)) targets.push_back(p);
  if (targets.empty()) return FALSE;
  CCharInfoDlg dlg;
  dlg.m_pView = this;
  if (IsText(targets.front()))
    dlg.m_pText = static_cast<CObjText*>(targets.front());
  else if (IsLabel(targets.front()))
    dlg.m_pLabelTextBox = static_cast<CLabelTextBox*>(targets.front());
  else
    dlg.m_pTextBox = static_cast<CTextBox*>(targets.front());
  if (dlg.DoModal() != IDOK) return FALSE;

  m_selection.clear();
  CDrawObjList copies;
  for (CDrawObj* pObj : targets) {
    if (IsText(pObj)) {
      auto* pCopy = static_cast<CObjText*>(pObj->Clone(nullptr, TRUE));
      dlg.ApplyToText(pCopy);
      pObj->SetHidden(TRUE);
      rec.m_objects.push_back(pObj);
      PlaceCopy(pDoc, pObj, pCopy);
      copies.push_back(pCopy);
      rec.m_objects.push_back(pCopy);
    } else if (IsLabel(pObj)) {
      auto* pLabel = static_cast<CLabelTextBox*>(pObj);
      auto* pCopy = static_cast<CLabelTextBox*>(pLabel->Clone(nullptr, TRUE));
      dlg.ApplyToLabelTextBox(pCopy, pLabel);
      pObj->SetHidden(TRUE);
      rec.m_objects.push_back(pObj);
      PlaceCopy(pDoc, pObj, pCopy);
      copies.push_back(pCopy);
      rec.m_objects.push_back(pCopy);
    } else {
      auto* pCopy = static_cast<CTextBox*>(pObj->Clone(nullptr, FALSE));
      pObj->SetHidden(TRUE);
      dlg.ApplyToTextBox(pCopy);
      PlaceCopy(pDoc, pObj, pCopy);
      copies.push_back(pCopy);
      rec.m_objects.push_back(pObj);
      rec.m_objects.push_back(pCopy);
    }
  }
  SelectInPageOrder(copies);
  if (GetSafeHwnd()) Invalidate(TRUE);
  return TRUE;
}

void CDrawView::OnTextInfo() {
  const bool bTool = m_toolMode == kToolText || m_toolMode == kToolSelect || m_toolMode == kToolNodeEdit;
  if (bTool && m_toolMode != kToolText && HasTextLike(m_selection) &&
      (m_toolMode != kToolNodeEdit || !m_textNodeSelection.empty())) {
    DoAction(22);
    return;
  }
  // The defaults of new text: OK changes the text tool bar only.
  CCharInfoDlg dlg;
  dlg.m_pView = this;
  dlg.DoModal();
  if (m_toolMode == kToolText) {
    CreateTextCaret();
    if (GetSafeHwnd()) SetCaretPos(s_ptSavedCaret);
  }
}

// With the text, select or node tool: a text, label field or text box among the selection, or nothing
// selected (with the node tool, while characters are marked).
void CDrawView::OnUpdateTextInfo(CCmdUI* pCmdUI) {
  const bool bTool = m_toolMode == kToolText || m_toolMode == kToolSelect || m_toolMode == kToolNodeEdit;
  const bool bEmpty = m_selection.empty() && (m_toolMode != kToolNodeEdit || !m_textNodeSelection.empty());
  pCmdUI->Enable(bTool && (HasTextLike(m_selection) || bEmpty));
}
