/*
 * Turns palette entries into row colours and paints a swatch for each row; SetColors has to come
 * first, since DrawItem skips a row whose index has no colour.
 */
#include "dialogs/color_check_list_box.h"

#include "platform/framework/owner_draw.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_const.h"
#include "platform/gdi/pen.h"

void CColorCheckListBox::SetColors(int count, const uint32_t* entries) {
  m_colors.clear();
  for (int i = 0; entries && i < count; ++i) {
    const uint32_t e = entries[i];
    // COLORREF keeps red in its lowest byte, so red and blue trade places: entry 0x00FF8000 gives
    // RGB(255, 128, 0), stored as 0x000080FF.
    m_colors.push_back(RGB((e >> 16) & 0xFF, (e >> 8) & 0xFF, e & 0xFF));
  }
  m_nColors = static_cast<int>(m_colors.size());
}

void CColorCheckListBox::DrawItem(LPDRAWITEMSTRUCT dis) {
  // An empty list reports item -1, which the cast turns negative.
  if (!dis || static_cast<int>(dis->itemID) < 0 || static_cast<int>(dis->itemID) >= m_nColors) return;
  CDC* pDC = CDC::FromHandle(dis->hDC);
  if (!pDC) return;
  const COLORREF colour = m_colors[dis->itemID];
  // Restoring this state deselects the local pen and brush before they are destroyed; GDI does not
  // delete a selected one.
  const int saved = pDC->SaveDC();
  CPen pen;
  pen.CreatePen(PS_SOLID, 1, colour);
  CBrush brush;
  brush.CreateSolidBrush(colour);
  pDC->SelectObject(&pen);
  pDC->SelectObject(&brush);
  const RECT& rc = dis->rcItem;
  pDC->Rectangle(rc.left + 10, rc.top + 2, rc.left + 90, rc.top + 15);
  pDC->RestoreDC(saved);
}
