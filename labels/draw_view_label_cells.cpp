// The label-cell table of a print template.
#include "view/draw_view.h"

void CDrawView::BuildLabelCells() {
  // Filled in with the template numbering.
}
