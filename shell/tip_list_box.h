// A list box whose tool tip shows the whole text of the item under the mouse, for lists too narrow
// for their longest names.
#pragma once

#include "platform/framework/list_box.h"
#include "platform/framework/tool_tip_ctrl.h"

class CTipListBox : public CListBox {
 public:
  // Creating the tool, placing it and changing its text all name this one tool.
  static constexpr UINT_PTR kTipId = 1;

  void PreSubclassWindow() override;
  void OnMouseMove(UINT nFlags, CPoint point) override;

  CToolTipCtrl m_tip;
  int m_nItemHeight = 0;
  // The item whose text the tip shows; none at first, so that the first item shows its text too.
  int m_nTipItem = -1;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
