// The colour bar's line-width menu: owner-drawn items 28672 + i, the first opening the dialog for a
// width of the user's own, the others a width (with a sample bar) or a dash style, or, while the
// raster paint tool is current, the pen width, the eraser or brush diameter (with a sample dot) or
// the spray density.
#pragma once

#include "platform/framework/menu.h"

class CLineMenu : public CMenu {
 public:
  static constexpr UINT kFirstItem = 28672;
  int m_nItemWidth = 75;
  int m_nItemHeight = 20;
  // The paint sub-tool the items are drawn for: the eraser (33285) and the brush (33287) show dot
  // sizes, the spray (33288) densities, anything else line widths.
  UINT m_nSubTool = 33286;

  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  // An owner-drawn item of the command, its background colour as its data.
  BOOL AppendItem(UINT command, COLORREF background);
  // What an item shows beside its sample (empty for the dash styles), by the drawing style.
  const char* ItemLabel(int index) const;
};
