/*
 * Ties a view window to its document and frame. Creation attaches the view to the document passed
 * in the creation parameters, destroying the window takes it out of the frame's active place, and
 * the destructor detaches it from the document. Painting runs OnPrepareDC, then OnDraw, and a
 * command the view does not handle goes on to the document.
 */
#include "platform/framework/view.h"

#include "platform/framework/create_context.h"
#include "platform/framework/document.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/paint_dc.h"
#include "platform/framework/print_info.h"
#include "platform/framework/wnd_impl.h"

VEL_IMPLEMENT_DYNAMIC(CView, CWnd)

// Views, like frames, take the framework's own window class when they name none: a change of
// width or height repaints the whole client area, since what a view shows depends on its size.
CView::CView() { Impl()->classStyle |= CS_HREDRAW | CS_VREDRAW; }

CView::~CView() {
  if (m_pDocument) m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CLIPSIBLINGS;
  return TRUE;
}

int CView::OnCreate(LPCREATESTRUCT lpcs) {
  if (CWnd::OnCreate(lpcs) == -1) return -1;
  auto* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams);
  if (pContext && pContext->m_pCurrentDoc) pContext->m_pCurrentDoc->AddView(this);
  return 0;
}

void CView::OnDestroy() {
  // The frame must let go of the view here, as PostNcDestroy frees it once the window is gone.
  if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() == this)
    frame->SetActiveView(nullptr, FALSE);
  CWnd::OnDestroy();
}

// A view must come from new, since it frees itself with its window.
void CView::PostNcDestroy() { delete this; }

void CView::OnPaint() {
  CPaintDC dc(this);
  OnPrepareDC(&dc);
  OnDraw(&dc);
}

void CView::OnSetFocus(CWnd* pOldWnd) { CWnd::OnSetFocus(pOldWnd); }

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }

void CView::OnPrepareDC(CDC*, CPrintInfo* pInfo) {
  // With the last page unknown, page 1 prints and page 2 ends the job. Painting passes no pInfo.
  if (pInfo != nullptr && pInfo->GetMaxPage() == 0xFFFF && pInfo->m_nCurPage > 1)
    pInfo->m_bContinuePrinting = FALSE;
}

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*) {
  if (bActivate && pActivateView == this) SetFocus();
}

void CView::OnActivateFrame(UINT, CFrameWnd*) {}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, CmdHandlerProbe* pProbe) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pProbe)) return TRUE;
  return m_pDocument != nullptr && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pProbe);
}
