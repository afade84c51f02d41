#include "platform/framework/control_bar.h"

#include "platform/framework/paint_dc.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/sys_color.h"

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
  SetBackgroundColor(GetSysColor(COLOR_BTNFACE));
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

void CControlBar::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  CBrush face(GetSysColor(COLOR_BTNFACE));
  dc.FillRect(&rc, &face);
  DrawBar(&dc);
}
