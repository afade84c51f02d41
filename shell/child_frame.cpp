#include "shell/child_frame.h"

#include "shell/main_frame.h"

VEL_IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

CChildFrame::CChildFrame() = default;

// The bars go before the frame's window does, page tabs first.
CChildFrame::~CChildFrame() = default;

int CChildFrame::OnCreate(LPCREATESTRUCT lpcs) {
  if (CMDIChildWnd::OnCreate(lpcs) == -1) return -1;
  CreateRulers();
  if (!m_wndPageTabs.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM, kIdPageTabs)) return 0;
  m_bPageTabs = TRUE;
  ShowControlBar(&m_wndPageTabs, m_bPageTabs, FALSE);
  RecalcLayout();
  return 0;
}

BOOL CChildFrame::CreateRulers() {
  m_wndRulerTop.m_nOrientation = 1;
  if (!m_wndRulerTop.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, kIdRulerTop)) return FALSE;
  m_wndRulerTop.SetWindowText("");
  m_wndRulerLeft.m_nOrientation = 2;
  if (!m_wndRulerLeft.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, kIdRulerLeft)) return FALSE;
  m_wndRulerLeft.SetWindowText("");
  return TRUE;
}

void CChildFrame::ShowPageTabs(BOOL bShow) {
  if (!m_bPageTabs || !m_wndPageTabs.GetSafeHwnd()) return;
  if (CMainFrame* pFrame = GetMainFrame(); pFrame && pFrame->IsPresentationMode()) return;
  ShowControlBar(&m_wndPageTabs, bShow, FALSE);
  RecalcLayout(TRUE);
}
