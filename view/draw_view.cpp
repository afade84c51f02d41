#include "view/draw_view.h"

#include <algorithm>

VEL_IMPLEMENT_DYNAMIC(CDrawView, CScrollView)

CDrawView::CDrawView() {
  m_screenMapper.m_pixelsPerUnitX = 96 * kInchPerDocUnit;
  m_screenMapper.m_pixelsPerUnitY = 96 * kInchPerDocUnit;
  m_screenMapper.m_zoom = 1.0;
  m_printerMapper = m_screenMapper;
}

CDrawView::~CDrawView() = default;

void CDrawView::OnDraw(CDC*) {}

void CDrawView::DocToClientRect(RECT& rect) const { m_screenMapper.DocToDeviceRect(rect); }

void CDrawView::ClientToDocRect(RECT& rect) const { m_screenMapper.DeviceToDocRect(rect); }

LONG CDrawView::DocToClientLength(LONG length) const { return m_screenMapper.DocToDeviceLength(length); }

LONG CDrawView::ClientToDocLength(LONG length) const { return m_screenMapper.DeviceToDocLength(length); }

void CDrawView::InvalObj(CDrawObj* pObj) {
  if (!pObj) return;
  CRect rc = pObj->m_position;
  DocToClientRect(rc);
  const LONG margin = std::max<LONG>(DocToClientLength(pObj->m_lineWidth), 50);
  rc.InflateRect(margin, margin);
  if (GetSafeHwnd()) InvalidateRect(&rc, FALSE);
}
