// The main frame's status bar: the message pane, the drawing view's cursor position, kind, size and
// position panes, and the clock. The size, position and clock panes are drawn here, each with its
// small icon in front of the text.
#pragma once

#include "platform/framework/status_bar.h"

class CMainStatusBar : public CStatusBar {
 public:
  // The panes, in order.
  static constexpr UINT kIndicators[] = {0, 33061, 33062, 33064, 33063, 33055};
  static constexpr UINT kClockPane = 33055;

  CMainStatusBar() = default;
  // Panes 3, 4 and 5: the icon at the top left with the button face transparent, the text black on
  // the button face beside it.
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
};
