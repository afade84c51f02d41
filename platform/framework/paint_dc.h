// Device contexts on a window's back image.
//
// CPaintDC is made in a paint handler: it begins painting (the update region becomes valid, the
// background is erased when asked), clips to the region, and on destruction ends painting, which
// presents the painted part. CClientDC (and CWindowDC, which is the same here: windows have no
// drawn non-client area) draws into the back image at once, anywhere in the client area; what it
// drew reaches the screen with the next present, without a repaint, so marks drawn with XOR
// modes stay until drawn again.
#pragma once

#include "platform/framework/wnd.h"
#include "platform/gdi/dc.h"

class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* pWnd);
  ~CClientDC() override;

 protected:
  CWnd* m_pWnd;
};

class CWindowDC : public CClientDC {
 public:
  explicit CWindowDC(CWnd* pWnd) : CClientDC(pWnd) {}
};

class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* pWnd);
  ~CPaintDC() override;

  PAINTSTRUCT m_ps;

 protected:
  CWnd* m_pWnd;
};
