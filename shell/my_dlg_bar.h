// A dialog bar with sizes of its own: a fixed size docked at the top or bottom and at the left or
// right, a floating size that the user's resizing sets (at least 30 wide and 23 high), and one
// control that it stretches to the main window's right edge whenever it is resized. The colour bar
// is built on it.
#pragma once

#include "platform/framework/dialog_bar.h"

class CMyDlgBar : public CDialogBar {
 public:
  static constexpr int kMinFloatWidth = 30;
  static constexpr int kMinFloatHeight = 23;

  CMyDlgBar();
  ~CMyDlgBar() override;

  CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;

  int m_nFloatHeight = 0;
  int m_nStretchCtrlId = 0;  // the control stretched to the main window's right edge
  CSize m_sizeHorzDock{1040, 23};
  CSize m_sizeVertDock{200, 300};

 protected:
  void OnSize(UINT nType, int cx, int cy) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
};
