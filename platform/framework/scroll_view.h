// A view larger than its window: scroll bars over a total size, the scroll position, and a DC
// whose viewport origin is minus the scroll position, so the view draws in logical coordinates.
#pragma once

#include "platform/framework/view.h"

constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_BOTH = 3;
constexpr UINT SB_LINEUP = 0;
constexpr UINT SB_LINELEFT = 0;
constexpr UINT SB_LINEDOWN = 1;
constexpr UINT SB_LINERIGHT = 1;
constexpr UINT SB_PAGEUP = 2;
constexpr UINT SB_PAGELEFT = 2;
constexpr UINT SB_PAGEDOWN = 3;
constexpr UINT SB_PAGERIGHT = 3;
constexpr UINT SB_THUMBPOSITION = 4;
constexpr UINT SB_THUMBTRACK = 5;
constexpr UINT SB_TOP = 6;
constexpr UINT SB_LEFT = 6;
constexpr UINT SB_BOTTOM = 7;
constexpr UINT SB_RIGHT = 7;
constexpr UINT SB_ENDSCROLL = 8;

class CScrollView : public CView {
  VEL_DECLARE_DYNAMIC(CScrollView)
 public:
  static const SIZE sizeDefault;

  CScrollView();
  ~CScrollView() override;

  // Only the text mapping mode (device pixels) is used; page and line default to a tenth and a
  // hundredth of the total.
  void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                      const SIZE& sizeLine = sizeDefault);
  CPoint GetScrollPosition() const { return m_ptPos; }
  CSize GetTotalSize() const { return m_totalDev; }
  // Scrolls so that the point is at the top left, as far as the total size allows.
  void ScrollToPosition(POINT pt);
  // Scrolls by the amount, limited to the scroll range; FALSE when nothing would move. Without
  // bDoScroll it only answers whether something would.
  virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);
  // nScrollCode: the horizontal code in the low byte, the vertical one in the high byte (0xFF
  // for none).
  virtual BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE);
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;

 protected:
  void CreateNativeWindow(const CREATESTRUCT& cs) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnScrollPosChanged(int nBar, int nPos) override;
  void UpdateBars();
  CPoint MaxPosition() const;

  int m_nMapMode = 0;
  CSize m_totalDev;
  CSize m_pageDev;
  CSize m_lineDev;
  CPoint m_ptPos;
  bool m_bInsideUpdate = false;
};
