#include "shell/preview_button.h"

VEL_IMPLEMENT_DYNAMIC(CPreviewButton, CWnd)

CPreviewButtonOwner* CPreviewButton::Owner() const { return dynamic_cast<CPreviewButtonOwner*>(GetParent()); }

void CPreviewButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  if (CPreviewButtonOwner* pOwner = Owner())
    pOwner->DrawPreview(static_cast<UINT>(GetDlgCtrlID()), lpDrawItemStruct);
}

void CPreviewButton::OnLButtonDown(UINT, CPoint point) {
  // The button's own processing is left out on purpose: it would take the focus and show the
  // pane pressed.
  if (CPreviewButtonOwner* pOwner = Owner()) pOwner->OnPreviewClick(point.x, point.y);
}
