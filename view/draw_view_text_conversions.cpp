// The writing-direction and text-conversion actions: horizontal writing (code 26), vertical
// writing (27), texts to outline paths (28) and texts to one text per character (34).
//
// The direction codes change the selected texts in place and record which ones changed. The
// conversions hide the texts, add what they were converted into, and record both, so that Undo and
// Redo only switch what is shown and what is selected. A converted path keeps a copy of its text
// (its source text), so it can be edited as text again later.
//
// A step that changes nothing is no step: a direction change that finds no text to turn, or a
// conversion without a text to convert, is refused and leaves the stack alone (the view's
// direction for new texts is still set by the direction codes).
#include "model/draw_doc.h"
#include "model/obj_poly.h"
#include "platform/framework/cursor.h"
#include "text/obj_text.h"
#include "text/text_layout.h"
#include "text/text_to_path.h"
#include "view/draw_view.h"

namespace {

CObjText* AsText(CDrawObj* pObj) { return pObj ? dynamic_cast<CObjText*>(pObj) : nullptr; }

}  // namespace

// The text in its new direction: its glyphs for the direction first (the layout reads their
// boxes), then the lines, then the glyphs at their new places.
void CDrawView::SetTextVertical(CObjText* pText, BOOL bVertical) {
  pText->m_bVertical = bVertical;
  pText->RegenerateGlyphs(&m_screenMapper);
  LayoutTextLines(*pText);
  pText->RegenerateGlyphs(&m_screenMapper);
  if (pText->m_pPath) pText->LayoutOnPath(&m_screenMapper);
}

// ---- 26 and 27: the writing direction ----------------------------------------------------------

BOOL CDrawView::DoWritingDirection(CUndoRecord& rec, BOOL bVertical) {
  m_nTextDirection = bVertical ? 0 : 1;  // new texts take the direction, whatever follows
  for (CDrawObj* pObj : m_selection) {
    CObjText* pText = AsText(pObj);
    if (!pText || (pText->m_bVertical != FALSE) == (bVertical != FALSE)) continue;
    rec.m_objects.push_back(pText);
    SetTextVertical(pText, bVertical);
  }
  if (rec.m_objects.empty()) return FALSE;
  Invalidate(FALSE);
  return TRUE;
}

BOOL CDrawView::RestoreWritingDirection(CUndoRecord& rec, BOOL bVertical) {
  for (CDrawObj* pObj : rec.m_objects)
    if (CObjText* pText = AsText(pObj)) SetTextVertical(pText, bVertical);
  Invalidate(FALSE);
  return TRUE;
}

BOOL CDrawView::DoHorizontal(CUndoRecord& rec) { return DoWritingDirection(rec, FALSE); }
BOOL CDrawView::UndoHorizontal(CUndoRecord& rec) { return RestoreWritingDirection(rec, TRUE); }
BOOL CDrawView::RedoHorizontal(CUndoRecord& rec) { return RestoreWritingDirection(rec, FALSE); }
BOOL CDrawView::DoVertical(CUndoRecord& rec) { return DoWritingDirection(rec, TRUE); }
BOOL CDrawView::UndoVertical(CUndoRecord& rec) { return RestoreWritingDirection(rec, FALSE); }
BOOL CDrawView::RedoVertical(CUndoRecord& rec) { return RestoreWritingDirection(rec, TRUE); }

// ---- 28: texts to outline paths ----------------------------------------------------------------

BOOL CDrawView::DoTextToOutlines(CUndoRecord& rec) {
  CWaitCursor wait;
  CDrawDoc* pDoc = GetDocument();
  CDrawObjList newSelection;
  CRect textArea(0, 0, 0, 0);
  for (CDrawObj* pObj : m_selection) {
    if (pObj->IsKindOf(RUNTIME_CLASS(CObjPoly))) {
      newSelection.push_back(pObj);
      continue;
    }
    CObjText* pText = AsText(pObj);
    if (!pText) continue;  // other kinds leave the selection
    CRect pos = pText->m_position;
    pos.NormalizeRect();
    textArea.UnionRect(textArea, pos);
    // The path carries the text's gradient or picture and a copy of the text as its source.
    CObjPoly* pPath = pDoc ? ConvertTextToPath(pText) : nullptr;
    if (!pPath) continue;  // nothing in the text has an outline
    rec.m_objects.push_back(pText);
    pText->SetHidden(TRUE);
    // The path takes the text's place in the drawing order, right above it.
    if (!pDoc->InsertAfter(pText, pPath)) pDoc->Add(pPath);
    newSelection.push_back(pPath);
    rec.m_objects.push_back(pPath);
  }
  if (rec.m_objects.empty()) return FALSE;  // no text converted: no step
  HideSelectTracker();
  m_selection = newSelection;
  CalcSelectionBounds();
  CRect area = textArea;
  DocToClientRect(area);
  area.NormalizeRect();
  CRect selected;
  GetSelectionBounds(selected, FALSE);
  area.UnionRect(area, selected);
  InvalClientRect(area, 50);
  return TRUE;
}

// Undo shows the texts and hides their paths; Redo the reverse. The shown ones become the
// selection.
BOOL CDrawView::ShowConverted(CUndoRecord& rec, bool bTexts) {
  CDrawObjList shown;
  for (CDrawObj* pObj : rec.m_objects) {
    if (!pObj) continue;
    const bool isText = AsText(pObj) != nullptr;
    InvalObj(pObj);
    pObj->SetHidden(isText != bTexts);
    if (isText == bTexts) shown.push_back(pObj);
  }
  SelectRecorded(shown);
  InvalSelectionBounds();
  return TRUE;
}

BOOL CDrawView::UndoTextToOutlines(CUndoRecord& rec) { return ShowConverted(rec, true); }
BOOL CDrawView::RedoTextToOutlines(CUndoRecord& rec) { return ShowConverted(rec, false); }

// ---- 34: texts to one text per character -------------------------------------------------------

BOOL CDrawView::DoTextToChars(CUndoRecord& rec) {
  if (m_selection.empty()) return FALSE;
  for (CDrawObj* pObj : m_selection) {
    CObjText* pText = AsText(pObj);
    if (!pText) continue;
    rec.m_objects.push_back(nullptr);  // the next entry is the old text
    rec.m_objects.push_back(pText);
    SplitTextObject(pText, this, rec.m_objects);
    pText->SetHidden(TRUE);
  }
  if (rec.m_objects.empty()) return FALSE;  // no text split: no step
  return ShowSplit(rec, false) ? TRUE : FALSE;
}

// The old texts (each after a null entry) shown and selected with bOld, the characters hidden; or
// the reverse.
BOOL CDrawView::ShowSplit(CUndoRecord& rec, bool bOld) {
  HideSelectTracker();
  m_selection.clear();
  bool nextIsOld = false;
  for (CDrawObj* pObj : rec.m_objects) {
    if (!pObj) {
      nextIsOld = true;
      continue;
    }
    const bool show = nextIsOld == bOld;
    nextIsOld = false;
    pObj->SetHidden(!show);
    if (show) m_selection.push_back(pObj);
  }
  CalcSelectionBounds();
  GetSelectionBounds(m_rectDoc, TRUE);
  m_rectDocPressed = m_rectDoc;
  Invalidate(FALSE);
  return TRUE;
}

BOOL CDrawView::UndoTextToChars(CUndoRecord& rec) { return ShowSplit(rec, true); }
BOOL CDrawView::RedoTextToChars(CUndoRecord& rec) { return ShowSplit(rec, false); }
