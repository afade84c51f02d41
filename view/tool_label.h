// The label tool of the view (tool mode 15): places label fields on a label design. The user
// chooses what the next label shows in the label bar's field list (a field of the label data
// source, or one of its two entries for fixed text and serial numbers) and drags a rectangle; the
// tool makes a label field of that kind in it, its characters as high as the rectangle, selects it
// and records it for undo. Label creation (33318) chooses this tool.
//
// The tool is a text tool whose three mouse operations make labels instead of texts; its creation
// drag uses the text tool's pressed point, current point and creation flag, and every label made
// stays the edited text until the next one. When another tool is chosen, the view ends it as it
// ends the text tool (CToolText::EndEdit), which selects the last label made.
#pragma once

#include "view/tool_text.h"

class CToolLabel : public CToolText {
 public:
  CToolLabel() = default;

  void OnLButtonDown(CDrawView* pView, UINT nFlags, CPoint& point) override;
  // The label cursor always; while the view holds the capture the dragged rectangle is shown as a
  // rubber rectangle and in the status bar.
  void OnMouseMove(CDrawView* pView, UINT nFlags, CPoint& point) override;
  // A release at least 10 pixels away from the press in x or in y makes the label; a shorter drag
  // makes nothing (the creation flag stays for the next press).
  void OnLButtonUp(CDrawView* pView, UINT nFlags, CPoint& point) override;
};
