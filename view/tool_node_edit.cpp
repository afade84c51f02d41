// The node tool's mouse: picking nodes, handles and segments, dragging them, the rubber band,
// picking another object, the node menu; and the view's side: choosing and leaving the tool,
// keeping it on the view's selection, repainting its marks.
#include <cstdlib>

#include "model/draw_doc.h"
#include "model/geometry/node_edit.h"
#include "model/obj_poly.h"
#include "platform/framework/cursor.h"
#include "platform/framework/menu.h"
#include "res/cursors.h"
#include "res/menus.h"
#include "shell/main_frame.h"
#include "text/obj_text.h"
#include "view/draw_view.h"
#include "view/tool_node_dc.h"

namespace {

// The one selected object when it is a path or a text the node tool can edit.
CDrawObj* EditableSelection(const CDrawView* pView) {
  // Node editing needs exactly one object; an empty or multiple selection leaves the tool without
  // one.
  if (pView->m_selection.size() != 1) return nullptr;
  CDrawObj* pObj = pView->m_selection.front();
  if (pObj->m_bHidden) return nullptr;
  // A label field shows a record's characters: it has no nodes to edit.
  return dynamic_cast<CObjPoly*>(pObj) || pObj->IsKindOf(RUNTIME_CLASS(CObjText)) ? pObj : nullptr;
}

CPoint ToDoc(CDrawView* pView, CPoint client) {
  pView->ClientToDoc(client);
  return client;
}

CPoint ToClient(CDrawView* pView, CPoint doc) {
  pView->DocToClient(doc);
  return doc;
}

// With Ctrl the point keeps to the horizontal or the vertical through the pressed point, whichever
// is nearer the movement.
void Constrain(UINT nFlags, CPoint& point) {
  // Pressed at (100, 100) with the pointer at (130, 110), the x movement is larger and the point
  // becomes (130, 100). Equal movements keep the vertical.
  if (!(nFlags & MK_CONTROL)) return;
  const CPoint& p = CTool::s_ptPressed;
  if (std::abs(point.x - p.x) > std::abs(point.y - p.y))
    point.y = p.y;
  else
    point.x = p.x;
}

// The document point of a client point the drag constrained: the kept coordinate is the grabbed
// node's own, not the pixel's, so the node stays exactly on its line.
CPoint ConstrainedDoc(CDrawView* pView, UINT nFlags, CPoint client, CPoint grabbedDoc) {
  // Converting a pixel back can miss the node's exact coordinate by rounding, so the coordinate
  // equal to the pressed pixel's is taken from the node instead.
  CPoint doc = ToDoc(pView, client);
  if (nFlags & MK_CONTROL) {
    if (client.y == CTool::s_ptPressed.y) doc.y = grabbedDoc.y;
    if (client.x == CTool::s_ptPressed.x) doc.x = grabbedDoc.x;
  }
  return doc;
}

}  // namespace

// ---- the view's side ----------------------------------------------------------------------------

void CToolNodeEdit::StartWith(CDrawView* pView, CDrawObj* pObj) {
  // Only the tool's state changes here, not the screen. Callers take the marks of selected nodes
  // down first, because the lists needed to find them are emptied. The snapshot flag makes the
  // next pick record an undo step, and the handle pointer is dropped because it pointed into the
  // previous object's nodes.
  m_pEditObj = pObj;
  pView->m_nodeSelection.clear();
  pView->m_textNodeSelection.clear();
  m_bSnapshotPending = TRUE;
  m_state = kNodeIdle;
  m_segmentPos = -1;
  m_pGrabbedHandle = nullptr;
}

void CToolNodeEdit::Begin(CDrawView* pView) {
  StartWith(pView, EditableSelection(pView));
  ShowNodeMarks(nullptr, pView);
}

void CToolNodeEdit::End(CDrawView* pView) {
  // The marks go while m_pEditObj still names their object; StartWith then clears it.
  HideNodeMarks(nullptr, pView);
  StartWith(pView, nullptr);
}

void CToolNodeEdit::Resync(CDrawView* pView) {
  CDrawObj* pWanted = EditableSelection(pView);
  // When the object is the same and only its marks are missing, the code below redraws them and
  // keeps the chosen nodes, since StartWith is skipped.
  if (pWanted == m_pEditObj && m_pMarked == pWanted) return;
  HideNodeMarks(nullptr, pView);
  if (pWanted != m_pEditObj) StartWith(pView, pWanted);
  ShowNodeMarks(nullptr, pView);
}

void CToolNodeEdit::TakeOver(CDrawObj* pCopy) {
  // Marks already on the screen are handed to the copy without redrawing, but only if they
  // belonged to the edited object.
  if (m_pMarked && m_pMarked == m_pEditObj) m_pMarked = pCopy;
  m_pEditObj = pCopy;
}

void CToolNodeEdit::Rebind(CDrawView* pView, CDrawObj* pObj, CDrawObj* pReplaced) {
  // The segment point and the selection go first, while the tool still refers to the old object;
  // StartWith then switches to the new one.
  HideSegmentPoint(nullptr, pView);
  ClearSelection(pView);
  StartWith(pView, pObj);
  // The marks of the two versions go with the repaint of their areas; any others are taken down.
  if (m_pMarked && m_pMarked != pObj && m_pMarked != pReplaced) HideNodeMarks(nullptr, pView);
  if (m_pMarked)
    m_pMarked = pObj;
  else
    ShowNodeMarks(nullptr, pView);
}

// ---- the mouse ----------------------------------------------------------------------------------

void CToolNodeEdit::OnRButtonDown(CDrawView* pView, UINT, CPoint& point) {
  CPoint screen = point;
  // Mouse points here include the scroll position, which must come off before the conversion to
  // screen coordinates.
  screen.Offset(-pView->GetScrollPosition().x, -pView->GetScrollPosition().y);
  pView->ClientToScreen(&screen);
  CMenu menu;
  if (!menu.LoadMenu(IDM_NODE_CONTEXT)) return;
  if (CMenu* pPopup = menu.GetSubMenu(0))
    pPopup->TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, GetMainFrame());
}

// Tries the targets in order: a node, then a control handle (paths only), then a segment. The
// state chosen here decides what OnMouseMove does with the drag and what OnLButtonUp does at the
// end. When nothing is hit the state is kNodeIdle, from which a move starts the rubber band and a
// click may pick another object.
void CToolNodeEdit::OnLButtonDown(CDrawView* pView, UINT nFlags, CPoint& point) {
  CTool::OnLButtonDown(pView, nFlags, point);
  Resync(pView);
  m_pDragView = pView;
  m_bDragMoved = false;
  if (!m_pEditObj) {
    m_state = kNodeIdle;
    return;
  }
  // The pressed rectangles keep the place the object had before the drag; EndDrag repaints
  // m_rectPressed to clear the old picture.
  pView->m_rectDoc = m_pEditObj->m_position;
  pView->m_rectDocPressed = pView->m_rectDoc;
  pView->m_rectSelection = pView->m_rectDoc;
  pView->DocToClientRect(pView->m_rectSelection);
  pView->m_rectPressed = pView->m_rectSelection;
  const CPoint doc = ToDoc(pView, point);
  const bool bShift = (nFlags & MK_SHIFT) != 0;
  CObjPoly* pPath = EditedPath();
  WithNodeDC(pView, nullptr, [&](CDC* dc) {
    HideControlHandles(dc, pView);
    HideSegmentPoint(dc, pView);
    POINT node;
    bool bPicked = false, bHandles = true;
    if (m_pEditObj->SnapToNode(doc, pView, &node)) {
      // The drag is measured from the node, not from the pointer that hit near it, so the node
      // does not jump by that small offset on the first move.
      m_grabPoint = m_pressedDoc = node;
      s_ptPressed = s_ptLast = ToClient(pView, node);
      bPicked = true;
      // Read before the selection changes, because both the clearing and the new state below
      // depend on whether nodes were selected earlier.
      const bool bPresent = HasSelection(pView);
      if (bPresent && IsNodeSelected(node, pView)) {
        // Shift on a selected node takes it out. The marks are XOR-drawn, so the first call erases
        // the old set and the second draws the remaining one. Returning here skips the undo
        // snapshot, as nothing will move.
        if (bShift) {
          DrawSelectedNodeMarks(dc, pView, 2);
          DeselectNode(node, pView);
          DrawSelectedNodeMarks(dc, pView, 2);
          m_state = kNodeRemoved;
          return;
        }
        // Without Shift the whole selection is kept, so pressing one of several selected nodes
        // drags them together.
        m_state = kNodeDrag;
        bHandles = false;  // they stay down while the selection is dragged
      } else {
        DrawSelectedNodeMarks(dc, pView, 2);
        if (!bPresent || !bShift) {
          pView->m_nodeSelection.clear();
          pView->m_textNodeSelection.clear();
        }
        SelectNode(node, pView);
        DrawSelectedNodeMarks(dc, pView, 2);
        // A node added with Shift gets kNodeAdded, which OnMouseMove has no case for, so that
        // press cannot drag.
        m_state = bPresent && bShift ? kNodeAdded : kNodeDrag;
      }
    } else if (pPath) {
      if (PolyNode* pHandle = pPath->HitControlHandle(doc, pView)) {
        m_pGrabbedHandle = pHandle;
        m_grabPoint = CPoint(pHandle->x, pHandle->y);
        s_ptPressed = s_ptLast = ToClient(pView, m_grabPoint);
        m_state = kNodeHandleDrag;
        bPicked = true;
      }
    }
    if (bPicked) {
      if (bHandles) ShowControlHandles(dc, pView);
      // One snapshot serves a whole run of node and handle drags on the same object; the flag is
      // set again when another object is taken up.
      if (m_bSnapshotPending) {
        pView->DoAction(61);  // the object before this run of drags, for undo
        m_bSnapshotPending = FALSE;
      }
      return;
    }
    // The old marks must be XORed away before the lists are emptied, or there would be no nodes
    // left to erase them by.
    if (m_pMarked == m_pEditObj) DrawSelectedNodeMarks(dc, pView, 2);
    pView->m_nodeSelection.clear();
    pView->m_textNodeSelection.clear();
    m_segmentPos = -1;
    if (m_pEditObj->HitTestNode(doc, pView, &pView->m_nodeSelection, 3)) {
      // The position on the segment comes from the view after the hit test. A negative one means
      // no segment can be bent, and the state falls back to idle.
      m_segmentPos = pView->m_lastSegment;
      m_segmentPoint = pView->m_lastSegmentPoint;
      m_state = kNodeSegmentMarking;
      if (m_pMarked == m_pEditObj) DrawSelectedNodeMarks(dc, pView, 2);
      m_bSegmentSnapshot = FALSE;
      m_state = m_segmentPos >= 0 ? kNodeSegmentPicked : kNodeIdle;
    } else {
      m_state = kNodeIdle;
    }
  });
}

void CToolNodeEdit::MoveSelection(CDrawView* pView, CPoint to) {
  // Everything XOR-drawn is removed at the old places before the nodes move and drawn again
  // afterwards. Moving first would leave the old marks on the screen.
  WithNodeDC(pView, nullptr, [&](CDC* dc) {
    pView->HideFeedback(dc);
    HideControlHandles(dc, pView);
    DrawMarksOfSelection(dc, pView);
    if (CObjPoly* pPath = EditedPath())
      pPath->MoveSelectedNodes(m_grabPoint, to, pView);
    else if (CObjText* pText = EditedText())
      pText->MoveSelectedNodes(m_grabPoint, to, pView);
    // Each call moves by the step since the previous one: from 100 to 130 and then to 150, the
    // second step is 20, not 50.
    m_grabPoint = to;
    DrawMarksOfSelection(dc, pView);
    pView->ShowFeedback(dc, [this, pView](CDC* d) { DrawSelectedSegments(d, pView); });
  });
  m_bDragMoved = true;
}

void CToolNodeEdit::OnMouseMove(CDrawView* pView, UINT nFlags, CPoint& point) {
  if (HCURSOR hCursor = LoadCursorResource(IDC_NODE_EDIT)) SetCursor(hCursor);
  if (CWnd::GetCapture() != pView || (nFlags & MK_RBUTTON) || m_pDragView != pView) return;
  Constrain(nFlags, point);
  if (m_state == kNodeIdle) {
    // A move event that stays on the pressed pixel does not start the rubber band, so the press
    // can still end as a click.
    if (point == s_ptPressed || pView->m_selection.empty()) {
      s_ptLast = point;
      return;
    }
    m_state = kNodeRubberBand;
  }
  switch (m_state) {
    case kNodeDrag: {
      if (!(nFlags & MK_LBUTTON) || point == s_ptLast || !m_pEditObj) return;
      CPoint doc = ConstrainedDoc(pView, nFlags, point, m_pressedDoc);
      // Snapping follows the Ctrl constraint, so the snapped point is the one that counts;
      // s_ptLast is then set from it.
      pView->SnapPoint(doc);
      MoveSelection(pView, doc);
      s_ptLast = ToClient(pView, doc);
      break;
    }
    case kNodeSegmentPicked: {
      CObjPoly* pPath = EditedPath();
      std::vector<PolyNode*>& sel = pView->m_nodeSelection;
      // A segment drag needs a start, two control points and an end among the selected nodes.
      if (!(nFlags & MK_LBUTTON) || !pPath || sel.size() < 4) return;
      // The distance is taken from the press: (2, 2) pixels away still counts as a click, while 3
      // in either direction bends the segment.
      if (std::abs(point.x - s_ptPressed.x) < 3 && std::abs(point.y - s_ptPressed.y) < 3) return;
      if (!m_bSegmentSnapshot) {
        pView->DoAction(61);  // every segment drag is an undo step of its own
        m_bSegmentSnapshot = TRUE;
        // The path is fetched again so that the rest works on whatever object the action left as
        // the edited one.
        pPath = EditedPath();
      }
      // With five selected nodes the segment starts at the second entry.
      const size_t first = sel.size() == 5 ? 1 : 0;
      PolyNode* pStart = sel[first];
      const int i = pPath->NodeIndexOf(pStart);
      // The writes below use pStart[1] and pStart[2], so the four nodes must lie in a row inside
      // this path. With 10 nodes, a start at index 6 is accepted (6 + 3 = 9) and one at 7 is
      // refused.
      if (i < 0 || i + 3 >= pPath->NodeCount() || sel[first + 3] != pStart + 3) return;
      WithNodeDC(pView, nullptr, [&](CDC* dc) {
        pView->HideFeedback(dc);
        POINT controls[2];
        // New control points go to a separate array and are copied afterwards; the segment's two
        // ends stay where they are.
        DragCurveSegment(m_segmentPos, pStart, controls, ToDoc(pView, s_ptLast), ToDoc(pView, point));
        pStart[1].x = controls[0].x, pStart[1].y = controls[0].y;
        pStart[2].x = controls[1].x, pStart[2].y = controls[1].y;
        pView->ShowFeedback(dc, [this, pView](CDC* d) { DrawSelectedSegments(d, pView); });
      });
      m_bDragMoved = true;
      s_ptLast = point;
      break;
    }
    case kNodeRubberBand: {
      const CPoint from = s_ptPressed;
      // The corners are captured by value, because the feedback can be drawn again after this call
      // has returned.
      pView->ShowFeedback(nullptr, [from, point](CDC* dc) {
        CRect rc(from, point);
        rc.NormalizeRect();
        dc->DrawFocusRect(&rc);
      });
      s_ptLast = point;
      break;
    }
    case kNodeHandleDrag: {
      if (!m_pGrabbedHandle || !EditedPath()) return;
      CPoint doc = ToDoc(pView, point);
      pView->SnapPoint(doc);
      WithNodeDC(pView, nullptr, [&](CDC* dc) {
        pView->HideFeedback(dc);
        HideControlHandles(dc, pView);
        // The handle is written directly through its pointer; the path's bounds are not updated
        // until EndDrag.
        m_pGrabbedHandle->x = doc.x;
        m_pGrabbedHandle->y = doc.y;
        m_grabPoint = doc;
        ShowControlHandles(dc, pView);
        pView->ShowFeedback(dc, [this, pView](CDC* d) { DrawSelectedSegments(d, pView); });
      });
      m_bDragMoved = true;
      s_ptLast = ToClient(pView, doc);
      break;
    }
    default:
      break;
  }
}

void CToolNodeEdit::OnLButtonUp(CDrawView* pView, UINT nFlags, CPoint& point) {
  // A release without a drag begun in this view, or after a cancel, gets only the base handling.
  if (m_pDragView != pView) {
    CTool::OnLButtonUp(pView, nFlags, point);
    return;
  }
  // Up to 3 pixels each way counts as a click, but m_bDragMoved rules out a real drag that came
  // back to its start.
  const bool bClick = std::abs(point.x - s_ptPressed.x) <= 3 && std::abs(point.y - s_ptPressed.y) <= 3;
  if (bClick && !m_bDragMoved) {
    if (m_state == kNodeIdle) {
      CDrawDoc* pDoc = pView->GetDocument();
      CDrawObj* pObj = pDoc ? pDoc->ObjectAt(ToDoc(pView, point)) : nullptr;
      // A click inside the edited object itself picks nothing new.
      if (pObj && pObj != m_pEditObj &&
          (dynamic_cast<CObjPoly*>(pObj) || pObj->IsKindOf(RUNTIME_CLASS(CObjText)))) {
        // The marks come down while m_pEditObj and the node lists still describe the old object.
        HideNodeMarks(nullptr, pView);
        pView->m_nodeSelection.clear();
        pView->m_textNodeSelection.clear();
        pView->Select(pObj);
        // The object is set before the action, which may put a copy in its place. The lists are
        // cleared again afterwards so that no node pointers chosen before the copy remain.
        m_pEditObj = pObj;
        pView->DoAction(36);  // for a path: the copy is edited from now on
        pView->m_nodeSelection.clear();
        pView->m_textNodeSelection.clear();
        ShowNodeMarks(nullptr, pView);
        m_bSnapshotPending = TRUE;
      }
    } else if (m_state == kNodeSegmentPicked) {
      ShowSegmentPoint(nullptr, pView);
      m_state = kNodeSegmentPoint;
    }
  } else if (m_state == kNodeRubberBand) {
    pView->HideFeedback();
    WithNodeDC(pView, nullptr, [&](CDC* dc) {
      HideControlHandles(dc, pView);
      if (m_pMarked == m_pEditObj) DrawSelectedNodeMarks(dc, pView, 2);
      CRect band(s_ptPressed, s_ptLast);
      band.NormalizeRect();
      SelectNodesInRect(pView, band);
      if (m_pMarked == m_pEditObj) DrawSelectedNodeMarks(dc, pView, 2);
      ShowControlHandles(dc, pView);
    });
  } else if (m_bDragMoved) {
    if (m_state == kNodeDrag) {
      // The release can lie beyond the last move event, so one more step brings the nodes to the
      // final point.
      Constrain(nFlags, point);
      CPoint doc = ConstrainedDoc(pView, nFlags, point, m_pressedDoc);
      pView->SnapPoint(doc);
      if (doc != m_grabPoint) MoveSelection(pView, doc);
    } else if (m_state == kNodeHandleDrag && m_pGrabbedHandle) {
      CPoint doc = ToDoc(pView, point);
      // Only a release point that snaps moves the handle again; otherwise it stays where the last
      // move put it.
      if (pView->SnapPoint(doc) && doc != m_grabPoint) {
        WithNodeDC(pView, nullptr, [&](CDC* dc) {
          HideControlHandles(dc, pView);
          m_pGrabbedHandle->x = doc.x;
          m_pGrabbedHandle->y = doc.y;
          ShowControlHandles(dc, pView);
        });
      }
    }
    EndDrag(pView);
  }
  // The handles of a single selected node are up after every pick and drag.
  ShowControlHandles(nullptr, pView);
  // Cleared before the base call, so a cancel arriving during it finds no drag to end.
  m_pDragView = nullptr;
  CTool::OnLButtonUp(pView, nFlags, point);
}

void CToolNodeEdit::EndDrag(CDrawView* pView) {
  pView->HideFeedback();
  m_bDragMoved = false;
  if (!m_pEditObj) return;
  if (CObjPoly* pPath = EditedPath()) {
    // The drag changed nodes without updating the bounds, and m_position is read below for the
    // selection rectangle.
    pPath->RecalcBounds();
    if (m_state == kNodeSegmentPicked) ClearSelection(pView);
  } else if (CObjText* pText = EditedText()) {
    // The characters take their new places with their glyphs.
    HideNodeMarks(nullptr, pView);
    pText->RegenerateGlyphs(&pView->m_screenMapper);
    ShowNodeMarks(nullptr, pView);
  }
  m_pGrabbedHandle = nullptr;
  pView->m_rectSelection = m_pEditObj->m_position;
  pView->DocToClientRect(pView->m_rectSelection);
  // No case of OnMouseMove handles this state, so further moves change nothing until the next
  // press.
  m_state = kNodeAdded;
  pView->InvalObj(m_pEditObj);
  pView->InvalClientRect(pView->m_rectPressed,
                         std::max<LONG>(50, pView->DocToClientLength(m_pEditObj->m_lineWidth)));
}

void CToolNodeEdit::OnCancel() {
  // The view comes from the drag itself, as a cancel brings none. Nothing is rolled back: a drag
  // that has moved something is finished with the nodes where the last move left them.
  CDrawView* pView = m_pDragView;
  m_pDragView = nullptr;
  if (pView && m_bDragMoved) EndDrag(pView);
}
