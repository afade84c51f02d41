// The select tool (tool mode 0): picks objects, moves the selection, and shows the ten handles of
// the selection's client rectangle, by which it is resized, mirrored, rotated and slanted.
//
// What is here so far is what the view itself calls: the handles' positions and their XOR drawing
// (the view draws them last in every paint of the select tool and takes them down before a tool
// change), and the two selection-list helpers. The mouse operations are the base tool's until the
// tool's own arrive.
#pragma once

#include "model/draw_obj.h"
#include "view/tool.h"

class CDC;

class CToolSelect : public CTool {
 public:
  CToolSelect() = default;

  // The position of a handle of a client rectangle: 1 to 8 the corners and edge midpoints
  // clockwise from the top left, 9 the rotate handle 26 pixels right of the right edge at
  // mid-height, 10 the slant handle 20 pixels above the top edge at mid-width; any other number
  // the top left. Handle 1 stores the centre in m_ptCenter, which the others use.
  CPoint GetHandlePoint(int handle, const CRect& rect);
  // Draws the handles of the selection by XOR, so that a second call removes them: the eight
  // 7 x 7 squares inverted, the rotate and slant handles as blue NOT-XOR squares on lines from the
  // centre. Refreshes the view's selection rectangles first. Nothing with an empty selection or
  // while the screen mapper has an origin flag set.
  void DrawTracker(CDC* pDC, CDrawView* pView);

  CPoint m_ptHandle;      // the grabbed rotate or slant handle; after a move the offset moved
  CPoint m_ptCenter;      // centre of the client selection rectangle
  double m_dAngle = 0.0;  // radians of the current rotate or slant drag
  int m_nLastOctantAngle = 0;
};

// Appends the object to the selection and puts the selection into the page's drawing order
// (bottom first), keeping only objects that are on the page.
void AddInPageOrder(const CDrawObjList& pageObjects, CDrawObjList& selection, CDrawObj* pObj);
// The union of the objects' positions, empty rectangles adding nothing, from (0, 0, 0, 0); FALSE
// (the rectangle unchanged) for an empty list.
BOOL UnionObjectBounds(const CDrawObjList& objects, CRect& rect);
