#include "view/draw_view.h"

#include <algorithm>

#include "shell/main_frame.h"

VEL_IMPLEMENT_DYNAMIC(CDrawView, CScrollView)

CDrawView::CDrawView() {
  m_screenMapper.m_pixelsPerUnitX = 96 * kInchPerDocUnit;
  m_screenMapper.m_pixelsPerUnitY = 96 * kInchPerDocUnit;
  m_screenMapper.m_zoom = 1.0;
  m_printerMapper = m_screenMapper;
}

CDrawView::~CDrawView() = default;

void CDrawView::OnDraw(CDC*) {}

void CDrawView::DocToClient(POINT& point) const { m_screenMapper.DocToDevicePoint(point); }

void CDrawView::DocToClientRect(RECT& rect) const { m_screenMapper.DocToDeviceRect(rect); }

void CDrawView::ClientToDocRect(RECT& rect) const { m_screenMapper.DeviceToDocRect(rect); }

LONG CDrawView::DocToClientLength(LONG length) const { return m_screenMapper.DocToDeviceLength(length); }

void CDrawView::InvalObj(CDrawObj* pObj) {
  if (!pObj) return;
  CRect rc = pObj->m_position;
  DocToClientRect(rc);
  const LONG margin = std::max<LONG>(DocToClientLength(pObj->m_lineWidth), 50);
  rc.InflateRect(margin, margin);
  if (GetSafeHwnd()) InvalidateRect(&rc, FALSE);
}

CDrawView* GetActiveDrawView() {
  CMainFrame* pFrame = GetMainFrame();
  CFrameWnd* pChild = pFrame ? pFrame->GetActiveFrame() : nullptr;
  CView* pView = pChild ? pChild->GetActiveView() : nullptr;
  return pView && pView->IsKindOf(RUNTIME_CLASS(CDrawView)) ? static_cast<CDrawView*>(pView) : nullptr;
}
