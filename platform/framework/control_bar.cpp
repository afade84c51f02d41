#include "platform/framework/control_bar.h"

#include "platform/framework/paint_dc.h"
#include "platform/gdi/brush.h"

CControlBar::~CControlBar() {
  if (m_hWnd != nullptr) DestroyWindow();
}

BOOL CControlBar::CreateBar(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  auto* frame = dynamic_cast<CFrameWnd*>(pParentWnd);
  if (frame == nullptr) return FALSE;
  m_dwBarStyle =
      dwStyle & (CBRS_ALIGN_ANY | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC | CBRS_BORDER_ANY);
  m_dwSide = (dwStyle & CBRS_ALIGN_BOTTOM)  ? CBRS_ALIGN_BOTTOM
             : (dwStyle & CBRS_ALIGN_LEFT)  ? CBRS_ALIGN_LEFT
             : (dwStyle & CBRS_ALIGN_RIGHT) ? CBRS_ALIGN_RIGHT
                                            : CBRS_ALIGN_TOP;
  m_bShown = (dwStyle & WS_VISIBLE) != 0;
  if (!CWnd::Create(nullptr, nullptr, (dwStyle & ~CBRS_ALIGN_ANY & 0xFFFF0000) | WS_CHILD, CRect(0, 0, 0, 0),
                    frame, nID))
    return FALSE;
  SetBackgroundColor(RGB(240, 240, 240));
  m_pDockFrame = frame;
  frame->AddControlBar(this);
  return TRUE;
}

void CControlBar::OnDestroy() {
  if (m_pDockFrame && CWnd::FromHandle(m_pDockFrame)) m_pDockFrame->RemoveControlBar(this);
  m_pDockFrame = nullptr;
  CWnd::OnDestroy();
}

BOOL CControlBar::IsVisible() const { return m_hWnd != nullptr && m_bShown; }

CSize CControlBar::CalcFixedLayout(BOOL, BOOL bHorz) { return bHorz ? CSize(100, 26) : CSize(26, 100); }

void CControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

CWnd* CControlBar::RouteFrame() const {
  CFrameWnd* frame = GetDockingFrame();
  if (frame == nullptr || CWnd::FromHandle(frame) == nullptr) return nullptr;
  CWnd* target = frame;
  for (CWnd* w = frame->GetParent(); w; w = w->GetParent())
    if (dynamic_cast<CFrameWnd*>(w)) target = w;
  return target;
}

BOOL CControlBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (CWnd::OnNotify(wParam, lParam, pResult)) return TRUE;
  CWnd* target = RouteFrame();
  if (target == nullptr) return FALSE;
  const LRESULT r = target->SendMessage(WM_NOTIFY, wParam, lParam);
  if (pResult) *pResult = r;
  return TRUE;
}

void CControlBar::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  CBrush face(RGB(240, 240, 240));
  dc.FillRect(&rc, &face);
  DrawBar(&dc);
}
