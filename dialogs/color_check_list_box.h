// The list of the colour vectorizing dialog: one row per colour with a check box and a swatch of
// the colour (the row's text, its number, is not drawn).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/framework/check_list_box.h"

class CColorCheckListBox : public CCheckListBox {
 public:
  // Palette entries of 4 bytes (blue, green, red, reserved) become the rows' colours.
  void SetColors(int count, const uint32_t* entries);
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

  int m_nColors = 0;
  std::vector<COLORREF> m_colors;
};
