#include "platform/framework/paint_dc.h"

#include "platform/framework/wnd_impl.h"
#include "platform/gdi/gdi_data.h"
#include "platform/gdi/image_dc.h"
#include "platform/gdi/rgn.h"

namespace vel {
// Selects a Qt region (device units) as the DC's clipping region.
void SelectClipRegion(CDC& dc, const QRegion& region) {
  CRgn rgn;
  rgn.CreateRectRgn(0, 0, 0, 0);
  if (auto data = gdi::LookupHandleAs<gdi::RgnData>(rgn.m_hObject)) data->region = region;
  dc.SelectClipRgn(&rgn);
}

// The Qt region a region object holds (empty for a null or dead object).
QRegion RegionOf(const CRgn* pRgn) {
  if (pRgn == nullptr) return QRegion();
  auto data = gdi::LookupHandleAs<gdi::RgnData>(pRgn->m_hObject);
  return data ? data->region : QRegion();
}
}  // namespace vel

CClientDC::CClientDC(CWnd* pWnd) : m_pWnd(pWnd) {
  // Window contexts draw smoothed (XOR modes stay exact).
  if (QImage* img = vel::BackImage(pWnd)) vel::gdi::AttachImage(*this, img, true);
}

CClientDC::~CClientDC() {
  if (CWnd::FromHandle(m_pWnd)) m_pWnd->Impl()->Present();
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_pWnd(pWnd) {
  pWnd->BeginPaint(&m_ps);
  if (QImage* img = vel::BackImage(pWnd)) {
    vel::gdi::AttachImage(*this, img, true);
    if (const QRegion* clip = vel::PaintClip(pWnd)) vel::SelectClipRegion(*this, *clip);
  }
}

CPaintDC::~CPaintDC() {
  if (CWnd::FromHandle(m_pWnd)) m_pWnd->EndPaint(&m_ps);
}
