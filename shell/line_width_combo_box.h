// The line-width list of the line property page: fifteen items (empty strings its owner adds),
// each drawn as a sample of its pen with its label, the user's own width first.
#pragma once

#include "shell/tool_combo_box.h"

class CLineWidthComboBox : public CToolComboBox {
 public:
  CLineWidthComboBox() = default;
  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
};
