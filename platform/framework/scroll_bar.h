// A scroll bar control: a range, an optional page size and a position. As on Windows the bar does
// not move its own thumb: every action of the user (arrow, page area, thumb drag) is sent to the
// parent as WM_VSCROLL (WM_HSCROLL for SBS_HORZ) with the scroll code (SB_LINEUP, SB_PAGEDOWN,
// SB_THUMBTRACK with the dragged position, SB_THUMBPOSITION when the thumb is let go, SB_ENDSCROLL
// when the mouse button is released) and the bar as lParam, and the parent sets the position
// with SetScrollPos.
#pragma once

#include "platform/framework/wnd.h"

constexpr DWORD SBS_HORZ = 0x0;
constexpr DWORD SBS_VERT = 0x1;

constexpr UINT SIF_RANGE = 0x1;
constexpr UINT SIF_PAGE = 0x2;
constexpr UINT SIF_POS = 0x4;
constexpr UINT SIF_TRACKPOS = 0x10;
constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

struct SCROLLINFO {
  UINT cbSize = sizeof(SCROLLINFO);
  UINT fMask = 0;
  int nMin = 0;
  int nMax = 0;
  UINT nPage = 0;
  int nPos = 0;
  int nTrackPos = 0;
};
using LPSCROLLINFO = SCROLLINFO*;

class CScrollBar : public CWnd {
 public:
  CScrollBar() = default;
  using CWnd::Create;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // The previous position; the position is kept within the range (less the page).
  int SetScrollPos(int nPos, BOOL bRedraw = TRUE);
  int GetScrollPos() const;
  void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
  void GetScrollRange(int* lpMinPos, int* lpMaxPos) const;
  // The highest position the thumb can take (the maximum less the page plus one).
  int GetScrollLimit() const;
  BOOL SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
  BOOL GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL) const;

 protected:
  void TakeStateFrom(CWnd* pOld) override;
  void CreateNativeWindow(const CREATESTRUCT& cs) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Apply();
  void Send(UINT nCode, int nPos);
  int m_nMin = 0, m_nMax = 100, m_nPos = 0;
  UINT m_nPage = 0;
  int m_nTrack = 0;
  bool m_bSetting = false;
};
