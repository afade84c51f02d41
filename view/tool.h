// The base of the mouse tools of the drawing view, the tool numbers, and the values all tools of
// all views share.
//
// The view owns one object of every tool and keeps the number of the current one (ToolMode) in
// CDrawView::m_toolMode. Its mouse handlers convert the message's point to logical client pixels
// (the client position plus the scroll position, through a DC prepared by CDrawView::OnPrepareDC)
// and call one of the eight operations below on the current tool; the double click alone gets the
// point as the message carried it. A tool reaches everything else through the view it is given:
// the coordinate wrappers (ClientToDoc, DocToClient and their rectangle, size and length twins),
// snapping (SnapPoint, SnapRect), selection (Select, SelectWithinRect), invalidation (InvalObj,
// InvalClientRect, ...), the status bar (UpdateStatusBar) and the editing-action dispatcher
// (DoAction).
//
// A drag runs from the button-down, which captures the mouse for the view (the base
// OnLButtonDown does), to the button-up, which releases it (the base OnLButtonUp). While it runs,
// a tool shows its feedback with an XOR raster operation through CDrawView::ShowFeedback and takes
// it away again with CDrawView::HideFeedback (drawing it once more). The view keeps the painter of
// the feedback on the screen and draws it again into every area it repaints during the drag, so
// scrolling, zooming or any other repaint in the middle of a drag never leaves a mark behind. The
// selection marks of the view (the select tool's handles, the split tool's frame) are painted by
// the view only while it does not hold the capture: a tool that takes them down for a drag (the
// select tool does at its button-down) puts them back before it releases the capture, or lets the
// repaint of the area it invalidates do it. When the capture ends other than by the tool's own
// doing (Escape, another window taking the mouse, the cancel command, a tool change), the view
// removes the feedback, calls OnCancel of the tool and repaints the selection marks.
//
// Tools have no run-time class records and are never created or destroyed on their own: they are
// members of the view.
#pragma once

#include "platform/base/types.h"

class CDrawView;

// The view's current tool.
enum ToolMode : int {
  kToolSelect = 0,
  kToolNodeEdit = 1,
  kToolZoom = 2,
  kToolText = 3,
  kToolTextBox = 4,
  kToolLine = 5,
  kToolBasicShape = 6,
  kToolCircle = 7,
  kToolPolygon = 8,
  kToolFigure = 9,
  kToolFreehand = 10,
  kToolCurve = 11,
  kToolSplit = 12,
  kToolStyle = 13,
  kToolPaint = 14,
  kToolLabel = 15,
  kToolNone = 16,  // no tool object: mouse input only moves the position readout
  kToolHand = 17,
};

// What the select tool's current drag does.
enum SelectDragMode : int {
  kDragIdle = 0,
  kDragRubberBand = 1,
  kDragMove = 2,
  kDragResize = 3,
  kDragRotate = 4,
  kDragSlant = 5,
};

class CTool {
 public:
  CTool() = default;
  CTool(const CTool&) = delete;
  CTool& operator=(const CTool&) = delete;

  // The eight operations, in this order in every tool. The point is in logical client pixels
  // (the double click's excepted) and may be changed by the tool.
  virtual void OnRButtonDown(CDrawView* pView, UINT nFlags, CPoint& point);
  // Captures the mouse for the view and notes the pressed point, the last point and the flags.
  virtual void OnLButtonDown(CDrawView* pView, UINT nFlags, CPoint& point);
  virtual void OnLButtonDblClk(CDrawView* pView, UINT nFlags, CPoint& point);
  // Releases the capture.
  virtual void OnLButtonUp(CDrawView* pView, UINT nFlags, CPoint& point);
  // The last point becomes the point; the standard arrow cursor is shown.
  virtual void OnMouseMove(CDrawView* pView, UINT nFlags, CPoint& point);
  virtual void OnEditProperties(CDrawView* pView);
  // The view's cancel: the tool drops what it has in progress. The base has nothing to drop.
  virtual void OnCancel();
  virtual void OnRButtonUp(CDrawView* pView, UINT nFlags, CPoint& point);

  // ---- one set for the whole program, shared by every tool of every view; only the view that
  // holds the capture uses them during a drag
  static CPoint s_ptPressed;    // logical client pixels: where the current drag was pressed
  static CPoint s_ptLast;       // logical client pixels: where the last feedback was drawn
  static UINT s_nPressedFlags;  // key flags of the last button-down
  static int s_nSelectMode;     // SelectDragMode of the select tool's current drag
  static int s_nSelectHandle;   // handle hit by the select tool: 1-8 resize, 9 rotate, 10 slant, 0 none
  static int s_nAngle;          // whole degrees of the rotate (15) and slant (16) actions

 protected:
  // Tools are destroyed with the view that holds them, never through this base.
  ~CTool() = default;
};
