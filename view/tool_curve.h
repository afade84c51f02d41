// The curve tool (tool mode 11): a path of cubic segments placed click by click, each by its end
// point and then its two control points, and of straight segments placed with Shift.
//
// The first click starts the curve and captures the mouse for the view; the capture stays while no
// button is held, until the curve ends: by completing a segment that closes on the first node (a
// click within 5 pixels of it), or by the right button while no segment is half placed. A finished
// curve gets the main frame's current pen and fill, joins the current page, becomes the selection
// and is recorded as a new object (action 0).
//
// What is being placed is the view's drag feedback: the rubber line from the last node to the
// pointer, or the segment in progress (black) with its control lines (pink) and the marks of the
// control points placed, so every repaint keeps it and nothing of it is left behind. The segments
// already placed are the pending curve, which the view draws in blue while it paints in this tool
// mode (DrawPending). The Backspace key takes back the last step (TakeBackPoint); the cancel
// deletes the curve in progress; a tool change finishes it when it has a segment and drops it
// otherwise.
#pragma once

#include <memory>
#include <vector>

#include "model/geometry/poly_node.h"
#include "platform/base/types.h"
#include "view/tool.h"

class CDC;
class CDrawView;
class CObjPoly;

class CToolCurve : public CTool {
 public:
  // What the next click places.
  enum State : int {
    kControlPoints = 0,  // a segment's end is placed; both control points follow the pointer
    kSecondControl = 1,  // the first control point is placed; the second follows the pointer
    kSegmentEnd = 2,     // the last node is on the curve; the next click places a segment's end
  };

  CToolCurve();
  ~CToolCurve();

  void OnRButtonDown(CDrawView* pView, UINT nFlags, CPoint& point) override;
  void OnLButtonDown(CDrawView* pView, UINT nFlags, CPoint& point) override;
  // Does nothing: the capture stays for the next click.
  void OnLButtonUp(CDrawView* pView, UINT nFlags, CPoint& point) override;
  void OnMouseMove(CDrawView* pView, UINT nFlags, CPoint& point) override;
  void OnCancel() override;

  // Ends the curve as drawn: its last node becomes the path's end, it gets the current line width
  // and the attributes of AddToDocument, becomes the only selection and is recorded (action 0).
  void Finish(CDrawView* pView);
  // The current pen and fill, the closed flag, the page, the invalidation and the selection.
  void AddToDocument(CObjPoly* pObj, CDrawView* pView);
  // The last four nodes as one cubic segment (12 points on the screen), with the DC's current pen
  // and raster operation.
  void DrawLastSegment(CDC* pDC, CDrawView* pView);
  // The Backspace key: takes back the last step (a segment whose end was just placed, a control
  // point, a straight segment, or reopens the last cubic's second control point). 0 when there was
  // no curve or the curve was only its first node and is now dropped, else 1.
  int TakeBackPoint(CDrawView* pView);
  // Draws the segments placed so far in blue, with the curve's own drawing through the view's
  // screen mapper (the segment being placed is the feedback's).
  void DrawPending(CDrawView* pView, CDC* pDC);
  // Before another tool starts: a curve of two nodes or more is finished, a single node dropped;
  // the capture is released.
  void EndPending(CDrawView* pView);

  // The curve in progress, or null; the state of the next click.
  CObjPoly* GetCurve() const { return m_pCurve.get(); }
  int GetState() const { return m_nState; }

 private:
  // The client points of the last segment: its flattening, and its four nodes.
  std::vector<CPoint> SegmentPoints(CDrawView* pView) const;
  CPoint NodeClient(CDrawView* pView, size_t index) const;
  // The feedback of the current state: the rubber line to the client point in state 2, else the
  // segment being placed with the control lines of its state (none right after its end was
  // placed) and the mark of a placed first control point.
  void ShowMarks(CDrawView* pView, const CPoint& pointer, bool bControlLines = true);
  // A segment is complete: its marks go and the pending curve shows it; one that closes on the
  // first node ends the curve.
  void SegmentPlaced(CDrawView* pView);
  // The pending curve repaints where the last segment lies.
  void InvalidateLastSegment(CDrawView* pView);
  // The curve goes; where it was drawn as pending is repainted.
  void DropCurve();
  // Appends a cubic's control points and end without the repeated-point rule, so that the three
  // always follow their start.
  void AppendCubic(const POINT& c1, const POINT& c2, const PolyNode& end);

  std::unique_ptr<CObjPoly> m_pCurve;
  int m_nState = kSegmentEnd;
  BOOL m_bClosing = FALSE;       // the segment being placed ends on the first node
  CDrawView* m_pView = nullptr;  // the view the curve is drawn in
};
