// A page as a web page: the page drawn once into a picture 600 pixels wide, the areas its objects
// cover cut out of it as JPEG files beside the page, and borderless tables that place the pieces
// with the empty space between them.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

class CDrawDoc;
class CDrawView;

// The position rectangles (document units, normalised) of the current page's visible objects that
// are not members of a group, in drawing order, at most maximum of them.
int CollectObjectRects(RECT* rects, int maximum, CDrawDoc* pDoc);

// One pass: each rectangle not yet taken grows by every later one that meets it (touching edges
// meet) and is written to the next place. Returns the new count.
int MergeOverlapping(RECT* rects, int count);

// The union of the rectangles that are not empty; an empty rectangle at 0 when none is.
void UnionOfRects(RECT* out, const RECT* rects, int count);

// Sorts the rectangles by top (by left) and groups them into bands: a band takes the next
// rectangle while its bottom (right) is not above (left of) that rectangle's top (left). Writes
// each band's union and the number of rectangles it took; returns the number of bands.
int SortRectsByY(RECT* rects, int count, std::vector<RECT>* bands, std::vector<int>* taken);
int SortRectsByX(RECT* rects, int count, std::vector<RECT>* bands, std::vector<int>* taken);

// Rows by top, then the cells of each row by left. Returns the number of rows.
int SliceRects(std::vector<RECT>* rows, std::vector<RECT>* cells, RECT* rects, std::vector<int>* cellCounts,
               int count);

// Writes the document's current page to path as a web page with one JPEG per cell beside it.
// 1 when the page and all its pictures were written; 0 when the page file or a picture could not
// be written (the message has been shown) or the user kept existing pictures.
int ExportHtmlPage(const std::string& path, CDrawDoc* pDoc);

// The view's document's current page as a web page (see ExportHtmlPage); 0 without a view.
int ExportHtml(const std::string& path, CDrawView* pView);
