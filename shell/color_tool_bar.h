// A tool bar whose buttons are drawn from a 24-bit image list, with a second 24-bit image list for
// its disabled buttons: the main frame's standard bar, its tools' bars and the label bar. Both
// lists belong to the bar and go with it.
#pragma once

#include "platform/framework/image_list.h"
#include "platform/framework/tool_bar.h"

class CColorToolBar : public CToolBar {
  VEL_DECLARE_DYNAMIC(CColorToolBar)
 public:
  CColorToolBar() = default;

  // Loads the two bitmap resources and makes of them the normal and the disabled list of images of
  // cx by cy pixels (count images, growing by count), the pixels of each list's mask colour
  // transparent, and hands both to the bar. FALSE when a bitmap is not there (the bar's images stay
  // as they were) or a list cannot be made of it (a size that is not positive).
  BOOL SetImageLists(int count, int cx, int cy, UINT nNormalBitmap, UINT nDisabledBitmap, COLORREF normalMask,
                     COLORREF disabledMask);

  CImageList m_normalImages;
  CImageList m_disabledImages;
};
