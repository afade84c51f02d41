// The editing actions of texts: the edit-text dialog (code 23, which also keeps the commits of the
// text-box tool, code 24), one step of in-place typing (code 35), a stretched text (code 30), the
// alignment (code 31) and the undoing of height and face changes (codes 32 and 33, whose records
// the text attribute command builds itself).
//
// Code 35 works by copy: the edited text is frozen as it was and hidden, and a copy carries on the
// typing; Undo brings the frozen text back into the editor (or, with the select tool, into the
// selection).
#include "dialogs/text_edit_dlg.h"
#include "labels/label_text_box.h"
#include "model/draw_doc.h"
#include "model/obj_group.h"
#include "model/obj_poly.h"
#include "platform/framework/cmd_ui.h"
#include "text/obj_text.h"
#include "text/obj_text_fit.h"
#include "text/text_box.h"
#include "text/text_layout.h"
#include "view/draw_view.h"

namespace {

bool IsText(const CDrawObj* p) { return p && p->IsKindOf(RUNTIME_CLASS(CObjText)); }
bool IsTextBox(const CDrawObj* p) { return p && p->IsKindOf(RUNTIME_CLASS(CTextBox)); }
bool IsGroup(const CDrawObj* p) { return p && p->IsKindOf(RUNTIME_CLASS(CObjGroup)); }
bool IsPath(const CDrawObj* p) { return p && p->IsKindOf(RUNTIME_CLASS(CObjPoly)); }
// A label field is no text to the kind test above; the alignment treats it as one.
bool IsLabel(const CDrawObj* p) { return p && p->IsKindOf(RUNTIME_CLASS(CLabelTextBox)); }

// The text an effect group was made from: its source path's source text.
const CObjText* GroupSourceText(const CDrawObj* p) {
  const auto* g = static_cast<const CObjGroup*>(p);
  return g->m_pSourcePath ? g->m_pSourcePath->m_pSourceText.get() : nullptr;
}

// The first object of the selection whose text the dialog edits.
CDrawObj* FirstTextBearer(const CDrawObjList& selection) {
  for (CDrawObj* p : selection) {
    if (IsText(p) || IsTextBox(p)) return p;
    if (IsPath(p) && static_cast<CObjPoly*>(p)->m_pSourceText) return p;
    if (IsGroup(p) && GroupSourceText(p)) return p;
  }
  return nullptr;
}

}  // namespace

// ---- 23 and 24: the whole text ------------------------------------------------------------------

// The edit-text command: with the select, node-edit or text tool and one object of the selection
// whose text the dialog edits.
void CDrawView::OnEditText() { DoAction(23); }

// Enabled with the select, node-edit or text tool and exactly one object selected that carries a
// text: a text, a text box, or an outline or effect group made from a text.
void CDrawView::OnUpdateEditText(CCmdUI* pCmdUI) {
  const bool tool = m_toolMode == kToolSelect || m_toolMode == kToolNodeEdit || m_toolMode == kToolText;
  pCmdUI->Enable(tool && m_selection.size() == 1 && FirstTextBearer(m_selection) != nullptr);
}

// A text takes the edited characters; an outline or effect group made from a text is built again
// from it.
void CDrawView::SetEditedText(CDrawObj* pObj, const std::string& text) {
  if (IsText(pObj))
    static_cast<CObjText*>(pObj)->SetText(text, this);
  else if (IsPath(pObj))
    static_cast<CObjPoly*>(pObj)->RebuildFromText(text, this);
  else
    static_cast<CObjGroup*>(pObj)->RebuildFromText(text, this);
}

BOOL CDrawView::DoEditText(CUndoRecord& rec) {
  CDrawObj* pObj = FirstTextBearer(m_selection);
  if (!pObj) return FALSE;
  std::string text;
  if (IsText(pObj))
    static_cast<CObjText*>(pObj)->GetText(text);
  else if (IsTextBox(pObj))
    text = static_cast<CTextBox*>(pObj)->m_text;
  else if (IsPath(pObj))
    static_cast<CObjPoly*>(pObj)->m_pSourceText->GetText(text);
  else
    GroupSourceText(pObj)->GetText(text);

  CTextEditDlg dlg;
  dlg.m_pView = this;
  dlg.m_strInitial = text;
  rec.m_strOld = text;
  if (dlg.DoModal() != IDOK) return FALSE;
  rec.m_strNew = dlg.m_strEdited;
  rec.m_objects.push_back(pObj);
  CRect before = pObj->m_position;
  if (IsTextBox(pObj)) {
    static_cast<CTextBox*>(pObj)->m_text = rec.m_strNew;
    pObj->Invalidate();
    return TRUE;
  }
  SetEditedText(pObj, rec.m_strNew);
  before.UnionRect(before, pObj->m_position);
  DocToClientRect(before);
  InvalClientRect(before, 50);
  return TRUE;
}

BOOL CDrawView::UndoEditText(CUndoRecord& rec) {
  if (rec.m_objects.size() != 1) return FALSE;
  CDrawObj* pObj = rec.m_objects.front();
  const std::string& text = rec.m_strOld;
  if (IsTextBox(pObj)) {
    static_cast<CTextBox*>(pObj)->m_text = text;
    pObj->Invalidate();
    return TRUE;
  }
  if (!IsText(pObj) && !IsGroup(pObj) && !IsPath(pObj)) return FALSE;
  CRect before = pObj->m_position;
  m_selection.clear();
  SetEditedText(pObj, text);
  Select(pObj);
  before.UnionRect(before, pObj->m_position);
  DocToClientRect(before);
  InvalClientRect(before, 50);
  return TRUE;
}

BOOL CDrawView::RedoEditText(CUndoRecord& rec) {
  // The same walk with the text after the edit.
  std::swap(rec.m_strOld, rec.m_strNew);
  const BOOL done = UndoEditText(rec);
  std::swap(rec.m_strOld, rec.m_strNew);
  return done;
}

BOOL CDrawView::DoTextBoxCommit(CUndoRecord& rec) {
  CTextBox* pBox = m_textBoxTool.m_pEditBox;
  if (!pBox) return FALSE;
  // Kept as an edit of the box's text: its Undo and Redo are code 23's.
  rec.m_nCode = 23;
  rec.m_strOld = m_textBoxTool.m_prototype.m_text;
  rec.m_strNew = pBox->m_text;
  rec.m_objects.push_back(pBox);
  return TRUE;
}

// ---- 35: one step of in-place typing ------------------------------------------------------------

BOOL CDrawView::DoTypingStep(CUndoRecord& rec) {
  CObjText* pOld = m_textTool.m_pEditText;
  CDrawDoc* pDoc = GetDocument();
  if (!pOld || !pDoc) return FALSE;
  auto* pCopy = static_cast<CObjText*>(pOld->Clone(nullptr, TRUE));
  m_textTool.m_pEditText = pCopy;
  pOld->SetHidden(TRUE);
  pDoc->Add(pCopy);
  if (pOld->m_charCapacity == 0) pOld->m_bEditing = FALSE;
  rec.m_objects.push_back(pOld);
  rec.m_objects.push_back(pCopy);
  return TRUE;
}

BOOL CDrawView::RestoreTypingStep(CUndoRecord& rec, bool bUndo) {
  if (rec.m_objects.size() != 2 || !IsText(rec.m_objects.front()) || !IsText(rec.m_objects.back()))
    return FALSE;
  if (GetSafeHwnd()) UpdateWindow();  // the marks on the screen are what the texts say
  if (m_toolMode == kToolText) {
    CToolText& tool = m_textTool;
    tool.m_pView = this;
    if (tool.m_pEditText && tool.m_pEditText->m_charCapacity == 0) {
      tool.DiscardEmptyText(this);
    } else if (CObjText* pEdited = tool.m_pEditText) {
      // Another text may be the edited one now: its caret goes with it.
      if (pEdited->m_bEditing && !pEdited->m_bHidden) pEdited->DrawCaret(nullptr, &m_screenMapper);
      pEdited->m_bEditing = FALSE;
    }
    tool.m_pEditText = nullptr;
    tool.m_bCaretDrawn = FALSE;
    tool.m_bSelecting = FALSE;
    tool.m_bCreating = FALSE;
    tool.m_bNewStep = FALSE;
    tool.m_bCaretMoved = FALSE;
  }
  m_selection.clear();
  auto* pFirst = static_cast<CObjText*>(rec.m_objects.front());
  auto* pSecond = static_cast<CObjText*>(rec.m_objects.back());
  CObjText* pBack = bUndo ? pFirst : pSecond;
  CObjText* pGone = bUndo ? pSecond : pFirst;
  if (!bUndo) pGone->SetHidden(TRUE);
  pBack->SetHidden(FALSE);
  m_nTextAlign = pBack->m_alignment;
  if (m_toolMode == kToolSelect) {
    if (pBack->m_charCount >= 1)
      Select(pBack);
    else
      pBack->SetHidden(TRUE);
    pBack->m_bEditing = FALSE;
    pBack->ClearSelection();
    m_textTool.m_pEditText = nullptr;
  } else if (m_toolMode == kToolText) {
    if (pBack->m_charCapacity == 0) {
      pBack->SetHidden(TRUE);
    } else {
      m_textTool.m_pEditText = pBack;
      m_textTool.m_bNewStep = TRUE;
      m_textTool.m_nSelAnchor = m_textTool.m_nSelEnd = pBack->m_caret;
      pBack->m_bEditing = TRUE;
    }
  }
  if (bUndo) pGone->SetHidden(TRUE);
  InvalObjList(rec.m_objects);
  return TRUE;
}

BOOL CDrawView::UndoTypingStep(CUndoRecord& rec) { return RestoreTypingStep(rec, true); }
BOOL CDrawView::RedoTypingStep(CUndoRecord& rec) { return RestoreTypingStep(rec, false); }

// ---- 30: a text stretched to a new frame --------------------------------------------------------

BOOL CDrawView::DoTextStretch(CUndoRecord& rec) {
  if (m_selection.empty()) return FALSE;
  rec.m_objects = m_selection;
  rec.m_rcOld = m_rectDocPressed;
  rec.m_rcNew = m_rectDoc;
  return TRUE;
}

// Undo and Redo fit the text into the stored frame again, laid out and regenerated as the stretch
// itself did, so that the characters follow the frame and not only the gaps.
BOOL CDrawView::UndoTextStretch(CUndoRecord& rec) {
  if (rec.m_objects.size() != 1 || !IsText(rec.m_objects.front())) return FALSE;
  auto* pText = static_cast<CObjText*>(rec.m_objects.front());
  FitTextToRect(pText, rec.m_rcOld, TRUE);
  pText->SetRect(rec.m_rcOld);
  if (GetSafeHwnd()) Invalidate(FALSE);
  return TRUE;
}

BOOL CDrawView::RedoTextStretch(CUndoRecord& rec) {
  if (rec.m_objects.size() != 1 || !IsText(rec.m_objects.front())) return FALSE;
  auto* pText = static_cast<CObjText*>(rec.m_objects.front());
  FitTextToRect(pText, rec.m_rcNew, TRUE);
  if (GetSafeHwnd()) Invalidate(FALSE);
  return TRUE;
}

// ---- 31: the alignment --------------------------------------------------------------------------

BOOL CDrawView::DoTextAlignment(CUndoRecord& rec) {
  if (m_selection.empty()) return FALSE;
  for (CDrawObj* p : m_selection) {
    if (IsText(p)) {
      const auto* t = static_cast<const CObjText*>(p);
      if (t->m_pPath || t->m_bFitted) continue;  // they have no lines to align
      rec.m_uValues.push_back(static_cast<UINT>(t->m_alignment));
      rec.m_objects.push_back(p);
    } else if (IsTextBox(p)) {
      rec.m_uValues.push_back(static_cast<UINT>(static_cast<const CTextBox*>(p)->m_alignment));
      rec.m_objects.push_back(p);
    } else if (IsLabel(p)) {
      // A label field always has lines of its own.
      rec.m_uValues.push_back(static_cast<UINT>(static_cast<const CLabelTextBox*>(p)->m_alignment));
      rec.m_objects.push_back(p);
    }
  }
  rec.m_nNewValue = m_nTextAlign;
  return TRUE;
}

namespace {

// Gives every recorded object its alignment (from the values, or the one value) and selects it;
// the alignment of the last one.
int ApplyAlignments(CDrawView& view, const CUndoRecord& rec, bool bOld) {
  size_t index = 0;
  int last = view.m_nTextAlign;
  for (CDrawObj* p : rec.m_objects) {
    const int value =
        bOld ? (index < rec.m_uValues.size() ? static_cast<int>(rec.m_uValues[index]) : 0) : rec.m_nNewValue;
    view.Select(p, TRUE);
    if (IsText(p) || IsLabel(p)) {
      auto* t = static_cast<CObjText*>(p);
      t->m_alignment = value;
      LayoutTextLines(*t);
      t->RegenerateGlyphs(&view.m_screenMapper);
    } else if (IsTextBox(p)) {
      static_cast<CTextBox*>(p)->m_alignment = value;
    } else {
      continue;
    }
    last = value;
    ++index;
  }
  return last;
}

}  // namespace

BOOL CDrawView::UndoTextAlignment(CUndoRecord& rec) {
  if (rec.m_objects.empty()) return FALSE;
  m_selection.clear();
  m_nTextAlign = ApplyAlignments(*this, rec, true);
  InvalObjList(rec.m_objects);
  return TRUE;
}

BOOL CDrawView::RedoTextAlignment(CUndoRecord& rec) {
  if (rec.m_objects.empty()) return FALSE;
  m_selection.clear();
  m_nTextAlign = ApplyAlignments(*this, rec, false);
  InvalObjList(rec.m_objects);
  return TRUE;
}

// ---- 32 and 33: heights and faces (the records come from the text attribute command) ----------

BOOL CDrawView::UndoTextHeight(CUndoRecord& rec) {
  if (rec.m_objects.empty()) return FALSE;
  m_selection.clear();
  size_t index = 0;
  for (auto it = rec.m_objects.begin(); it != rec.m_objects.end(); ++it) {
    CDrawObj* p = *it;
    if (IsTextBox(p)) {
      Select(p, TRUE);
      if (index < rec.m_uValues.size())
        static_cast<CTextBox*>(p)->m_height = static_cast<LONG>(rec.m_uValues[index]);
      ++index;
      continue;
    }
    // A text and its copy with the new height.
    if (p->m_bHidden) {
      p->SetHidden(FALSE);
      Select(p, TRUE);
    }
    if (std::next(it) == rec.m_objects.end()) break;
    ++it;
    (*it)->SetHidden(TRUE);
  }
  InvalObjList(rec.m_objects);
  return TRUE;
}

BOOL CDrawView::RedoTextHeight(CUndoRecord& rec) {
  if (rec.m_objects.empty()) return FALSE;
  m_selection.clear();
  for (auto it = rec.m_objects.begin(); it != rec.m_objects.end(); ++it) {
    CDrawObj* p = *it;
    if (IsTextBox(p)) {
      Select(p, TRUE);
      static_cast<CTextBox*>(p)->m_height = rec.m_nNewValue;
      continue;
    }
    if (!p->m_bHidden) p->SetHidden(TRUE);
    if (std::next(it) == rec.m_objects.end()) break;
    ++it;
    (*it)->SetHidden(FALSE);
    Select(*it, TRUE);
  }
  InvalObjList(rec.m_objects);
  return TRUE;
}

BOOL CDrawView::UndoTextFace(CUndoRecord& rec) {
  m_selection.clear();
  CDrawObjList shown;
  for (auto it = rec.m_objects.begin(); it != rec.m_objects.end() && std::next(it) != rec.m_objects.end();
       ++it) {
    (*it)->SetHidden(FALSE);
    shown.push_back(*it);
    ++it;
    (*it)->SetHidden(TRUE);
  }
  SelectInPageOrder(shown);
  if (GetSafeHwnd()) Invalidate(FALSE);
  return TRUE;
}

BOOL CDrawView::RedoTextFace(CUndoRecord& rec) {
  m_selection.clear();
  CDrawObjList shown;
  for (auto it = rec.m_objects.begin(); it != rec.m_objects.end() && std::next(it) != rec.m_objects.end();
       ++it) {
    (*it)->SetHidden(TRUE);
    ++it;
    (*it)->SetHidden(FALSE);
    shown.push_back(*it);
  }
  SelectInPageOrder(shown);
  if (GetSafeHwnd()) Invalidate(FALSE);
  return TRUE;
}
