// The page tabs of a drawing window, along its bottom edge: a "+" button that inserts a page after
// the current one, a "-" button that deletes the current page after a question, two arrows that
// shift the row of tabs, and one numbered tab per page, the current page's tab white and in front.
// The bar keeps its own page count and current index and draws from them; the page operations are
// the view's and the document's, to which the bar sends the page messages (insert, delete, go to).
#pragma once

#include <vector>

#include "platform/framework/button.h"
#include "platform/framework/control_bar.h"
#include "platform/framework/scroll_bar.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/font.h"

class CDrawView;

class CPageTabBar : public CControlBar {
 public:
  static constexpr UINT kIdAdd = 4098;
  static constexpr UINT kIdDelete = 4099;
  static constexpr int kHeight = 17;
  // "+" adds pages while the document has this many or fewer.
  static constexpr int kMaxPagesToAdd = 100;

  CPageTabBar();
  ~CPageTabBar() override;

  // Creates the bar's window with the bar style (CBRS_ALIGN_BOTTOM) and id, its font and its three
  // children: "+", "-" and the arrows.
  using CWnd::Create;
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}

  // The tab (0-based page index) under the x of the bar's client area, -1 for none.
  int HitTab(int x) const;
  void OnAddPage();
  void OnDeletePage();

  // ---- fields, in the order of the bar's definition
  CDrawView* m_pView = nullptr;
  int m_nTabOffset = 0;  // 0 or negative: how far the arrows moved the row to the left
  int m_nTabsWidth = 0;  // the whole row, summed at every drawing
  CFont m_font;
  CScrollBar m_wndArrows;
  CButton m_btnAdd;
  CButton m_btnDelete;
  CBrush m_brushFace;
  CRect m_rcTabs;  // right of the arrows, where the tabs are drawn
  int m_nPageCount = 0;
  int m_nCurrentPage = 0;     // 0-based
  std::vector<int> m_widths;  // each tab's width, in page order, filled at every drawing

 protected:
  void DoPaint(CDC* pDC) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnSize(UINT nType, int cx, int cy) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void LayOut();
  void DrawTabs(CDC* pDC);
};
