// The page tabs of a drawing window, along its bottom edge: one tab per page of the document, the
// current page's tab in front. The bar keeps its own page count and current index and draws from
// them; the page operations are the view's and the document's, to which the bar sends the page
// messages (insert, delete, go to).
//
// So far the bar holds what the view reads and writes; its tabs, buttons and painting come with
// the bar's own work.
#pragma once

#include "platform/framework/control_bar.h"

class CDrawView;

class CPageTabBar : public CControlBar {
 public:
  CPageTabBar();
  ~CPageTabBar() override;

  // Creates the bar's window with the bar style (CBRS_ALIGN_BOTTOM) and id.
  using CWnd::Create;
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

  CDrawView* m_pView = nullptr;
  int m_nPageCount = 0;
  int m_nCurrentPage = 0;  // 0-based

 protected:
  void DoPaint(CDC* pDC) override;
};
