// The button of the colour bar that shows the size chosen for the current raster paint tool: a
// sample line with its width for the pen (and every tool that is not a paint tool), a dot with its
// diameter for the brush and the eraser, the size as a number for the spray. The colour bar pops up
// a size menu at it and hands the chosen item on as WM_USER+2 (item id, tool's command id); the
// button turns the item into the width or diameter in document units and a pen style, which the
// colour bar then copies for the paint tools.
#pragma once

#include <string>

#include "platform/framework/button.h"

class CPaintSizeButton : public CButton {
 public:
  // The paint tools' command ids.
  static constexpr int kEraser = 33285;
  static constexpr int kPen = 33286;
  static constexpr int kBrush = 33287;
  static constexpr int kSpray = 33288;
  // The size items' ids: kFirstItem + index; index 0 is a size of the user's own.
  static constexpr int kFirstItem = 28672;
  // The message that chooses an item for a tool.
  static constexpr UINT kSetSize = WM_USER + 2;

  CPaintSizeButton() = default;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

  // Stores the item and the tool, then takes the sample size, value and style of the item.
  LRESULT OnSetSize(WPARAM wParam, LPARAM lParam);
  // The value and style of the current item for the current tool; index 0 keeps the value.
  void UpdateValue();
  // The text drawn beside the sample; empty when the item has none.
  std::string GetLabel() const;

  // ---- fields, in the order of the button's definition
  int m_nTool = kPen;
  int m_nItem = kFirstItem;
  int m_nSampleSize = 1;  // pixels: line width, dot diameter or spray size
  int m_nValue = 1;       // document units; item 0 keeps what the colour bar wrote
  int m_nStyle = 0;       // PS_SOLID .. PS_DASHDOTDOT
};
