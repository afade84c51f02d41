#include "shell/ruler_bar.h"

CRulerBar::CRulerBar(int) {}

CRulerBar::~CRulerBar() = default;

BOOL CRulerBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  return CreateBar(pParentWnd, dwStyle, nID);
}

CSize CRulerBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  const bool horizontal = m_nOrientation == 1 || (m_nOrientation != 2 && bHorz);
  CSize size = CControlBar::CalcFixedLayout(bStretch, horizontal);
  (horizontal ? size.cy : size.cx) = 15;
  return size;
}

void CRulerBar::DoPaint(CDC*) {}
