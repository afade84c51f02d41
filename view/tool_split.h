// The split tool (tool mode 12), the knife: the user draws a straight line across selected paths
// and texts, and every one the line crosses is cut along it into pieces. The cut is the path
// boolean of the object less a thin rectangle along the line, as wide as the main frame's knife
// width ("KnifeWidth (1/1000mm)"); one undoable step (code 85) replaces the cut objects by their
// results. A text is cut as its converted outline; one that the line misses stays a text. While
// the button is down the line follows the pointer as XOR feedback (with Ctrl horizontal or
// vertical, whichever the pointer is nearer) and the status bar shows its extent.
#pragma once

#include "platform/base/types.h"
#include "view/tool.h"

class CObjPoly;

class CToolSplit : public CTool {
 public:
  CToolSplit() = default;

  void OnMouseMove(CDrawView* pView, UINT nFlags, CPoint& point) override;
  void OnLButtonUp(CDrawView* pView, UINT nFlags, CPoint& point) override;

  // The knife for the segment p0 p1 (document units): a closed rectangle 2 x (width / 2) wide
  // along the segment, lengthened by width / 2 at both ends; null for a segment without length.
  // The caller owns it.
  static CObjPoly* MakeKnife(POINT p0, POINT p1, LONG width);
  // Cuts every visible selected path and text that the knife crosses, records the replacement
  // (code 85) and returns how many objects were cut.
  static int CutSelection(CDrawView* pView, CObjPoly* pKnife);
};
