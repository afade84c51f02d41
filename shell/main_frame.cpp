#include "shell/main_frame.h"

#include "platform/framework/win_app.h"

VEL_IMPLEMENT_DYNAMIC(CMainFrame, CMDIFrameWnd)

CMainFrame::CMainFrame() = default;
CMainFrame::~CMainFrame() = default;

CMainFrame* GetMainFrame() {
  CWnd* pWnd = AfxGetMainWnd();
  return pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CMainFrame)) ? static_cast<CMainFrame*>(pWnd) : nullptr;
}

LONG CurrentLineWidth() {
  CMainFrame* pFrame = GetMainFrame();
  return pFrame ? pFrame->m_currentLineWidth : 0;
}
