// The Edit menu's commands that fill the page with many objects at once: the table (33300), a
// grid of equal boxes centred on the work area from the table dialog, and the multi copy (33117)
// and continuous copy (33336) of the selection (actions 65 and 84).
//
// A table of several boxes is one group, selected and recorded as one created object, so that one
// Undo takes the whole table away; a table of one box is only added. A table too large for the
// limits (mass_copy_limits.h) is refused with its message before any box is made.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "dialogs/auto_box_dlg.h"
#include "model/draw_doc.h"
#include "model/geometry/shape_makers.h"
#include "model/obj_group.h"
#include "model/obj_poly.h"
#include "platform/framework/cmd_ui.h"
#include "view/draw_view.h"
#include "view/mass_copy_limits.h"

namespace {

// The whole document units of a length (its integer part). Lengths far beyond any drawing are
// held at a bound that is still far out of range, so that the sums below cannot overflow.
int64_t WholeLength(double value) {
  if (!std::isfinite(value)) return 0;
  constexpr double kFar = 1e12;
  return static_cast<int64_t>(std::clamp(value, -kFar, kFar));
}

bool InRange(int64_t lo, int64_t hi) {
  return lo >= std::numeric_limits<int32_t>::min() && hi <= std::numeric_limits<int32_t>::max();
}

}  // namespace

void CDrawView::OnEditTable() {
  CAutoBoxDlg dlg(this);
  if (dlg.DoModal() != IDOK) return;
  MakeTable(dlg.m_nColumns, dlg.m_nRows, dlg.m_dWidth, dlg.m_dHeight, dlg.m_dGapX, dlg.m_dGapY);
}

BOOL CDrawView::MakeTable(int columns, int rows, double width, double height, double gapX, double gapY) {
  CDrawDoc* pDoc = GetDocument();
  if (!pDoc || columns < 1 || rows < 1) return FALSE;
  const int64_t boxes = SaturatingProduct(columns, rows);
  if (boxes > kMaxObjectsAtOnce) {
    RefuseMassCreation(boxes, true);
    return FALSE;
  }
  const int64_t w = WholeLength(width), h = WholeLength(height);
  const int64_t gx = WholeLength(gapX), gy = WholeLength(gapY);
  if (w < 0 || h < 0) return FALSE;
  // Sizes in 64 bits: a hundred columns of 100 m are 10^10 units wide.
  const int64_t totalW = columns * w + (columns - 1) * gx, totalH = rows * h + (rows - 1) * gy;
  const int64_t left = pDoc->m_workSize.cx / 2 - totalW / 2, top = pDoc->m_workSize.cy / 2 - totalH / 2;
  const int64_t lastLeft = left + (columns - 1) * (w + gx), lastTop = top + (rows - 1) * (h + gy);
  const bool inRange = InRange(std::min(left, lastLeft), std::max(left, lastLeft) + w) &&
                       InRange(std::min(top, lastTop), std::max(top, lastTop) + h);
  if (RefuseMassCreation(boxes, inRange)) return FALSE;

  CDrawObjList made;
  PolyNode nodes[5];
  for (int j = 0; j < rows; ++j) {
    const auto y = static_cast<int>(top + j * (h + gy));
    for (int i = 0; i < columns; ++i) {
      const auto x = static_cast<int>(left + i * (w + gx));
      MakeRectPath(nodes, x, y, static_cast<int>(x + w), static_cast<int>(y + h));
      auto* pBox = new CObjPoly(nodes, 5);
      pBox->m_bClosed = TRUE;
      pBox->m_bPen = TRUE;
      pBox->m_logpen.lopnColor = RGB(0, 0, 0);
      pBox->m_bBrush = FALSE;
      pBox->m_logbrush.lbColor = RGB(255, 255, 255);
      pDoc->Add(pBox);
      pBox->RecalcBounds();
      made.push_back(pBox);
    }
  }
  if (made.size() > 1) {
    auto* pGroup = new CObjGroup(made, nullptr, nullptr);
    pDoc->Add(pGroup);
    m_selection.assign(1, pGroup);
    DoAction(0);
    pGroup->Invalidate();
  } else {
    made.front()->Invalidate();
  }
  pDoc->SetModifiedFlag(TRUE);
  return TRUE;
}

void CDrawView::OnEditMultiCopy() { DoAction(65); }

void CDrawView::OnEditContinuousCopy() { DoAction(84); }

void CDrawView::OnUpdateEditCopies(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_selection.empty()); }
