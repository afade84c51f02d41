// The polygon tool (tool mode 8): a path of straight segments placed click by click.
//
// The first click starts the polygon and captures the mouse for the view; the capture stays while
// no button is held, until the polygon ends. Each further click adds a corner (snapped; with Ctrl
// on the last corner's horizontal or vertical), a click within 5 pixels of the first corner closes
// the polygon, and the right button adds its point as the last corner of an open polygon. A
// finished polygon gets the main frame's current pen and fill, joins the current page, becomes the
// selection and is recorded as a new object (action 0).
//
// While the polygon grows, its segments and the rubber line to the pointer are the view's drag
// feedback (black, inverting), so every repaint keeps them and the end of the polygon, Escape or a
// lost capture takes them away without a trace. The cancel deletes the polygon in progress; a
// tool change finishes it when it has a segment and drops it otherwise.
#pragma once

#include <memory>

#include "view/tool.h"

class CDrawView;
class CObjPoly;

class CToolPolygon : public CTool {
 public:
  CToolPolygon();
  ~CToolPolygon();

  void OnRButtonDown(CDrawView* pView, UINT nFlags, CPoint& point) override;
  void OnLButtonDown(CDrawView* pView, UINT nFlags, CPoint& point) override;
  // Does nothing: the capture stays for the next corner.
  void OnLButtonUp(CDrawView* pView, UINT nFlags, CPoint& point) override;
  void OnMouseMove(CDrawView* pView, UINT nFlags, CPoint& point) override;
  void OnCancel() override;

  // Gives the finished polygon the current drawing attributes, adds it to the document, selects
  // it and records it (action 0). The view takes the object over.
  void Finish(CObjPoly* pObj, CDrawView* pView);
  // Before another tool starts: a polygon of two corners or more is finished as the right button
  // finishes it (without adding a corner), a single corner is dropped; the capture is released.
  void EndPending(CDrawView* pView);

  // The polygon in progress, or null.
  CObjPoly* GetPolygon() const { return m_pPolygon.get(); }

 private:
  // The feedback: the segments so far and, when given, the rubber line from the last corner to
  // the client point.
  void ShowSegments(CDrawView* pView, const CPoint* pRubberEnd);

  std::unique_ptr<CObjPoly> m_pPolygon;
};

// What both click-by-click tools do with a finished path: the main frame's current line colour,
// line width and fill (the pen on, solid; the fill on unless the frame's no-fill flag is set), the
// closed flag from its nodes; then it is added to the current page, its area invalidated and it
// becomes the only selected object. A view without a document frees the path instead (false).
bool AddNewPath(CObjPoly* pObj, CDrawView* pView);
