// Where the cells of a print template lie for their numbering: the template's page mapped into a
// box of screen pixels at 96 pixels per inch, and the numbers given by scanning that box down each
// column, the columns from left to right.
#pragma once

#include <vector>

#include "model/coord_mapper.h"
#include "platform/base/types.h"

// The mapping of a template page of the given work size into the numbering box: 96 pixels per
// inch, origin 0, and the zoom that makes the page 202 pixels wide (pages at least as wide as
// high) or 251 pixels high (others).
CCoordMapper LabelNumberingMapper(CSize work);
// The box's columns and rows (right and bottom exclusive); empty for a page without a size.
CRect LabelNumberingBox(CSize work);
// An object's cell in the box: its position in pixels, one pixel more at the right and the
// bottom, moved to the box's first column and row.
CRect LabelCellRect(const CCoordMapper& mapper, const CRect& box, const RECT& position);
// The order numbers of the cells (from 1; 0 for a cell the box never reaches). At every point of
// the scan the first cell in list order that holds the point and has no number yet takes the
// next one (left and top inclusive, right and bottom exclusive), so cells are numbered by their
// left edge, then their top edge.
std::vector<DWORD> NumberLabelCells(const std::vector<CRect>& cells, const CRect& box);
