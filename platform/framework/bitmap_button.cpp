/*
 * Paints an owner-drawn button by copying one of four bitmaps, chosen from the item state, onto
 * it. Loading clears all four first and depends on the up bitmap: without it DrawItem draws
 * nothing and SizeToContent changes nothing. AutoLoad needs its order: attach to the control, read
 * its caption, load by that name, then take the size.
 */
#include "platform/framework/bitmap_button.h"

#include <string>

#include "platform/gdi/dc.h"

void CBitmapButton::Reset() {
  m_bitmap.DeleteObject();
  m_bitmapSel.DeleteObject();
  m_bitmapFocus.DeleteObject();
  m_bitmapDisabled.DeleteObject();
}

BOOL CBitmapButton::LoadBitmaps(UINT up, UINT sel, UINT focus, UINT disabled) {
  Reset();
  if (!m_bitmap.LoadBitmap(up)) return FALSE;
  BOOL ok = TRUE;
  // A failed optional bitmap does not stop the rest: those that load are kept and used, and only
  // the result turns FALSE.
  if (sel != 0 && !m_bitmapSel.LoadBitmap(sel)) ok = FALSE;
  if (focus != 0 && !m_bitmapFocus.LoadBitmap(focus)) ok = FALSE;
  if (disabled != 0 && !m_bitmapDisabled.LoadBitmap(disabled)) ok = FALSE;
  if (m_hWnd) Invalidate();
  return ok;
}

BOOL CBitmapButton::LoadBitmaps(const char* up, const char* sel, const char* focus, const char* disabled) {
  Reset();
  if (!m_bitmap.LoadBitmap(up)) return FALSE;
  BOOL ok = TRUE;
  if (sel != nullptr && !m_bitmapSel.LoadBitmap(sel)) ok = FALSE;
  if (focus != nullptr && !m_bitmapFocus.LoadBitmap(focus)) ok = FALSE;
  if (disabled != nullptr && !m_bitmapDisabled.LoadBitmap(disabled)) ok = FALSE;
  if (m_hWnd) Invalidate();
  return ok;
}

BOOL CBitmapButton::AutoLoad(UINT nID, CWnd* pParent) {
  if (pParent == nullptr || !SubclassDlgItem(nID, pParent)) return FALSE;
  // The caption can be read only once the control is attached; a caption "OK" asks for "OKU" and
  // "OKD".
  const std::string caption = GetWindowText();
  if (caption.empty() || !LoadBitmaps((caption + "U").c_str(), (caption + "D").c_str())) return FALSE;
  SizeToContent();
  return TRUE;
}

void CBitmapButton::SizeToContent() {
  BITMAP bm{};
  if (!m_hWnd || !m_bitmap.GetSafeHandle() || !m_bitmap.GetBitmap(&bm)) return;
  SetWindowPos(nullptr, 0, 0, bm.bmWidth, bm.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CBitmapButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  if (lpDIS == nullptr || !m_bitmap.GetSafeHandle()) return;
  CDC* dc = CDC::FromHandle(lpDIS->hDC);
  if (dc == nullptr) return;
  // Disabled wins over pressed, pressed over focused.
  CBitmap* bitmap = &m_bitmap;
  if ((lpDIS->itemState & ODS_DISABLED) && m_bitmapDisabled.GetSafeHandle())
    bitmap = &m_bitmapDisabled;
  else if ((lpDIS->itemState & ODS_SELECTED) && m_bitmapSel.GetSafeHandle())
    bitmap = &m_bitmapSel;
  else if ((lpDIS->itemState & ODS_FOCUS) && m_bitmapFocus.GetSafeHandle())
    bitmap = &m_bitmapFocus;
  CDC mem;
  if (!mem.CreateCompatibleDC(dc)) return;
  CBitmap* old = mem.SelectObject(bitmap);
  const CRect rc(lpDIS->rcItem);
  dc->BitBlt(rc.left, rc.top, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
  // Takes the button's bitmap out of the memory DC before mem is destroyed, so that it is free to
  // be selected or deleted later.
  mem.SelectObject(old);
}
