// The drawing view's drop target: hands the drags over the view's window to the view's own drag
// handlers (CDrawView::OnDragEnter and its companions, draw_view_drop.cpp).
#pragma once

#include "platform/framework/ole_data.h"

class CDrawDropTarget : public COleDropTarget {
 public:
  DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
  DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
  void OnDragLeave(CWnd* pWnd) override;
  BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;
};
