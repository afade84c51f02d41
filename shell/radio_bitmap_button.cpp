/*
 * Shows a dialog button as one of two bitmaps. Setup attaches the control, loads its bitmaps
 * through LoadBitmaps and sizes it, after which DrawItem picks a bitmap at each paint from the
 * checked flag and the pressed state.
 */
#include "shell/radio_bitmap_button.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_const.h"

BOOL CRadioBitmapButton::Setup(UINT nID, CWnd* pParent) {
  if (!SubclassDlgItem(nID, pParent)) return FALSE;
  const std::string text = GetWindowText();
  LoadBitmaps((text + "U").c_str(), (text + "D").c_str());
  // The result of LoadBitmaps is not used, since it is also FALSE when just the on bitmap is
  // missing; the off handle decides.
  if (!m_bitmapOff.GetSafeHandle()) return FALSE;
  BITMAP bm{};
  m_bitmapOff.GetBitmap(&bm);
  SetWindowPos(nullptr, 0, 0, bm.bmWidth, bm.bmHeight,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  return TRUE;
}

BOOL CRadioBitmapButton::LoadBitmaps(const char* lpszOff, const char* lpszOn) {
  m_bitmapOff.DeleteObject();
  m_bitmapOn.DeleteObject();
  if (!lpszOff || !m_bitmapOff.LoadBitmap(lpszOff)) return FALSE;
  const BOOL bOn = lpszOn ? m_bitmapOn.LoadBitmap(lpszOn) : TRUE;
  m_bChecked = FALSE;
  return bOn;
}

void CRadioBitmapButton::SizeToContent() {
  BITMAP bm{};
  if (!m_bitmapOff.GetSafeHandle() || !m_bitmapOff.GetBitmap(&bm)) return;
  SetWindowPos(nullptr, 0, 0, bm.bmWidth, bm.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CRadioBitmapButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
  // Without an on bitmap, a checked or pressed button falls back to the off one.
  const bool on = (m_bChecked || (lpDrawItemStruct->itemState & ODS_SELECTED)) && m_bitmapOn.GetSafeHandle();
  CBitmap* pBitmap = on ? &m_bitmapOn : &m_bitmapOff;
  if (!pDC || !pBitmap->GetSafeHandle()) return;
  CDC mem;
  if (!mem.CreateCompatibleDC(pDC)) return;
  CBitmap* pOld = mem.SelectObject(pBitmap);
  const CRect rc = lpDrawItemStruct->rcItem;
  pDC->BitBlt(rc.left, rc.top, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
  // The bitmap must leave mem before mem is destroyed.
  mem.SelectObject(pOld);
}
