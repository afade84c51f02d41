/*
 * Replaces the child window's style before creation, dropping whatever the framework proposed, and
 * swallows the system close command; other system commands go on to the base class.
 */
#include "shell/child_form_frame.h"

#include "platform/framework/frame_messages.h"

VEL_IMPLEMENT_DYNCREATE(CChildFormFrame, CMDIChildWnd)

CChildFormFrame::CChildFormFrame() = default;
CChildFormFrame::~CChildFormFrame() = default;

BOOL CChildFormFrame::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style = WS_CHILD | WS_VISIBLE | WS_MAXIMIZE | WS_THICKFRAME;
  return CMDIChildWnd::PreCreateWindow(cs);
}

void CChildFormFrame::OnSysCommand(UINT nID, LPARAM lParam) {
  if (nID == SC_CLOSE) return;
  CMDIChildWnd::OnSysCommand(nID, lParam);
}
