// The numbering of a print template's label cells: the order in which the records of a label
// merge fill the cells of one sheet. The cells are rectangles in the pixels of a numbering box;
// the box is scanned pixel by pixel, either down the columns (the columns from left to right, the
// pixels of a column from top to bottom) or across the rows (the rows from top to bottom, the
// pixels of a row from left to right), and a cell takes the next number at the first pixel of the
// scan that it contains (left and top inclusive, right and bottom exclusive).
//
// Down the columns, a pixel numbers only the first cell (in list order) still without a number
// that contains it; across the rows it numbers every such cell, in list order. So cells that start
// on the same pixel are numbered together across the rows, while down the columns the later ones
// wait for a pixel of their own. A cell that does not print, or that lies outside the box, keeps 0.
//
// The scan is computed without visiting the pixels: it jumps from one cell's first pixel to the
// next, with the same result as the pixel-by-pixel scan.
#pragma once

#include <span>

#include "platform/base/types.h"

enum LabelCellOrder : int {
  kCellsDownColumns = 0,
  kCellsAcrossRows = 1,
};

// numbers[k] becomes the number of cell k (from 1; 0 when it gets none). printFlags may be empty:
// every cell prints; else a cell prints when its flag is not 0. numbers has one entry per cell;
// printFlags, when given, as well. Returns the count of numbered cells.
int NumberLabelCells(std::span<const CRect> cells, std::span<const DWORD> printFlags, const CRect& box,
                     LabelCellOrder order, std::span<DWORD> numbers);
