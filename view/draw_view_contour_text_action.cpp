// Code 25: the text of an outline made from a text is edited, and its contour is made again from
// the new outline by the side, distance and method it remembers. The two objects are kept; the
// record holds the text before and after, and Undo and Redo build both again from it.
#include "dialogs/text_edit_dlg.h"
#include "model/contour.h"
#include "model/obj_poly.h"
#include "text/obj_text.h"
#include "view/draw_view.h"

namespace {

CObjPoly* AsPath(CDrawObj* p) {
  return p && p->IsKindOf(RUNTIME_CLASS(CObjPoly)) ? static_cast<CObjPoly*>(p) : nullptr;
}

bool HasSourceText(const CObjPoly* p) { return p && p->m_pSourceText; }
bool IsContour(const CObjPoly* p) { return p && p->m_bContour; }

// Builds the outline again from the text and its contour from the outline, and repaints where
// either was and is.
void RebuildPair(CDrawView* pView, CObjPoly* pSource, CObjPoly* pContour, const std::string& text) {
  CRect area = pSource->m_position;
  area.UnionRect(area, pContour->m_position);
  pSource->RebuildFromText(text, pView);
  RebuildContour(pSource, pContour, pView);
  area.UnionRect(area, pSource->m_position);
  area.UnionRect(area, pContour->m_position);
  pView->DocToClientRect(area);
  pView->InvalClientRect(area, 50);
}

}  // namespace

BOOL CDrawView::DoContourText(CUndoRecord& rec) {
  if (m_selection.size() != 2) return FALSE;
  CObjPoly* a = AsPath(m_selection.front());
  CObjPoly* b = AsPath(m_selection.back());
  CObjPoly *pSource = nullptr, *pContour = nullptr;
  // The pair in either order; two contours or two outlines of texts are no pair.
  if (HasSourceText(a) && IsContour(b)) {
    pSource = a;
    pContour = b;
  } else if (IsContour(a) && HasSourceText(b)) {
    pSource = b;
    pContour = a;
  } else {
    return FALSE;
  }
  pSource->m_pSourceText->GetText(rec.m_strOld);
  CTextEditDlg dlg;
  dlg.m_pView = this;
  dlg.m_strInitial = rec.m_strOld;
  if (dlg.DoModal() != IDOK) return FALSE;
  rec.m_strNew = dlg.m_strEdited;
  rec.m_objects = {pSource, pContour};
  RebuildPair(this, pSource, pContour, rec.m_strNew);
  return TRUE;
}

BOOL CDrawView::RebuildTextWithContour(CUndoRecord& rec, const std::string& text) {
  if (rec.m_objects.size() != 2) return FALSE;
  CObjPoly* pSource = AsPath(rec.m_objects.front());
  CObjPoly* pContour = AsPath(rec.m_objects.back());
  if (!HasSourceText(pSource) || !pContour) return FALSE;
  m_selection = {pSource, pContour};
  RebuildPair(this, pSource, pContour, text);
  return TRUE;
}

BOOL CDrawView::UndoContourText(CUndoRecord& rec) { return RebuildTextWithContour(rec, rec.m_strOld); }

BOOL CDrawView::RedoContourText(CUndoRecord& rec) { return RebuildTextWithContour(rec, rec.m_strNew); }
