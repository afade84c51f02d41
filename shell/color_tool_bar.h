// A tool bar whose buttons show the pictures of a bitmap strip of the bar's own image size (the
// standard bar's 32 x 32 pictures), with a second strip for the buttons under the mouse. So far the
// buttons show the normal strip; the hot strip comes with the framework's image lists.
#pragma once

#include "platform/framework/tool_bar.h"

class CColorToolBar : public CToolBar {
 public:
  CColorToolBar() = default;

  // The bar's pictures: nButtons images of cx x cy in the normal and the hot bitmap, each drawn
  // without its transparent colour. FALSE when the normal bitmap is not there.
  BOOL SetImageLists(int nButtons, int cx, int cy, UINT nNormalBitmap, UINT nHotBitmap, COLORREF normalKey,
                     COLORREF hotKey);

  UINT m_nNormalBitmap = 0;
  UINT m_nHotBitmap = 0;
  COLORREF m_normalKey = 0;
  COLORREF m_hotKey = 0;
  int m_nImages = 0;
};
