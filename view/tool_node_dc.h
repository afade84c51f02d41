// The client DC the node tool and the node commands draw their XOR marks on.
#pragma once

#include "platform/framework/paint_dc.h"
#include "view/draw_view.h"

// Runs f on the DC given, or on a client DC of the view prepared by the view (nothing for a view
// without a window).
template <typename F>
void WithNodeDC(CDrawView* pView, CDC* pDC, F&& f) {
  if (pDC) {
    f(pDC);
    return;
  }
  if (!pView || !pView->GetSafeHwnd()) return;
  CClientDC dc(pView);
  pView->OnPrepareDC(&dc);
  f(&dc);
}
