// Undo and Redo of the replacements that CDrawView::RecordReplaceObjects and RecordReplaceObject
// record for actions that do their work themselves: style copies onto texts (code 73) and onto
// paths (74), the knife cut (85), a text box converted into a text (75) and a picture clipped by
// a shape (76). None of these codes has a DoAction branch.
//
// Codes 73, 74 and 85 hold the m_nParam old objects, then the new ones. A knife cut that left one
// path broke it into its subpaths: m_nNewFlag is 1 then, and the entry after the old objects is
// that cut result, which Redo keeps hidden while its parts are shown.
#include "view/draw_view.h"

// ---- 73, 74, 85: lists of old objects replaced by new ones -------------------------------------

BOOL CDrawView::UndoReplacedList(CUndoRecord& rec) {
  if (static_cast<int>(rec.m_objects.size()) <= rec.m_nParam) return FALSE;
  m_selection.clear();
  int i = 0;
  for (CDrawObj* pObj : rec.m_objects) {
    if (i++ < rec.m_nParam) {
      pObj->SetHidden(FALSE);
      m_selection.push_back(pObj);
    } else {
      pObj->SetHidden(TRUE);
    }
  }
  InvalSelectionBounds();
  return TRUE;
}

BOOL CDrawView::RedoReplacedList(CUndoRecord& rec) {
  const int hidden = rec.m_nParam + (rec.m_nCode == 85 && rec.m_nNewFlag ? 1 : 0);
  if (static_cast<int>(rec.m_objects.size()) <= rec.m_nParam) return FALSE;
  m_selection.clear();
  int i = 0;
  for (CDrawObj* pObj : rec.m_objects) {
    if (i++ < hidden) {
      pObj->SetHidden(TRUE);
    } else {
      pObj->SetHidden(FALSE);
      m_selection.push_back(pObj);
    }
  }
  InvalSelectionBounds();
  return TRUE;
}

// ---- 75: a text box converted into a text --------------------------------------------------------

BOOL CDrawView::UndoTextBoxConverted(CUndoRecord& rec) {
  if (rec.m_objects.size() != 2) return FALSE;
  m_selection.clear();
  rec.m_objects.front()->SetHidden(FALSE);
  m_selection.push_back(rec.m_objects.front());
  rec.m_objects.back()->SetHidden(TRUE);
  return TRUE;
}

BOOL CDrawView::RedoTextBoxConverted(CUndoRecord& rec) {
  if (rec.m_objects.size() != 2) return FALSE;
  m_selection.clear();
  rec.m_objects.front()->SetHidden(TRUE);
  rec.m_objects.back()->SetHidden(FALSE);
  m_selection.push_back(rec.m_objects.back());
  return TRUE;
}

// ---- 76: a picture clipped by a shape ------------------------------------------------------------

// The picture and the shape (bOld) or the copy of the shape that carries the clipped picture
// shown and selected, the others hidden.
static BOOL ShowClipped(CDrawView& view, CUndoRecord& rec, bool bOld) {
  if (rec.m_objects.size() != 3) return FALSE;
  view.m_selection.clear();
  int i = 0;
  for (CDrawObj* pObj : rec.m_objects) {
    const bool bShown = (i++ < 2) == bOld;
    pObj->SetHidden(bShown ? FALSE : TRUE);
    if (bShown) view.m_selection.push_back(pObj);
  }
  view.InvalObjList(rec.m_objects);
  return TRUE;
}

BOOL CDrawView::UndoPictureClipped(CUndoRecord& rec) { return ShowClipped(*this, rec, true); }

BOOL CDrawView::RedoPictureClipped(CUndoRecord& rec) { return ShowClipped(*this, rec, false); }
