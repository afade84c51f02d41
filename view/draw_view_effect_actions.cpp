// The effects that make new paths from the selected paths and keep the sources: weld (code 18)
// unites them into one, cut (19) cuts the first by the others, contour (20) adds an inline or
// outline contour to each; and the Undo of the 3-D or shadow effect (21), whose command
// records the source replaced by its effect group.
//
// The sources are hidden, never freed, so Undo and Redo only swap hidden flags and the selection.
// An object that Undo or Redo hides also leaves the selection: a hidden object never stays
// selected, where the next command would act on something the user cannot see.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "model/contour.h"
#include "model/draw_doc.h"
#include "model/obj_poly.h"
#include "model/shape_ops.h"
#include "platform/framework/message_box.h"
#include "shell/res_string.h"
#include "text/obj_text.h"
#include "view/draw_view.h"
#include "view/shape_action_dialogs.h"

namespace {

constexpr UINT IDS_CONTOUR_TOO_LARGE = 59427;

bool IsPath(const CDrawObj* p) { return p->IsKindOf(RUNTIME_CLASS(CObjPoly)); }
bool IsText(const CDrawObj* p) { return p->IsKindOf(RUNTIME_CLASS(CObjText)); }

std::vector<CObjPoly*> SelectedPaths(const CDrawObjList& selection) {
  std::vector<CObjPoly*> paths;
  for (CDrawObj* pObj : selection)
    if (IsPath(pObj)) paths.push_back(static_cast<CObjPoly*>(pObj));
  return paths;
}

// A dialog distance in whole document units, truncated toward zero and kept in range.
LONG TruncatedDistance(double value) {
  if (!std::isfinite(value)) return 0;
  const double limit = std::numeric_limits<LONG>::max();
  return static_cast<LONG>(std::clamp(value, -limit, limit));
}

// Weld (bWeld) or cut of the selected paths: the result is added to the page and becomes the
// selection; the welded paths, or the path that was cut, are hidden and recorded before it. The
// selection's former bounds are repainted.
BOOL RecordShapeResult(CDrawView& view, CUndoRecord& rec, bool bWeld) {
  if (view.m_selection.empty()) return FALSE;
  const std::vector<CObjPoly*> paths = SelectedPaths(view.m_selection);
  // A cut needs a knife besides the path it cuts; one path alone would record a step that changes
  // nothing.
  if (paths.empty() || (!bWeld && paths.size() < 2)) return FALSE;
  CRect bounds;
  view.GetSelectionBounds(bounds, FALSE);
  // Nothing to unite, a cut that leaves nothing, or out of the engine's range: nothing changed.
  CObjPoly* pResult = bWeld ? WeldObjects(paths) : CutObjects(paths, 1);
  if (!pResult) return FALSE;
  view.GetDocument()->Add(pResult);
  // A cut hides only the path it cut; the knives stay as they are.
  const size_t replaced = bWeld ? paths.size() : 1;
  for (size_t i = 0; i < replaced; ++i) {
    paths[i]->SetHidden(TRUE);
    rec.m_objects.push_back(paths[i]);
  }
  rec.m_objects.push_back(pResult);
  view.m_selection.clear();
  pResult->RecalcBounds();
  view.m_selection.push_back(pResult);
  view.InvalClientRect(bounds, bWeld ? 8 : 50);
  return TRUE;
}

}  // namespace

// ---- 18: weld -----------------------------------------------------------------------------------

BOOL CDrawView::DoWeld(CUndoRecord& rec) { return RecordShapeResult(*this, rec, true); }

BOOL CDrawView::UndoWeld(CUndoRecord& rec) {
  m_selection.clear();
  if (rec.m_objects.empty()) return TRUE;
  for (CDrawObj* pObj : rec.m_objects) {
    pObj->SetHidden(FALSE);
    m_selection.push_back(pObj);
  }
  rec.m_objects.back()->SetHidden(TRUE);
  m_selection.pop_back();
  InvalSelectionBounds();
  return TRUE;
}

BOOL CDrawView::RedoWeld(CUndoRecord& rec) {
  m_selection.clear();
  if (rec.m_objects.empty()) return TRUE;
  for (CDrawObj* pObj : rec.m_objects) pObj->SetHidden(TRUE);
  CDrawObj* pResult = rec.m_objects.back();
  pResult->SetHidden(FALSE);
  m_selection.push_back(pResult);
  InvalObj(pResult);
  return TRUE;
}

// ---- 19: cut ------------------------------------------------------------------------------------

BOOL CDrawView::DoCut(CUndoRecord& rec) { return RecordShapeResult(*this, rec, false); }

BOOL CDrawView::UndoCut(CUndoRecord& rec) {
  if (rec.m_objects.size() != 2) return FALSE;
  CDrawObj* pFirst = rec.m_objects.front();
  CDrawObj* pResult = rec.m_objects.back();
  pFirst->SetHidden(FALSE);
  pResult->SetHidden(TRUE);
  Deselect(pResult);
  InvalObjPair(pFirst, pResult);
  return TRUE;
}

BOOL CDrawView::RedoCut(CUndoRecord& rec) {
  if (rec.m_objects.size() != 2) return FALSE;
  CDrawObj* pFirst = rec.m_objects.front();
  CDrawObj* pResult = rec.m_objects.back();
  pFirst->SetHidden(TRUE);
  Deselect(pFirst);
  InvalObj(pFirst);
  pResult->SetHidden(FALSE);
  InvalObj(pResult);
  return TRUE;
}

// ---- 20: contour --------------------------------------------------------------------------------

BOOL CDrawView::DoContour(CUndoRecord& rec) {
  const bool anyText = std::any_of(m_selection.begin(), m_selection.end(), IsText);
  if (!anyText && SelectedPaths(m_selection).empty()) return FALSE;
  ContourSettings settings;
  CShapeActionDialogs* pDialogs = GetShapeActionDialogs();
  if (!pDialogs || !pDialogs->RunContour(this, settings)) return FALSE;
  // Texts become paths first, as an undo step of their own.
  if (anyText) DoAction(28);
  HideSelectTracker();
  const BOOL bOutward = settings.group == 1;
  const LONG width = TruncatedDistance(settings.width);
  const int method = settings.bDetailed ? 1 : 0;
  CDrawDoc* pDoc = GetDocument();
  CDrawObjList made;
  for (CObjPoly* pPath : SelectedPaths(m_selection)) {
    CObjPoly* pContour = CreateContour(pPath, bOutward, width, method, this);
    if (!pContour) {
      AfxMessageBox(LoadResString(IDS_CONTOUR_TOO_LARGE), MB_OK);
      continue;
    }
    if (pPath->m_pSourceText) {
      // A contour of a converted text can be made again when the text is edited.
      pContour->m_bContour = TRUE;
      pContour->m_contourParams[0] = settings.group;
      pContour->m_contourParams[1] = width;
      pContour->m_contourParams[2] = method;
    }
    // An outline lies below its path, an inline above it.
    const BOOL bPlaced = bOutward ? pDoc->InsertBefore(pPath, pContour) : pDoc->InsertAfter(pPath, pContour);
    if (!bPlaced) pDoc->Add(pContour);
    made.push_back(pContour);
  }
  if (made.empty()) return FALSE;  // no contour could be made: no empty step
  rec.m_objects = made;
  m_selection.insert(m_selection.end(), made.begin(), made.end());
  InvalObjList(m_selection);
  return TRUE;
}

BOOL CDrawView::UndoContour(CUndoRecord& rec) {
  m_selection.clear();
  for (CDrawObj* pObj : rec.m_objects) pObj->SetHidden(TRUE);
  if (GetSafeHwnd()) Invalidate(TRUE);
  return TRUE;
}

BOOL CDrawView::RedoContour(CUndoRecord& rec) {
  m_selection.clear();
  for (CDrawObj* pObj : rec.m_objects) pObj->SetHidden(FALSE);
  if (GetSafeHwnd()) Invalidate(TRUE);
  return TRUE;
}

// ---- 21: the 3-D or shadow effect (recorded as a replacement) -------------------------------------

BOOL CDrawView::UndoEffect(CUndoRecord& rec) {
  if (rec.m_objects.size() != 2) return FALSE;
  CDrawObj* pSource = rec.m_objects.front();
  CDrawObj* pEffect = rec.m_objects.back();
  m_selection.clear();
  pSource->SetHidden(FALSE);
  m_selection.push_back(pSource);
  pEffect->SetHidden(TRUE);
  InvalObjPair(pSource, pEffect);
  return TRUE;
}
// Redo is that of the other list replacements (draw_view_replace_list_actions.cpp).
