/*
 * Loads a tool bar's normal and disabled images from two bitmap resources into image lists and
 * sends their handles to the control.
 */
#include "shell/color_tool_bar.h"

#include "platform/gdi/bitmap.h"

VEL_IMPLEMENT_DYNAMIC(CColorToolBar, CWnd)

namespace {

// A list of the bitmap's images, made afresh.
BOOL MakeList(CImageList& list, CBitmap& bitmap, int count, int cx, int cy, COLORREF mask) {
  list.DeleteImageList();
  return list.Create(cx, cy, ILC_COLOR24 | ILC_MASK, count, count) && list.Add(&bitmap, mask) >= 0;
}

}  // namespace

BOOL CColorToolBar::SetImageLists(int count, int cx, int cy, UINT nNormalBitmap, UINT nDisabledBitmap,
                                  COLORREF normalMask, COLORREF disabledMask) {
  CBitmap normal, disabled;
  // Both bitmaps are loaded before either list is rebuilt.
  if (!normal.LoadBitmap(nNormalBitmap) || !disabled.LoadBitmap(nDisabledBitmap)) return FALSE;
  if (!MakeList(m_normalImages, normal, count, cx, cy, normalMask) ||
      !MakeList(m_disabledImages, disabled, count, cx, cy, disabledMask))
    return FALSE;
  // The control is sent bare handles, so the lists are members that live as long as the bar
  // object.
  GetToolBarCtrl().SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(m_normalImages.GetSafeHandle()));
  GetToolBarCtrl().SendMessage(TB_SETDISABLEDIMAGELIST, 0,
                               reinterpret_cast<LPARAM>(m_disabledImages.GetSafeHandle()));
  return TRUE;
}
