// The shape tool (tool modes 5, 6, 7 and 9): draws a new path object by dragging a rectangle. Mode 5
// draws a straight line, mode 6 the view's current basic shape (rectangle, ellipse, regular
// polygons and stars), mode 9 its current figure shape (arrows, rounded rectangle, rhombus, box,
// cylinder, balloon, ...) and mode 7 an ellipse. While the button is down the outline follows the
// pointer as XOR feedback (snapped to the grid and the guide lines; with Ctrl a square, or a
// horizontal or vertical line); the release makes the path with the main frame's pen and fill,
// adds it to the current page, selects it and records it (action 0). A click makes nothing.
#pragma once

#include <memory>

#include "model/obj_poly.h"
#include "view/tool.h"

class CDC;

class CToolShape : public CTool {
 public:
  CToolShape() = default;

  void OnLButtonDown(CDrawView* pView, UINT nFlags, CPoint& point) override;
  void OnMouseMove(CDrawView* pView, UINT nFlags, CPoint& point) override;
  void OnLButtonUp(CDrawView* pView, UINT nFlags, CPoint& point) override;

  // A new path of the figure's own node list at its natural size (document units); null for an id
  // outside 33257 to 33268.
  static std::unique_ptr<CObjPoly> BuildFigure(UINT nFigureID);
  // The new object of the view's tool mode for the rectangle (start to end, not normalised), with
  // the main frame's pen and fill, added to the current page; null when the shape cannot be made
  // there (an ellipse without width or height, a polygon of a corner count outside 3 to 36).
  CObjPoly* CreateShape(CDrawView* pView, const CRect& rect);
  // The star values of the basic shapes 33249 to 33255 (false for another id).
  static bool StarValuesOf(UINT nShapeID, int& corners, BOOL& bStar, int& depth);

  // The outline of the shape for the client rectangle (pressed point to the pointer), shown as the
  // drag's feedback; the figure of mode 9 for its document rectangle.
  void DrawPreview(CDrawView* pView, const CRect& clientRect);
  void DrawFigurePreview(CDrawView* pView, const CRect& docRect);
  // The star polygon of the held star values in the rectangle, with the DC's pen.
  static void DrawStarPreview(CDC* pDC, const CRect& rect, int corners, BOOL bStar, int depth);

  // ---- state, in the order of the tool's definition
  std::unique_ptr<CObjPoly> m_pFigure;  // mode 9: the figure built at the button-down
  int m_nStarCorners = 0;
  BOOL m_bStar = FALSE;
  int m_nStarDepth = 0;  // percent the inner radius is shorter than the outer one
  CPoint m_ptStart;      // document units: the pressed point, snapped
  CPoint m_ptEnd;        // document units: the opposite corner, snapped and constrained
};
