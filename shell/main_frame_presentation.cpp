// The presentation: the active drawing window covers the screen without the frame's bars, its
// rulers and page tabs, and its view shows one page at a time from the first.
#include "model/draw_doc.h"
#include "platform/framework/cmd_ui.h"
#include "platform/framework/sys_metrics.h"
#include "shell/child_frame.h"
#include "shell/main_frame.h"
#include "view/draw_view.h"

namespace {

constexpr UINT kFitPresentation = 33166;
constexpr UINT kFitWholePage = 32886;

}  // namespace

bool CMainFrame::GetPresentationWindow(CChildFrame*& pChild, CDrawView*& pView) {
  // Only a drawing window presents: a start page or browser page has nothing to show page by page.
  pChild = dynamic_cast<CChildFrame*>(MDIGetActive());
  pView = pChild ? dynamic_cast<CDrawView*>(pChild->GetActiveView()) : nullptr;
  return pView != nullptr && pView->GetDocument() != nullptr;
}

void CMainFrame::OnPresentationMode() {
  CChildFrame* pChild = nullptr;
  CDrawView* pView = nullptr;
  const bool bWindow = GetPresentationWindow(pChild, pView);
  if (!m_bPresentation) {
    if (bWindow) EnterPresentation(pChild, pView);
    return;
  }
  // Leaving needs no drawing window: one closed during the show leaves the frame to restore.
  m_bPresentation = FALSE;
  ShowMainBars(TRUE);
  if (pView && pView->m_bLabelMode) UpdateLabelBar(TRUE);
  if (pChild) {
    for (CRulerBar* pRuler : {&pChild->m_wndRulerTop, &pChild->m_wndRulerLeft})
      if (pRuler->GetSafeHwnd()) pChild->ShowControlBar(pRuler, TRUE, FALSE);
    pChild->ShowPageTabs(TRUE);
  }
  SetFullScreenState(FALSE);
  if (m_wpNormal.rcNormalPosition.right > m_wpNormal.rcNormalPosition.left) SetWindowPlacement(&m_wpNormal);
  // The tools' bars hidden at the start stay hidden.
  if (pView) pView->KillTimer(CDrawView::kPresentationTimer);
  if (pChild && pChild->m_bFullScreen) pChild->SetFullScreen(FALSE);
  RecalcLayout();
  if (pView) {
    pView->ZoomToFit(kFitWholePage);
    pView->FreePresentationPage();
  }
}

void CMainFrame::EnterPresentation(CChildFrame* pChild, CDrawView* pView) {
  ShowMainBars(FALSE);
  if (CControlBar* pLabels = GetControlBar(kIdLabelBar)) ShowControlBar(pLabels, FALSE, FALSE);
  ShowToolBars(FALSE);
  for (CRulerBar* pRuler : {&pChild->m_wndRulerTop, &pChild->m_wndRulerLeft})
    if (pRuler->GetSafeHwnd()) pChild->ShowControlBar(pRuler, FALSE, FALSE);
  pChild->ShowPageTabs(FALSE);
  // The show starts on the first page (the page tabs follow, for the return).
  pView->SendMessage(kMsgGoToPage, 0);
  m_wpNormal.length = sizeof(WINDOWPLACEMENT);
  GetWindowPlacement(&m_wpNormal);
  CRect rc;
  GetDesktopWindow()->GetWindowRect(&rc);
  AdjustWindowRectEx(&rc, GetStyle(), TRUE, GetExStyle());
  m_rcFullScreen = rc;
  m_bPresentation = TRUE;
  // Caption, menu and borders leave the screen: the window system's full-screen state does it,
  // where a window manager would keep a caption placed above the screen on it.
  SetFullScreenState(TRUE);
  pChild->SetFullScreen(TRUE);
  RecalcLayout();
  pView->ZoomToFit(kFitPresentation);
  pView->ShowPresentationPage(nullptr, 0);
  pView->m_bPageEffect = TRUE;
  pView->Invalidate(FALSE);
}

void CMainFrame::OnUpdatePresentationMode(CCmdUI* pCmdUI) {
  CChildFrame* pChild = nullptr;
  CDrawView* pView = nullptr;
  pCmdUI->Enable(m_bPresentation || GetPresentationWindow(pChild, pView));
  pCmdUI->SetCheck(m_bPresentation ? 1 : 0);
}
