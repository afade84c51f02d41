// The select tool (tool mode 0): picks objects (a click, Shift+click to add, a rubber band over
// empty paper), moves the selection by dragging one of its objects (with Ctrl along one axis,
// snapped to the grid and the guide lines), and shows the ten handles of the selection's client
// rectangle, by which it is resized (corners keep the proportions), mirrored (Ctrl), rotated and
// slanted. A double click opens the selected object; the right button opens the context menu of
// the object under it.
//
// The handles are XOR marks: the view paints them last while it does not hold the capture, the
// tool takes them down at its button-down and puts them back before it releases the capture. What
// a drag shows meanwhile (the band, the moved or resized frame, the turned or slanted outline) is
// the view's drag feedback (CDrawView::ShowFeedback).
//
// The code is in three files: tool_select.cpp (the handles' drawing, picking, moving, the rubber
// band), tool_select_handles.cpp (the handles' geometry, resize, mirror, rotate and slant) and
// tool_select_menu.cpp (the double click and the context menus).
#pragma once

#include <functional>

#include "model/draw_obj.h"
#include "platform/framework/messages.h"
#include "view/tool.h"

class CDC;
class CObjText;

class CToolSelect : public CTool {
 public:
  CToolSelect() = default;

  void OnRButtonDown(CDrawView* pView, UINT nFlags, CPoint& point) override;
  void OnLButtonDown(CDrawView* pView, UINT nFlags, CPoint& point) override;
  void OnLButtonDblClk(CDrawView* pView, UINT nFlags, CPoint& point) override;
  void OnLButtonUp(CDrawView* pView, UINT nFlags, CPoint& point) override;
  void OnMouseMove(CDrawView* pView, UINT nFlags, CPoint& point) override;

  // ---- the handles (tool_select_handles.cpp)
  // The position of a handle of a client rectangle: 1 to 8 the corners and edge midpoints
  // clockwise from the top left, 9 the rotate handle 26 pixels right of the right edge at
  // mid-height, 10 the slant handle 20 pixels above the top edge at mid-width; any other number
  // the top left. Handle 1 stores the centre in m_ptCenter, which the others use.
  CPoint GetHandlePoint(int handle, const CRect& rect);
  // The first handle, 1 to 10, within 3 pixels of the point in x and in y; 0 for none.
  int HitHandle(int x, int y, const CRect& rect);
  static HCURSOR GetHandleCursor(int handle);
  // The rectangle of a handle drag to (x, y) from the starting rectangle: an edge handle moves its
  // edge, a corner keeps the starting proportions (the longer side's coordinate decides). Used
  // with client pixels and with document units alike; rect keeps its other edges.
  static void ResizeRect(int handle, int x, int y, const CRect& from, CRect& rect);
  // The starting rectangle, turned over the opposite side once the pointer crossed it (the
  // result is not normalised: exchanged edges mirror the objects).
  static void MirrorRect(int handle, int x, int y, const CRect& from, CRect& rect);
  // The outline of the selection turned (rotated) or slanted by the angle (radians), with the line
  // from the centre to (x, y) and a square there, by NOT-XOR.
  void DrawRotateFeedback(CDC* pDC, CDrawView* pView, double angle, int x, int y);
  void DrawSlantFeedback(CDC* pDC, CDrawView* pView, double angle, int x, int y);

  // Draws the handles of the selection by XOR, so that a second call removes them: the eight
  // 7 x 7 squares inverted, the rotate and slant handles as blue NOT-XOR squares on lines from the
  // centre. Refreshes the view's selection rectangles first. Nothing with an empty selection or
  // while the screen mapper has an origin flag set.
  void DrawTracker(CDC* pDC, CDrawView* pView);

  CPoint m_ptHandle;      // the grabbed rotate or slant handle; after a move the offset moved
  CPoint m_ptCenter;      // centre of the client selection rectangle
  double m_dAngle = 0.0;  // radians of the current rotate or slant drag
  int m_nLastOctantAngle = 0;

 private:
  // A 7 x 7 square of seven lines at the point, with the DC's pen.
  static void DrawHandleSquare(CDC* pDC, CPoint p);
  // The dragged frame (m_rectSelection) as the drag's feedback.
  static void ShowFrame(CDrawView* pView);
  void DragMove(CDrawView* pView, UINT nFlags, CPoint point);
  void DragResize(CDrawView* pView, UINT nFlags, CPoint point);
  void StartRotate(CDrawView* pView, UINT nFlags);
  void StartSlant(CDrawView* pView);
  void DragRotate(CDrawView* pView, UINT nFlags, CPoint point);
  void DragSlant(CDrawView* pView, CPoint point);
  std::function<void(CDC*)> RotateFeedback(CDrawView* pView, double angle, CPoint at) const;
  std::function<void(CDC*)> SlantFeedback(CDrawView* pView, double angle, CPoint at) const;
  // The button-up of a drag: the action it makes.
  void FinishRotate(CDrawView* pView);
  void FinishSlant(CDrawView* pView);
  void FinishMove(CDrawView* pView);
  void FinishResize(CDrawView* pView, UINT nFlags);
  // The stretches of a single text object with Shift (fitted) or Ctrl (scaled); false when the
  // selection is not one text, or the text takes the ordinary resize.
  static bool ResizeSingleText(CDrawView* pView, UINT nFlags);
  // The context menu for the object under the pointer (0 for none chosen).
  static UINT ContextMenuOf(CDrawView* pView, CDrawObj* pObj, bool bInsideSelection);
};

// The whole degrees a rotate or slant drag releases for its swept angle (radians, -2 pi to 0): a
// rotation truncated toward zero; a slant rounded (0.5 added before the truncation) and brought
// into -179 to 180.
int RotateDegreesOf(double radians);
int SlantDegreesOf(double radians);
// The octant of an angle in whole degrees: 0 for 0 to 22 and 338 to 359, 1 for 23 to 67, ..., 7
// for 293 to 337; -1 for any other value, negative ones included.
int AngleToOctant(int degrees);
// The single selected object when it is a text object, else null.
CObjText* SingleSelectedText(const CDrawObjList& selection);

// Appends the object to the selection and puts the selection into the page's drawing order
// (bottom first), keeping only objects that are on the page.
void AddInPageOrder(const CDrawObjList& pageObjects, CDrawObjList& selection, CDrawObj* pObj);
// The union of the objects' positions, empty rectangles adding nothing, from (0, 0, 0, 0); FALSE
// (the rectangle unchanged) for an empty list.
BOOL UnionObjectBounds(const CDrawObjList& objects, CRect& rect);
