/*
 * Paints the rows of the line-width list: each row is cleared when its state calls for it, crossed
 * by a sample line in the pen the style table gives for its index, and then labelled.
 */
#include "shell/line_width_combo_box.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_const.h"
#include "platform/gdi/pen.h"
#include "shell/line_styles.h"

void CLineWidthComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
  lpMeasureItemStruct->itemHeight = 18;
}

void CLineWidthComboBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  const int index = static_cast<int>(lpDrawItemStruct->itemID);
  // An item id of 0xFFFFFFFF, which an empty list sends, becomes -1 here.
  if (index < 0) return;
  CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
  if (!pDC) return;
  CRect rc(lpDrawItemStruct->rcItem);
  const UINT action = lpDrawItemStruct->itemAction;
  const UINT state = lpDrawItemStruct->itemState;
  if (action & ODA_DRAWENTIRE) pDC->FillSolidRect(&rc, RGB(255, 255, 255));
  // The selection shows only as a focus rectangle.
  if ((state & ODS_SELECTED) && (action & (ODA_SELECT | ODA_DRAWENTIRE))) {
    pDC->FillSolidRect(&rc, RGB(255, 255, 255));
    pDC->DrawFocusRect(&rc);
  } else if (!(state & ODS_SELECTED) && (action & ODA_SELECT)) {
    pDC->FillSolidRect(&rc, RGB(255, 255, 255));
  }

  int style = PS_SOLID, pixels = 1;
  CPen pen;
  // Thick solid samples need flat ends: a plain wide pen has round caps that would run past both
  // end points.
  if (IndexToLineSample(index, &style, &pixels) && style == static_cast<int>(PS_SOLID) && pixels > 1) {
    LOGBRUSH brush{BS_SOLID, RGB(0, 0, 0), 0};
    pen.CreatePen(PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_SOLID, pixels, &brush);
  } else {
    pen.CreatePen(style, pixels, RGB(0, 0, 0));
  }
  CPen* pOld = pDC->SelectObject(&pen);
  const COLORREF oldBack = pDC->SetBkColor(RGB(255, 255, 255));
  const int middle = rc.top + (rc.bottom - rc.top) / 2;
  pDC->MoveTo(rc.left + 5, middle);
  pDC->LineTo(rc.left + (index >= 11 ? 70 : 48), middle);
  // The pen must leave the device context before the local CPen is destroyed.
  pDC->SelectObject(pOld);

  if (const char* label = index <= 10 ? LineEntryLabel(index) : nullptr) {
    const int w = pDC->GetTextExtent(label).cx;
    int x = rc.left + rc.Width() / 2 - w / 2;
    // Moves the width labels clear of the sample: in a row 120 wide a label of 30 would start at
    // 45, inside the line that ends at 48, and now starts at 60.
    if (index >= 1) x += 15;
    const COLORREF oldText = pDC->SetTextColor(RGB(0, 0, 0));
    pDC->TextOut(x, rc.top + 3, label);
    pDC->SetTextColor(oldText);
  }
  pDC->SetBkColor(oldBack);
}
