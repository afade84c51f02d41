#include "shell/child_frame.h"

#include "platform/framework/frame_messages.h"
#include "platform/framework/sys_metrics.h"
#include "shell/draw_app.h"
#include "shell/main_frame.h"

VEL_IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

CChildFrame::CChildFrame() = default;

CChildFrame::~CChildFrame() {
  if (m_wndPageTabs.GetSafeHwnd()) m_wndPageTabs.DestroyWindow();
  if (m_wndRulerLeft.GetSafeHwnd()) m_wndRulerLeft.DestroyWindow();
  if (m_wndRulerTop.GetSafeHwnd()) m_wndRulerTop.DestroyWindow();
}

int CChildFrame::OnCreate(LPCREATESTRUCT lpcs) {
  if (CMDIChildWnd::OnCreate(lpcs) == -1) return -1;
  CreateRulers();
  if (!m_wndPageTabs.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM, kIdPageTabs)) return 0;
  // The application's one-shot request for a frame without page tabs is taken here.
  CDrawApp* pApp = GetDrawApp();
  m_bPageTabs = !(pApp && pApp->m_bHidePageTabs);
  ShowControlBar(&m_wndPageTabs, m_bPageTabs, FALSE);
  if (pApp) pApp->m_bHidePageTabs = FALSE;
  RecalcLayout();
  return 0;
}

BOOL CChildFrame::CreateRulers() {
  m_wndRulerTop.m_nOrientation = 1;
  if (!m_wndRulerTop.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, kIdRulerTop)) return FALSE;
  m_wndRulerTop.ShowWindow(SW_SHOW);
  m_wndRulerTop.SetWindowText("");
  m_wndRulerLeft.m_nOrientation = 2;
  if (!m_wndRulerLeft.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, kIdRulerLeft)) return FALSE;
  m_wndRulerLeft.ShowWindow(SW_SHOW);
  m_wndRulerLeft.SetWindowText("");
  return TRUE;
}

void CChildFrame::ShowPageTabs(BOOL bShow) {
  if (!m_bPageTabs || !m_wndPageTabs.GetSafeHwnd()) return;
  if (CMainFrame* pFrame = GetMainFrame(); pFrame && pFrame->IsPresentationMode()) return;
  ShowControlBar(&m_wndPageTabs, bShow, FALSE);
  RecalcLayout(TRUE);
}

void CChildFrame::SetFullScreen(BOOL bOn) {
  m_bFullScreen = bOn;
  if (!bOn) {
    SetFullScreenState(FALSE);
    SetWindowPlacement(&m_wpSaved);
    return;
  }
  m_wpSaved.length = sizeof(WINDOWPLACEMENT);
  GetWindowPlacement(&m_wpSaved);
  CRect rc;
  GetDesktopWindow()->GetWindowRect(&rc);
  // The rectangle whose client area is the desktop: the size limit while the frame covers it.
  AdjustWindowRectEx(&rc, GetStyle(), TRUE, GetExStyle());
  m_rcFullScreen = rc;
  // The caption and borders go off the screen in the window system's full-screen state, which
  // keeps them away whatever the window manager allows a placement.
  SetFullScreenState(TRUE);
}

void CChildFrame::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
  if (m_bFullScreen && lpMMI) {
    const LONG cx = m_rcFullScreen.right - m_rcFullScreen.left;
    const LONG cy = m_rcFullScreen.bottom - m_rcFullScreen.top;
    lpMMI->ptMaxSize = POINT{cx, cy};
    lpMMI->ptMaxTrackSize = POINT{cx, cy};
  }
  CMDIChildWnd::OnGetMinMaxInfo(lpMMI);
}
