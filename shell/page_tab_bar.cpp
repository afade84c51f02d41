#include "shell/page_tab_bar.h"

CPageTabBar::CPageTabBar() = default;

CPageTabBar::~CPageTabBar() = default;

BOOL CPageTabBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  return CreateBar(pParentWnd, dwStyle, nID);
}

CSize CPageTabBar::CalcFixedLayout(BOOL bStretch, BOOL) {
  CSize size = CControlBar::CalcFixedLayout(bStretch, TRUE);
  size.cy = 17;
  return size;
}

void CPageTabBar::DoPaint(CDC*) {}
