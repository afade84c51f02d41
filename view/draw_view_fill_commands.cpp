// Effects > gradient fill and picture fill: the select tool takes over, then the action opens its
// dialog and replaces the selected paths and texts by filled copies in one undoable step.
#include "view/draw_view.h"

void CDrawView::OnEffectGradientFill() {
  OnToolSelect();
  DoAction(62);
}

void CDrawView::OnEffectImageFill() {
  OnToolSelect();
  DoAction(63);
}
