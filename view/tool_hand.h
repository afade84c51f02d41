// The hand tool (tool mode 17) with its two sub-commands. The hand (33339) scrolls the view by
// dragging: the page follows the pointer. The colour pick (33340) takes the colour under the
// pointer, on a button-down and while the button is held, as the main frame's current fill and line
// colour, and gives it to the selection as its fill.
#pragma once

#include "view/tool.h"

class CDrawObj;

class CToolHand : public CTool {
 public:
  static constexpr UINT kHand = 33339;
  static constexpr UINT kColorPick = 33340;

  CToolHand() = default;

  void OnLButtonDown(CDrawView* pView, UINT nFlags, CPoint& point) override;
  void OnLButtonUp(CDrawView* pView, UINT nFlags, CPoint& point) override;
  void OnMouseMove(CDrawView* pView, UINT nFlags, CPoint& point) override;

  // The colour of the top object at the logical client point: a text's or text box's fill colour,
  // the screen's pixel over a gradient, the picture's pixel over a picture fill, any other object's
  // fill colour. FALSE when there is none (no object, or one without fill).
  static BOOL ColorAt(CDrawView* pView, CPoint point, COLORREF* pColor, CDrawObj** ppObject);
  // Takes the colour at the point and, when it differs from the one taken last (or always, with
  // bAlways), makes it the current colour and applies it.
  void PickColor(CDrawView* pView, CPoint point, BOOL bAlways);

  // ---- state, in the order of the tool's definition
  UINT m_nSubCommand = kHand;
  BOOL m_bButtonDown = FALSE;
  COLORREF m_lastColor = 0;
};
