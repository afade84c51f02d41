#include "shell/color_tool_bar.h"

BOOL CColorToolBar::SetImageLists(int nButtons, int cx, int cy, UINT nNormalBitmap, UINT nHotBitmap,
                                  COLORREF normalKey, COLORREF hotKey) {
  m_nImages = nButtons;
  m_nNormalBitmap = nNormalBitmap;
  m_nHotBitmap = nHotBitmap;
  m_normalKey = normalKey;
  m_hotKey = hotKey;
  // The buttons keep a frame of three pixels around their pictures.
  SetSizes(CSize(cx + 7, cy + 6), CSize(cx, cy));
  return LoadBitmap(nNormalBitmap);
}
