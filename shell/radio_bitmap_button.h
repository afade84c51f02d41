// A button shown as one of two bitmaps, "off" normally and "on" while it is checked or pressed
// (the gradation dialog's kind buttons). Its bitmaps are named after its own window text T: T + "U"
// for off and T + "D" for on. The owning dialog sets and clears the checked flag and invalidates the
// button.
#pragma once

#include <string>

#include "platform/framework/button.h"
#include "platform/gdi/bitmap.h"

class CRadioBitmapButton : public CButton {
 public:
  CRadioBitmapButton() = default;

  // Takes over the dialog's control of that id and loads its bitmaps by its text; the button
  // takes the off bitmap's size. FALSE when the control cannot be taken over or the off bitmap
  // does not load (a missing on bitmap still sets the button up).
  BOOL Setup(UINT nID, CWnd* pParent);
  // Drops the bitmaps held and loads new ones (no on bitmap without a name); clears the checked
  // flag. FALSE when the off bitmap, or an on bitmap asked for, does not load.
  BOOL LoadBitmaps(const char* lpszOff, const char* lpszOn = nullptr);
  // Gives the button the off bitmap's width and height.
  void SizeToContent();
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

  CBitmap m_bitmapOff;
  CBitmap m_bitmapOn;
  BOOL m_bChecked = FALSE;
};
