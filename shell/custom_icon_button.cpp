/*
 * Cuts a bitmap strip into an image list and, when the base class repaints, draws the face that
 * the button's state calls for.
 */
#include "shell/custom_icon_button.h"

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw_edge.h"
#include "platform/gdi/sys_color.h"

VEL_IMPLEMENT_DYNAMIC(CCustomIconButton, CCustomButton)

int CCustomIconButton::SetImage(UINT nBitmapID, int cx, int cy) {
  CBitmap bitmap;
  if (!bitmap.LoadBitmap(nBitmapID)) return 0;
  m_imageList.DeleteImageList();
  m_imageList.Create(cx, cy, ILC_COLOR24 | ILC_MASK, 0, 0);
  // The strip's width over cx gives the image count: 48 pixels with cx 24 make the two faces
  // DrawButton requires.
  m_imageList.Add(&bitmap, RGB(191, 191, 191));
  m_cxImage = cx;
  m_cyImage = cy;
  return 0;
}

void CCustomIconButton::DrawButton(CDC* pDC, CRect, const CustomButtonState& state) {
  // Anything but the two faces shows the bare background.
  if (!m_imageList.GetSafeHandle() || m_imageList.GetImageCount() != 2) return;
  CRect area(0, 0, m_cxImage, m_cyImage);
  // A disabled button falls through to the normal face, even while checked.
  if (state.enabled && (state.checked || state.focused)) {
    pDC->FillSolidRect(&area, GetSysColor(COLOR_BTNHIGHLIGHT));
    pDC->DrawEdge(&area, BDR_SUNKENOUTER, BF_RECT);
    m_imageList.Draw(pDC, 1, CPoint(0, 0), ILD_NORMAL);
    return;
  }
  pDC->FillSolidRect(&area, GetSysColor(COLOR_BTNFACE));
  m_imageList.Draw(pDC, 0, CPoint(0, 0), ILD_NORMAL);
}
