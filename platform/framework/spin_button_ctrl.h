// A spin button (up-down control): a range (which may run downwards), a position within it, and
// a buddy window that shows the position (UDS_SETBUDDYINT). A step by the user first asks the
// parent with UDN_DELTAPOS (an NMUPDOWN holding the position and the proposed change, +1 towards
// the upper end, -1 towards the lower); a non-zero result refuses the step. Otherwise the position
// moves by the change (wrapping with UDS_WRAP), the parent is told WM_VSCROLL (WM_HSCROLL with
// UDS_HORZ) with SB_THUMBPOSITION and the spin's handle as lParam, and a buddy that does not show
// the number itself (no UDS_SETBUDDYINT) gets WM_VSCROLL with SB_LINEUP or SB_LINEDOWN, so that a
// buddy edit of ours steps its own value.
#pragma once

#include "platform/framework/controls_const.h"
#include "platform/framework/notify.h"
#include "platform/framework/wnd.h"

constexpr UINT UDN_DELTAPOS = static_cast<UINT>(-722);

struct NMUPDOWN {
  NMHDR hdr;
  int iPos = 0;
  int iDelta = 0;
};
using LPNMUPDOWN = NMUPDOWN*;

class CSpinButtonCtrl : public CWnd {
 public:
  CSpinButtonCtrl() = default;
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
  void TakeStateFrom(CWnd* pOld) override;
  void CreateNativeWindow(const CREATESTRUCT& cs) override;

 private:
  int Clamp(int v) const;
  void ShowInBuddy();
  int m_nLower = 100, m_nUpper = 0, m_nPos = 0;
  CWnd* m_pBuddy = nullptr;
};
