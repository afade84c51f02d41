// A spin button (up-down control): a range (which may run downwards), a position within it, and
// a buddy window that shows the position (UDS_SETBUDDYINT). A step by the user moves the position
// by one (wrapping with UDS_WRAP) and tells the parent WM_VSCROLL (WM_HSCROLL with UDS_HORZ) with
// SB_THUMBPOSITION, the spin's handle as lParam.
#pragma once

#include "platform/framework/controls_const.h"
#include "platform/framework/wnd.h"

class CSpinButtonCtrl : public CWnd {
 public:
  CSpinButtonCtrl() = default;
  using CWnd::Create;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  void SetRange(short nLower, short nUpper) { SetRange32(nLower, nUpper); }
  void SetRange32(int nLower, int nUpper);
  void GetRange(int& nLower, int& nUpper) const;
  DWORD GetRange() const;
  // The previous position.
  int SetPos(int nPos);
  int GetPos() const;
  CWnd* SetBuddy(CWnd* pWndBuddy);
  CWnd* GetBuddy() const;
  // One step up (+1) or down (-1), as the user's click on an arrow.
  void Step(int nDelta);

 protected:
  void CreateNativeWindow(const CREATESTRUCT& cs) override;

 private:
  int Clamp(int v) const;
  void ShowInBuddy();
  int m_nLower = 100, m_nUpper = 0, m_nPos = 0;
  CWnd* m_pBuddy = nullptr;
};
