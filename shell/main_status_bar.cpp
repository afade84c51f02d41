/*
 * Paints a status pane on request: the pane index picks the icon, the bar itself supplies the
 * text, and both go onto the device context that came with the request.
 */
#include "shell/main_status_bar.h"

#include "model/geometry/gdi_utils.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/sys_color.h"

void CMainStatusBar::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  if (!lpDrawItemStruct) return;
  const UINT item = lpDrawItemStruct->itemID;
  // This range also keeps item - 3 inside kIcons: pane 3 loads 295, pane 5 loads 324.
  if (item < 3 || item > 5) return;
  static constexpr UINT kIcons[] = {295, 294, 324};
  const std::string text = GetPaneText(static_cast<int>(item));
  CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
  if (!pDC) return;
  const RECT& rc = lpDrawItemStruct->rcItem;
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  CBitmap icon;
  if (icon.LoadBitmap(kIcons[item - 3])) DrawTransparentBitmap(rc.left, rc.top, pDC, &icon, face);
  pDC->SetTextColor(RGB(0, 0, 0));
  pDC->SetBkColor(face);
  pDC->TextOut(rc.left + (item == 5 ? 18 : 15), rc.top + 2, text);
}
