// The panorama action (code 17): a text laid along one edge of a path, with the path's edge,
// sense, length fitting, alignment and distance from the panorama dialog; and the commands that
// run it and the panorama copy (code 83).
//
// The text laid along the path is a copy of the selected text, with its own copy of the path and
// its characters placed along it; it takes the text's place on the page (right after it), and the
// text as it was stays hidden there, so that Undo shows it where it stood among the others. The
// record holds the text as it was, the laid-out text and the path; the path is never changed.
// Laying out a copy, rather than changing the text and keeping a copy of its old state, keeps each
// step's objects its own: a text laid along one path and then another unwinds step by step.
#include <algorithm>

#include "model/draw_doc.h"
#include "model/fit_along_path.h"
#include "model/obj_poly.h"
#include "platform/framework/cmd_ui.h"
#include "text/obj_text.h"
#include "text/text_layout.h"
#include "view/draw_view.h"
#include "view/shape_action_dialogs.h"

namespace {

bool IsPath(const CDrawObj* p) { return p->IsKindOf(RUNTIME_CLASS(CObjPoly)); }
bool IsText(const CDrawObj* p) { return p->IsKindOf(RUNTIME_CLASS(CObjText)); }

}  // namespace

BOOL CDrawView::DoPanorama(CUndoRecord& rec) {
  if (m_selection.size() != 2) return FALSE;
  PanoramaSettings settings;
  CShapeActionDialogs* pDialogs = GetShapeActionDialogs();
  if (!pDialogs || !pDialogs->RunPanorama(this, settings)) return FALSE;
  CObjText* pText = nullptr;
  CObjPoly* pPath = nullptr;
  for (CDrawObj* pObj : m_selection) {
    if (!pText && IsText(pObj))
      pText = static_cast<CObjText*>(pObj);
    else if (!pPath && IsPath(pObj))
      pPath = static_cast<CObjPoly*>(pObj);
  }
  if (!pText || !pPath) return FALSE;
  CDrawDoc* pDoc = GetDocument();

  CObjText* pBackup = pText;
  pText = static_cast<CObjText*>(pBackup->Clone(nullptr, TRUE));
  if (!pDoc || !pDoc->InsertAfter(pBackup, pText)) {
    pText->Delete();
    return FALSE;
  }
  pBackup->SetHidden(TRUE);

  // The straight text first: no path of its own, no turn, no slant, its lines laid out again.
  CGlyphReportScope report;
  pText->m_pPath.reset();
  pText->m_rotation = 0;
  pText->m_slant = 0;
  pText->m_bWrap = FALSE;
  pText->m_bFitted = FALSE;
  for (int i = 0; i < pText->m_charCount; ++i) pText->CharAt(i).angle = pText->CharAt(i).slant = 0;
  LayoutTextLines(*pText);
  pText->RegenerateGlyphs(&m_screenMapper);

  pText->m_bOnPath = TRUE;
  pText->m_pathDirection = std::clamp(settings.direction, 1, 4);
  pText->m_pathFitLength = settings.bFitLength ? TRUE : FALSE;
  pText->m_pathStartOff = settings.bStartOff ? TRUE : FALSE;
  pText->m_pathAlign = std::clamp(settings.align, 0, 2);
  pText->m_pathGap = settings.gap;
  FitTextToPath(pText, pPath, pText->m_pathDirection, pText->m_pathFitLength, pText->m_pathStartOff,
                pText->m_pathAlign, pText->m_pathGap);
  pText->m_pPath.reset(static_cast<CObjPoly*>(pPath->Clone(nullptr, TRUE)));
  pText->RegenerateGlyphs(&m_screenMapper);

  rec.m_objects = {pBackup, pText, pPath};
  m_selection = {pText};
  if (GetSafeHwnd()) Invalidate(TRUE);
  return TRUE;
}

BOOL CDrawView::UndoPanorama(CUndoRecord& rec) {
  if (rec.m_objects.size() != 3) return FALSE;
  auto it = rec.m_objects.begin();
  CDrawObj* pBackup = *it++;
  CDrawObj* pText = *it++;
  CDrawObj* pPath = *it;
  pBackup->SetHidden(FALSE);
  m_selection = {pBackup, pPath};
  pText->SetHidden(TRUE);
  InvalObjPair(pText, pBackup);
  InvalObjList(m_selection);
  return TRUE;
}

BOOL CDrawView::RedoPanorama(CUndoRecord& rec) {
  if (rec.m_objects.size() != 3) return FALSE;
  auto it = rec.m_objects.begin();
  CDrawObj* pBackup = *it++;
  CDrawObj* pText = *it;
  pBackup->SetHidden(TRUE);
  pText->SetHidden(FALSE);
  m_selection = {pText};
  if (GetSafeHwnd()) Invalidate(TRUE);
  return TRUE;
}

// ---- the commands ------------------------------------------------------------------------------

void CDrawView::OnTextPanorama() { DoAction(17); }

// A text and a path of one subpath, nothing else.
void CDrawView::OnUpdateTextPanorama(CCmdUI* pCmdUI) {
  bool bOk = false;
  if (m_selection.size() == 2) {
    const CDrawObj* pHead = m_selection.front();
    const CDrawObj* pTail = m_selection.back();
    const CDrawObj* pPath = IsText(pHead) ? pTail : IsText(pTail) ? pHead : nullptr;
    bOk = pPath && IsPath(pPath) && static_cast<const CObjPoly*>(pPath)->SubpathCount() == 1;
  }
  pCmdUI->Enable(bOk);
}

void CDrawView::OnEditPanoramaCopy() { DoAction(83); }

// Two objects, no text among them, and a path of fewer than two subpaths that can guide the
// other: of two paths, one of them must be such a path.
void CDrawView::OnUpdateEditPanoramaCopy(CCmdUI* pCmdUI) {
  bool bOk = false;
  if (m_selection.size() == 2) {
    const CDrawObj* pHead = m_selection.front();
    const CDrawObj* pTail = m_selection.back();
    auto guides = [](const CDrawObj* p) {
      return IsPath(p) && static_cast<const CObjPoly*>(p)->SubpathCount() < 2;
    };
    bOk = !IsText(pHead) && !IsText(pTail) && (guides(pHead) || guides(pTail));
  }
  pCmdUI->Enable(bOk);
}
