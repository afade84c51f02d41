/*
 * Runs a selection drag from press to release. The press takes the handles down, then settles
 * s_nSelectMode: a handle hit first, then an object, then empty paper. While the view holds the
 * capture, each move recomputes the dragged rectangles from those saved at the press and shows
 * them as feedback, leaving the objects alone. The release hides the feedback, applies the result
 * to the objects or the selection and draws the handles again. The view keeps the rectangles in
 * pairs, document units for the result and client pixels for the display, so both must change
 * together.
 */
#include "view/tool_select.h"

#include <cstdlib>
#include <unordered_set>

#include "model/draw_doc.h"
#include "model/geometry/gdi_utils.h"
#include "platform/framework/cursor.h"
#include "platform/framework/paint_dc.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_const.h"
#include "platform/gdi/pen.h"
#include "res/cursors.h"
#include "text/obj_text.h"
#include "text/text_outline_feedback.h"
#include "view/draw_view.h"

// The size test has to come first, because front() on an empty list is undefined.
CObjText* SingleSelectedText(const CDrawObjList& selection) {
  return selection.size() == 1 ? dynamic_cast<CObjText*>(selection.front()) : nullptr;
}

// LineTo leaves out its end point, so running to p.x + 4 paints the seven pixels from p.x - 3 to
// p.x + 3.
void CToolSelect::DrawHandleSquare(CDC* pDC, CPoint p) {
  for (int y = p.y - 3; y <= p.y + 3; ++y) {
    pDC->MoveTo(p.x - 3, y);
    pDC->LineTo(p.x + 4, y);
  }
}

void CToolSelect::DrawTracker(CDC* pDC, CDrawView* pView) {
  if (!pDC || pView->m_selection.empty()) return;
  if (pView->m_screenMapper.m_bWindowOrigin || pView->m_screenMapper.m_bDeviceOrigin) return;
  pView->GetSelectionBounds(pView->m_rectDoc, TRUE);
  // This overwrites the rectangle a drag is measured from, so the handles may be drawn only before
  // a drag starts or after its result has been applied.
  pView->m_rectDocPressed = pView->m_rectDoc;
  pView->m_rectSelection = pView->m_rectDoc;
  pView->DocToClientRect(pView->m_rectSelection);
  const CRect& r = pView->m_rectSelection;

  // The order matters: handle 1 stores m_ptCenter, which the midpoint handles, handles 9 and 10
  // and the two lines below rely on.
  for (int h = 1; h <= 8; ++h) {
    const CPoint p = GetHandlePoint(h, r);
    pDC->PatBlt(p.x - 3, p.y - 3, 7, 7, DSTINVERT);
  }

  CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
  CPen* pOldPen = pDC->SelectObject(&blue);
  const int oldRop = pDC->SetROP2(R2_NOTXORPEN);
  const CPoint rotate = GetHandlePoint(9, r);
  pDC->MoveTo(m_ptCenter);
  // The line stops one pixel short of the square, since LineTo omits its end point. An overlap
  // would be inverted twice and leave a gap in the mark.
  pDC->LineTo(rotate.x - 3, rotate.y);
  DrawHandleSquare(pDC, rotate);
  const CPoint slant = GetHandlePoint(10, r);
  pDC->MoveTo(m_ptCenter);
  pDC->LineTo(slant.x, slant.y + 3);
  DrawHandleSquare(pDC, slant);
  pDC->SetROP2(oldRop);
  // The old pen goes back in before the local one is destroyed, as a GDI object must not be
  // deleted while a DC has it selected.
  pDC->SelectObject(pOldPen);
  // A selected text object's own editing frame joins the handles.
  DrawTextEditFrame(pDC, pView);
}

void CToolSelect::ShowFrame(CDrawView* pView) {
  // The lambda holds a copy of the frame, so a later repaint draws the rectangle this feedback was
  // made for even if m_rectSelection has changed.
  const CRect frame = pView->m_rectSelection;
  pView->ShowFeedback(nullptr, [frame](CDC* pDC) { DrawRubberRect(pDC, frame); });
}

// ---- button-down -------------------------------------------------------------------------------

void CToolSelect::OnLButtonDown(CDrawView* pView, UINT nFlags, CPoint& point) {
  CDrawDoc* pDoc = pView->GetDocument();
  if (!pDoc) return;
  CPoint d = point;
  pView->ClientToDoc(d);
  CDrawObj* pTop = pDoc->ObjectAt(d);
  if (pTop && pTop->IsLocked()) return;  // a locked object is not even picked

  s_nSelectMode = kDragIdle;
  pView->GetSelectionBounds(pView->m_rectDoc, TRUE);
  pView->m_rectDocPressed = pView->m_rectDoc;
  if (!pView->m_selection.empty()) {
    // The handles go down for the drag (DrawTracker refreshes the selection's rectangles).
    CClientDC dc(pView);
    pView->OnPrepareDC(&dc);
    DrawTracker(&dc, pView);
    s_nSelectHandle = HitHandle(point.x, point.y, pView->m_rectSelection);
    // Handles 9 and 10 get their mode from StartRotate and StartSlant below. After a hit on one of
    // the ten handles the mode is therefore no longer idle, and object picking is skipped.
    if (s_nSelectHandle >= 1 && s_nSelectHandle <= 8) s_nSelectMode = kDragResize;
  } else {
    s_nSelectHandle = 0;
  }
  // Taken only now because DrawTracker has just refreshed m_rectSelection; an earlier copy could
  // hold a stale frame.
  pView->m_rectPressed = pView->m_rectSelection;
  if (s_nSelectHandle == 9) StartRotate(pView, nFlags);
  if (s_nSelectHandle == 10) StartSlant(pView);

  if (s_nSelectMode == kDragIdle) {
    CDrawObj* pObj = pTop;
    const bool bShift = (nFlags & MK_SHIFT) != 0;
    if (pObj) {
      // A selected object under another one is the one dragged.
      if (!pView->m_selection.empty())
        if (CDrawObj* pBelow = pDoc->NextObjectAt(pObj, d.x, d.y); pBelow && pView->IsSelected(pBelow))
          pObj = pBelow;
      s_nSelectMode = kDragMove;
      if (!pView->IsSelected(pObj)) {
        pView->Select(pObj, bShift);
        if (bShift) s_nSelectMode = kDragIdle;  // a Shift+click only adds
        // The starting rectangles saved above belong to the previous selection, so both pairs are
        // measured again before the drag can use them.
        pView->GetSelectionBounds(pView->m_rectDoc, TRUE);
        pView->m_rectDocPressed = pView->m_rectDoc;
        pView->CalcSelectionBounds();
        pView->m_rectPressed = pView->m_rectSelection;
      }
    } else {
      if (!bShift) pView->Select(nullptr);
      s_nSelectMode = kDragRubberBand;
    }
  }
  CTool::OnLButtonDown(pView, nFlags, point);
}

// ---- moving the mouse --------------------------------------------------------------------------

void CToolSelect::OnMouseMove(CDrawView* pView, UINT nFlags, CPoint& point) {
  if (CWnd::GetCapture() != pView) {
    // Hovering: the cursor tells what a press would do.
    if (pView->m_selection.empty()) {
      CTool::OnMouseMove(pView, nFlags, point);
      return;
    }
    if (const int h = HitHandle(point.x, point.y, pView->m_rectSelection)) {
      SetCursor(GetHandleCursor(h));
      return;
    }
    CPoint d = point;
    pView->ClientToDoc(d);
    for (CDrawObj* pObj : pView->m_selection) {
      if (pObj->HitTest(d.x, d.y, pView, FALSE)) {
        SetCursor(LoadCursorResource(IDC_OPEN_HAND));
        return;
      }
    }
    CTool::OnMouseMove(pView, nFlags, point);
    return;
  }

  switch (s_nSelectMode) {
    case kDragRubberBand: {
      CRect band(s_ptPressed, point);
      // Dragging up or to the left gives a rectangle with exchanged edges, which has to be put in
      // order before it is drawn.
      band.NormalizeRect();
      pView->ShowFeedback(nullptr, [band](CDC* pDC) { pDC->DrawFocusRect(&band); });
      CTool::OnMouseMove(pView, nFlags, point);
      return;
    }
    case kDragRotate:
      DragRotate(pView, nFlags, point);
      return;
    case kDragSlant:
      DragSlant(pView, point);
      return;
    case kDragMove:
      DragMove(pView, nFlags, point);
      ShowFrame(pView);
      break;
    case kDragResize:
      DragResize(pView, nFlags, point);
      ShowFrame(pView);
      break;
    default:  // after a Shift+click: nothing moves
      break;
  }
  pView->UpdateStatusBar();
  s_ptLast = point;
  if (s_nSelectMode == kDragResize)
    SetCursor(GetHandleCursor(s_nSelectHandle));
  else if (s_nSelectMode == kDragMove)
    SetCursor(LoadCursorResource(IDC_GRAB_HAND));
  else
    CTool::OnMouseMove(pView, nFlags, point);
}

// Works out the dragged frame afresh from the press. With Ctrl the larger component wins: an
// offset of (30, -12) becomes (30, 0), while a tie such as (10, 10) becomes (0, 10), a vertical
// move.
void CToolSelect::DragMove(CDrawView* pView, UINT nFlags, CPoint point) {
  CPoint offset(point - s_ptPressed);
  if (nFlags & MK_CONTROL) {  // along one axis only
    if (std::abs(offset.x) > std::abs(offset.y))
      offset.y = 0;
    else
      offset.x = 0;
  }
  // The frame follows the pointer from where it was pressed, so that a snap it made on the way
  // does not stay in it.
  CRect frame = pView->m_rectPressed;
  frame.OffsetRect(offset);
  CSize docOffset(offset.x, offset.y);
  pView->ClientToDocSize(docOffset);
  CRect r = pView->m_rectDocPressed;
  r.OffsetRect(docOffset);
  // Snapping works in document units, so after a snap the client frame is derived again from the
  // snapped rectangle; otherwise the frame shown and the move applied would differ.
  if (pView->SnapRect(r)) {
    frame = r;
    pView->DocToClientRect(frame);
  }
  pView->m_rectDoc = r;
  pView->m_rectSelection = frame;
}

// ---- button-up ---------------------------------------------------------------------------------

void CToolSelect::OnLButtonUp(CDrawView* pView, UINT nFlags, CPoint& point) {
  if (CWnd::GetCapture() != pView) {
    CTool::OnLButtonUp(pView, nFlags, point);
    pView->UpdateStatusBar();
    return;
  }
  pView->HideFeedback();
  // A release on the very pixel of the press counts as a click: no finishing step runs, even if
  // the pointer travelled in between.
  if (point != s_ptPressed) {
    switch (s_nSelectMode) {
      case kDragRubberBand: {
        CRect band(s_ptPressed, s_ptLast);
        band.NormalizeRect();
        pView->SelectWithinRect(band, TRUE);
        pView->CalcSelectionBounds();
        pView->GetSelectionBounds(pView->m_rectDoc, TRUE);
        break;
      }
      case kDragRotate:
        FinishRotate(pView);
        break;
      case kDragSlant:
        FinishSlant(pView);
        break;
      case kDragMove:
        FinishMove(pView);
        break;
      case kDragResize:
        FinishResize(pView, nFlags);
        break;
      default:
        break;
    }
  }
  {
    // The handles come back (of the selection as it now is).
    CClientDC dc(pView);
    pView->OnPrepareDC(&dc);
    DrawTracker(&dc, pView);
  }
  pView->m_toolMode = kToolSelect;
  CTool::OnLButtonUp(pView, nFlags, point);
  pView->UpdateStatusBar();
}

// Derives the offset from the document rectangles, so snapping is included: from a top left of
// (100, 200) to (112, 195) each unlocked object moves by (12, -5). The zero test precedes
// DoAction, so a drag that ends where it began records no step.
void CToolSelect::FinishMove(CDrawView* pView) {
  m_ptHandle = CPoint(pView->m_rectDoc.TopLeft() - pView->m_rectDocPressed.TopLeft());
  if (m_ptHandle == CPoint(0, 0)) return;  // back where it was: nothing moved
  // Every move is recorded, with Ctrl (along one axis) too.
  pView->DoAction(3);
  for (CDrawObj* pObj : pView->m_selection) {
    if (pObj->IsLocked()) continue;
    CRect rc = pObj->m_position;
    rc.OffsetRect(m_ptHandle);
    pObj->SetRect(rc);
  }
  pView->m_rectSelection.NormalizeRect();
  // Both the place left and the place reached need repainting, each with a margin of 50.
  pView->InvalClientRect(pView->m_rectPressed, 50);
  pView->InvalClientRect(pView->m_rectSelection, 50);
  // Snapping may have put the objects a little away from the frame that was shown.
  if (pView->m_bSnapToGrid) pView->InvalObjList(pView->m_selection);
}

// ---- the selection lists -----------------------------------------------------------------------

void AddInPageOrder(const CDrawObjList& pageObjects, CDrawObjList& selection, CDrawObj* pObj) {
  selection.push_back(pObj);
  // Built after the append so that it includes the new object. Walking the page list then gives
  // the order: with A, B, C on the page and C selected, adding A yields A, C. An object already
  // selected still appears once.
  const std::unordered_set<const CDrawObj*> chosen(selection.begin(), selection.end());
  CDrawObjList ordered;
  for (CDrawObj* p : pageObjects)
    if (chosen.count(p)) ordered.push_back(p);
  selection.swap(ordered);
}

BOOL UnionObjectBounds(const CDrawObjList& objects, CRect& rect) {
  if (objects.empty()) return FALSE;
  CRect r(0, 0, 0, 0);
  // UnionRect ignores rectangles without width or height, so a perfectly horizontal line adds
  // nothing. A list of such objects alone returns TRUE with (0, 0, 0, 0).
  for (const CDrawObj* p : objects) r.UnionRect(r, p->m_position);
  rect = r;
  return TRUE;
}
