// The zoom tool (tool mode 2): a click on the page zooms in one step about the click, a drag zooms
// to the dragged rectangle (shown as a rubber band while the button is held) and a right click
// zooms out one step. Outside the page and its work margin the tool shows the magnifier of the
// outside and does nothing.
#pragma once

#include "view/tool.h"

class CToolZoom : public CTool {
 public:
  CToolZoom() = default;

  // The button-down is the base tool's: capture, pressed and last point.
  void OnMouseMove(CDrawView* pView, UINT nFlags, CPoint& point) override;
  void OnLButtonUp(CDrawView* pView, UINT nFlags, CPoint& point) override;
  void OnRButtonUp(CDrawView* pView, UINT nFlags, CPoint& point) override;
};
