// The freehand tool (tool mode 10): while the left button is held it records the pointer's path
// as a stroke of logical client points, drawn on the screen segment by segment in a thin blue line
// as it grows, and hands the stroke to CreateFreehandPath, which fits it into a path of cubic
// segments. A stroke of 17 points or more that comes back within 8 pixels of its start (in x and
// in y) is closed and handed over at once, before the button is released; any other stroke is
// handed over open at the release.
#pragma once

#include <vector>

#include "platform/gdi/pen.h"
#include "view/tool.h"

class CToolFreehand : public CTool {
 public:
  CToolFreehand() = default;

  void OnLButtonDown(CDrawView* pView, UINT nFlags, CPoint& point) override;
  void OnLButtonUp(CDrawView* pView, UINT nFlags, CPoint& point) override;
  void OnMouseMove(CDrawView* pView, UINT nFlags, CPoint& point) override;
  // A stroke cut off (Escape, the capture lost) is dropped and its line taken off the screen.
  void OnCancel() override;

  // Appends a point; the stroke grows by 512 points whenever fewer than 16 are left.
  void AddPoint(CPoint point);

  // ---- state, in the order of the tool's definition
  std::vector<POINT> m_points;  // the stroke; its room is m_nCapacity
  int m_nCapacity = 0;
  CPoint m_ptFirst;              // where the stroke began
  CPen m_strokePen;              // solid blue, one pixel, made for each stroke
  BOOL m_bDone = FALSE;          // the stroke closed and was handed over during the drag
  CDrawView* m_pView = nullptr;  // the view of the stroke in progress

 private:
  // Hands the stroke to the fitter and ends it.
  void Finish(CDrawView* pView);
  // Forgets the stroke and its pen.
  void Reset();
  // Whether the point lies less than 8 pixels from the start in x and in y on a stroke long
  // enough to close.
  bool ClosesAt(CPoint point) const;
};
