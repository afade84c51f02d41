// A button drawn from up to four bitmaps: up, down (pressed), focused and disabled. States whose
// bitmap is not loaded are drawn with the up bitmap. The button must be owner-drawn
// (BS_OWNERDRAW); SizeToContent gives it the up bitmap's size.
#pragma once

#include "platform/framework/button.h"
#include "platform/gdi/bitmap.h"

class CBitmapButton : public CButton {
 public:
  CBitmapButton() = default;
  // Ids or names of 0 / null are left out; FALSE when the up bitmap does not load or a given
  // one fails to.
  BOOL LoadBitmaps(UINT nIDBitmapResource, UINT nIDBitmapResourceSel = 0, UINT nIDBitmapResourceFocus = 0,
                   UINT nIDBitmapResourceDisabled = 0);
  BOOL LoadBitmaps(const char* lpszBitmapResource, const char* lpszBitmapResourceSel = nullptr,
                   const char* lpszBitmapResourceFocus = nullptr,
                   const char* lpszBitmapResourceDisabled = nullptr);
  // Takes over the dialog's owner-drawn button nID and loads its faces by the button's caption:
  // the up bitmap named caption + "U", the pressed one caption + "D"; the button then takes the up
  // bitmap's size. FALSE when the dialog has no such control or either bitmap is not there.
  BOOL AutoLoad(UINT nID, CWnd* pParent);
  void SizeToContent();
  void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

  CBitmap m_bitmap;
  CBitmap m_bitmapSel;
  CBitmap m_bitmapFocus;
  CBitmap m_bitmapDisabled;

 private:
  void Reset();
};
