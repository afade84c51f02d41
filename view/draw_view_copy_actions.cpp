// Actions that add copies of selected objects to the page: the multi copy (code 65, rows and
// columns from its dialog), the continuous copy (84, one copy beside or below the selection from
// two settings) and the panorama copy (83, copies of one object laid along a guide path and
// grouped). Undo hides the copies and Redo shows them again; hidden copies stay on their page.
//
// Codes 65 and 84 record the whole selection after the copy: first the m_nParam objects that were
// selected, then every copy that became selected. Code 83 records the copied object, the guide
// path and the group of copies; m_nParam is 1 when the guide path was hidden with them.
//
// Each refuses, with its message and before anything is copied, a step that would make more than
// 100,000 objects or put a copy beyond the coordinate range (view/mass_copy_limits.h).
#include <algorithm>
#include <cmath>
#include <limits>

#include "model/draw_doc.h"
#include "model/fit_along_path.h"
#include "model/obj_group.h"
#include "model/obj_list_geometry.h"
#include "model/obj_poly.h"
#include "platform/system/profile.h"
#include "text/obj_text.h"
#include "view/draw_view.h"
#include "view/mass_copy_limits.h"
#include "view/shape_action_dialogs.h"

namespace {

bool IsPath(const CDrawObj* p) { return p->IsKindOf(RUNTIME_CLASS(CObjPoly)); }
bool IsText(const CDrawObj* p) { return p->IsKindOf(RUNTIME_CLASS(CObjText)); }

// A dialog gap in whole document units, truncated toward zero and kept in range.
int TruncatedGap(double value) {
  if (!std::isfinite(value)) return 0;
  const double limit = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(value, -limit, limit));
}

LONG Extent(const CDrawObj* p) { return std::abs(p->m_position.Width()) + std::abs(p->m_position.Height()); }

// Whether the selection may be copied into a grid of columns x rows cells, the gaps between them
// in document units; refused with the message of the limit crossed. No cells copy nothing, which
// is within every limit.
bool GridCopyWithinLimits(CDrawView& view, int gapX, int columns, int gapY, int rows) {
  if (columns < 1 || rows < 1) return true;
  CRect bounds;
  view.GetSelectionBounds(bounds, TRUE);
  const int64_t copies =
      SaturatingProduct(SaturatingProduct(columns, rows) - 1, ObjectsInCopies(view.m_selection));
  const int64_t stepX = int64_t{bounds.right} - bounds.left + gapX,
                stepY = int64_t{bounds.bottom} - bounds.top + gapY;
  return !RefuseMassCreation(copies, GridInCoordinateRange(bounds, stepX, stepY, columns, rows));
}

}  // namespace

// ---- 65 and 84: grid copies ---------------------------------------------------------------------

BOOL CDrawView::DoMultiCopy(CUndoRecord& rec) {
  if (m_selection.empty()) return FALSE;
  rec.m_nParam = static_cast<int>(m_selection.size());
  MultiCopySettings settings;
  CShapeActionDialogs* pDialogs = GetShapeActionDialogs();
  if (!pDialogs || !pDialogs->RunMultiCopy(this, settings)) return FALSE;
  const int gapX = TruncatedGap(settings.horzGap), gapY = TruncatedGap(settings.vertGap);
  if (!GridCopyWithinLimits(*this, gapX, settings.horzPiece, gapY, settings.vertPiece)) return FALSE;
  MultiCopyObjects(this, gapY, settings.vertPiece, gapX, settings.horzPiece);
  if (static_cast<int>(m_selection.size()) == rec.m_nParam) return FALSE;  // one piece: no copy, no step
  rec.m_objects = m_selection;
  if (GetSafeHwnd()) Invalidate(FALSE);
  return TRUE;
}

BOOL CDrawView::DoContinuousCopy(CUndoRecord& rec) {
  if (m_selection.empty()) return FALSE;
  rec.m_nParam = static_cast<int>(m_selection.size());
  const int direction = static_cast<int>(GetProfileInt("SetUp Setion", "CopyDirection", 0));
  const int gap = static_cast<int>(GetProfileInt("SetUp Setion", "CopyGap", 10000));
  if (!GridCopyWithinLimits(*this, gap, direction == 0 ? 2 : 1, gap, direction == 0 ? 1 : 2)) return FALSE;
  if (direction == 0)
    MultiCopyObjects(this, gap, 1, gap, 2);
  else
    MultiCopyObjects(this, gap, 2, gap, 1);
  rec.m_objects = m_selection;
  // Only the copy stays selected, ready for the next one.
  m_selection.erase(m_selection.begin(), std::next(m_selection.begin(), rec.m_nParam));
  if (GetSafeHwnd()) Invalidate(FALSE);
  return TRUE;
}

BOOL CDrawView::UndoGridCopy(CUndoRecord& rec) {
  m_selection.clear();
  int i = 0;
  for (CDrawObj* pObj : rec.m_objects) {
    if (i++ < rec.m_nParam)
      m_selection.push_back(pObj);
    else
      pObj->SetHidden(TRUE);
  }
  if (GetSafeHwnd()) Invalidate(FALSE);
  return TRUE;
}

BOOL CDrawView::RedoGridCopy(CUndoRecord& rec) {
  m_selection.clear();
  int i = 0;
  for (CDrawObj* pObj : rec.m_objects) {
    if (i++ >= rec.m_nParam) pObj->SetHidden(FALSE);
    m_selection.push_back(pObj);
  }
  if (GetSafeHwnd()) Invalidate(FALSE);
  return TRUE;
}

// ---- 83: panorama copy --------------------------------------------------------------------------

BOOL CDrawView::DoPanoramaCopy(CUndoRecord& rec) {
  if (m_selection.size() != 2) return FALSE;
  CDrawObj* pHead = m_selection.front();
  CDrawObj* pTail = m_selection.back();
  if (IsText(pHead) || IsText(pTail) || (!IsPath(pHead) && !IsPath(pTail))) return FALSE;
  // The guide is the path, or of two paths the larger one; a guide of several subpaths gives way
  // to the other path, which can then be followed.
  CDrawObj* pGuide = IsPath(pHead) ? pHead : pTail;
  CDrawObj* pObj = pGuide == pHead ? pTail : pHead;
  if (IsPath(pHead) && IsPath(pTail) && Extent(pTail) > Extent(pHead)) std::swap(pGuide, pObj);
  if (static_cast<CObjPoly*>(pGuide)->SubpathCount() > 1 && IsPath(pObj)) std::swap(pGuide, pObj);
  auto* pPath = static_cast<CObjPoly*>(pGuide);

  PanoramaCopySettings settings;
  CShapeActionDialogs* pDialogs = GetShapeActionDialogs();
  if (!pDialogs || !pDialogs->RunPanoramaCopy(this, pObj, pPath, settings)) return FALSE;
  int count = 0;
  double spacing = -1.0;  // spread over the path
  if (settings.copyType == 0) {
    count = settings.copyCount;
  } else {
    // A copy width and gap that add up to nothing fit no copy (never a division by zero).
    count = CountCopiesAlongPath(GetPathLength(pPath), std::abs(pObj->m_position.Width()), settings.copyGap);
    if (!settings.bAllowGap) spacing = settings.copyGap;
  }
  if (count < 1) return FALSE;
  // The copies lie along the path, each at most its own diagonal and the distance away from it.
  CRect area = pPath->m_position;
  area.NormalizeRect();
  const CRect& size = pObj->m_position;
  const double reach =
      std::hypot(double(size.right) - size.left, double(size.bottom) - size.top) + std::abs(settings.gap);
  const bool inRange = area.left - reach >= std::numeric_limits<int32_t>::min() &&
                       area.top - reach >= std::numeric_limits<int32_t>::min() &&
                       area.right + reach <= std::numeric_limits<int32_t>::max() &&
                       area.bottom + reach <= std::numeric_limits<int32_t>::max();
  if (RefuseMassCreation(SaturatingProduct(count, ObjectsInCopy(pObj)), inRange)) return FALSE;

  CDrawDoc* pDoc = GetDocument();
  CDrawObjList clones;
  for (int i = 0; i < count; ++i) clones.push_back(pObj->Clone(pDoc, TRUE));
  pObj->SetHidden(TRUE);
  FitObjectsToPath(clones, pPath, 1, FALSE, settings.align, settings.gap, settings.bRotate, spacing);
  rec.m_nParam = settings.bDeletePath ? 1 : 0;
  if (settings.bDeletePath) pPath->SetHidden(TRUE);
  m_selection.clear();
  auto* pGroup = new CObjGroup(clones, nullptr, nullptr);
  rec.m_objects = {pObj, pPath, pGroup};
  pDoc->Add(pGroup);
  m_selection.push_back(pGroup);
  if (GetSafeHwnd()) Invalidate(FALSE);
  return TRUE;
}

// The copied object and the guide path (bUndo: both selected) or the group of copies (selected)
// shown, the other hidden; the guide path only changes when the copy hid it.
static BOOL ShowPanorama(CDrawView& view, CUndoRecord& rec, bool bUndo) {
  if (rec.m_objects.size() != 3) return FALSE;
  auto it = rec.m_objects.begin();
  CDrawObj* pObj = *it++;
  CDrawObj* pPath = *it++;
  CDrawObj* pGroup = *it;
  pObj->SetHidden(bUndo ? FALSE : TRUE);
  pGroup->SetHidden(bUndo ? TRUE : FALSE);
  if (rec.m_nParam) pPath->SetHidden(bUndo ? FALSE : TRUE);
  view.m_selection = bUndo ? CDrawObjList{pObj, pPath} : CDrawObjList{pGroup};
  if (view.GetSafeHwnd()) view.Invalidate(FALSE);
  return TRUE;
}

BOOL CDrawView::UndoPanoramaCopy(CUndoRecord& rec) { return ShowPanorama(*this, rec, true); }

BOOL CDrawView::RedoPanoramaCopy(CUndoRecord& rec) { return ShowPanorama(*this, rec, false); }
