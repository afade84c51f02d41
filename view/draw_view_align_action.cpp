// The align and distribute action (code 9) and its Arrange command: the align dialog chooses how
// the selected objects line up with the edges or the centre of the selection's bounds, or spread
// with equal gaps, separately across and down; the objects keep their sizes. The record keeps
// every object's position before and after, so Undo and Redo put them back exactly.
//
// Equal gaps lay the objects out in the order in which they stand across (or down) the drawing,
// leftmost (topmost) first, so that spreading them never shuffles them.
#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "dialogs/align_objects_dlg.h"
#include "platform/framework/cmd_ui.h"
#include "view/draw_view.h"

namespace {

// One axis of the alignment: the objects' low and high edges along it (left and right, or top
// and bottom) are set from the bounds' edges by the mode.
void AlignAxis(std::vector<CRect>& rects, int mode, LONG lo, LONG hi, LONG gap, LONG CRect::*pLow,
               LONG CRect::*pHigh) {
  auto size = [&](const CRect& r) { return r.*pHigh - r.*pLow; };
  if (mode == CAlignObjectsDlg::kEqualGaps) {
    std::vector<size_t> order(rects.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return rects[a].*pLow < rects[b].*pLow; });
    LONG acc = 0;
    for (size_t i : order) {
      CRect& r = rects[i];
      const LONG extent = size(r);
      r.*pLow = lo + acc;
      r.*pHigh = r.*pLow + extent;
      acc += extent + gap;
    }
    return;
  }
  for (CRect& r : rects) {
    const LONG extent = size(r);
    switch (mode) {
      case CAlignObjectsDlg::kFirstEdge:
        r.*pLow = lo;
        break;
      case CAlignObjectsDlg::kCentre:
        r.*pLow = static_cast<LONG>((int64_t(lo) + hi) / 2 - extent / 2);
        break;
      case CAlignObjectsDlg::kLastEdge:
        r.*pLow = hi - extent;
        break;
      default:
        continue;  // unchanged
    }
    r.*pHigh = r.*pLow + extent;  // the size stays exactly what it was
  }
}

}  // namespace

BOOL CDrawView::DoAlign(CUndoRecord& rec) {
  if (m_selection.empty()) return FALSE;
  CAlignObjectsDlg dlg;
  if (dlg.DoModal() != IDOK) return FALSE;
  CRect initial;
  GetSelectionBounds(initial, TRUE);
  POINT gap{0, 0};
  if (dlg.m_nHorizontal == CAlignObjectsDlg::kEqualGaps || dlg.m_nVertical == CAlignObjectsDlg::kEqualGaps)
    ComputeEqualGap(m_selection, &gap);
  std::vector<CRect> oldRects;
  for (const CDrawObj* pObj : m_selection) oldRects.push_back(pObj->m_position);
  std::vector<CRect> newRects = oldRects;
  AlignAxis(newRects, dlg.m_nHorizontal, initial.left, initial.right, gap.x, &CRect::left, &CRect::right);
  AlignAxis(newRects, dlg.m_nVertical, initial.top, initial.bottom, gap.y, &CRect::top, &CRect::bottom);
  // Nothing that moves is no step (both choices "no change", or objects lined up already).
  if (newRects == oldRects) return FALSE;

  size_t i = 0;
  for (CDrawObj* pObj : m_selection) {
    pObj->SetRect(newRects[i++]);
    rec.m_objects.push_back(pObj);
  }
  rec.m_oldBuf = std::move(oldRects);
  rec.m_newBuf = std::move(newRects);
  CalcSelectionBounds();
  GetSelectionBounds(m_rectDoc, TRUE);
  m_rectDocPressed = m_rectDoc;
  CRect area;
  area.UnionRect(m_rectDoc, initial);
  DocToClientRect(area);
  InvalClientRect(area, 50);
  return TRUE;
}

namespace {

// The record's objects at the rectangles of one of its buffers; selected again with the select
// tool current.
void PlaceAligned(CDrawView& view, CUndoRecord& rec, const std::vector<CRect>& rects) {
  view.m_selection.clear();
  size_t i = 0;
  for (CDrawObj* pObj : rec.m_objects) {
    if (i >= rects.size()) break;
    pObj->SetRect(rects[i++]);
    if (view.m_toolMode == kToolSelect) view.m_selection.push_back(pObj);
  }
  if (view.m_toolMode != kToolSelect) {
    if (view.GetSafeHwnd()) view.Invalidate(TRUE);
    return;
  }
  view.CalcSelectionBounds();
  view.GetSelectionBounds(view.m_rectDoc, TRUE);
  view.m_rectDocPressed = view.m_rectDoc;
  view.InvalObjList(view.m_selection);
}

}  // namespace

BOOL CDrawView::UndoAlign(CUndoRecord& rec) {
  if (rec.m_objects.empty()) return FALSE;
  PlaceAligned(*this, rec, rec.m_oldBuf);
  return TRUE;
}

BOOL CDrawView::RedoAlign(CUndoRecord& rec) {
  if (rec.m_objects.empty()) return FALSE;
  PlaceAligned(*this, rec, rec.m_newBuf);
  return TRUE;
}

void CDrawView::OnArrangeAlign() { DoAction(9); }

void CDrawView::OnUpdateArrangeAlign(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_toolMode == kToolSelect && m_selection.size() >= 2);
}
