// The node edit tool (tool mode 1): edits the shape of the one selected path or text in place.
// On a path it picks nodes (alone, with Shift, or by a rubber band), drags them, drags the control
// handles of a single selected node, bends a curve segment by a point on it and marks a point on
// a segment for the add and split commands; on a text it picks and drags the characters by their
// node points (the last corner of each character's cell). A click where nothing of the edited
// object lies picks the path or text under the point instead; the right button opens the node
// menu. The node commands of the view (draw_view_node_commands.cpp) work on what it keeps.
//
// Its two lists live in the view, where the objects' node operations read them: the selected node
// pointers (m_nodeSelection, into the edited path's node array, in node order; when both ends of
// a curve segment are selected its two control points stand between them) and the selected
// character indices (m_textNodeSelection; for a path only scratch while the edited object is replaced
// by its copy).
//
// What it shows is drawn by XOR straight onto the view's client DC and taken away by drawing it
// once more: the node marks (a hollow square at every node or character point, a filled one at
// every selected one), the control handles of a single selected node, the diamond at a marked
// segment point, and while a drag runs the segments around the moving nodes (as the view's drag
// feedback) or the rubber band. The tool remembers which of them are on the screen, the view's
// paint draws exactly those again into every area it repaints, and each change of nodes or of the
// selection takes the affected marks down before and puts them up after, so nothing stays behind.
#pragma once

#include <vector>

#include "model/geometry/poly_node.h"
#include "view/tool.h"

class CDC;
class CDrawObj;
class CObjPoly;
class CObjText;

// The drag states (the node commands read them).
enum NodeToolState : int {
  kNodeAdded = 0,           // a node was added to the selection with Shift; nothing is dragged
  kNodeRemoved = 1,         // a node was removed from the selection with Shift
  kNodeDrag = 2,            // the selected nodes are being dragged
  kNodeSegmentMarking = 3,  // while a hit segment is being marked
  kNodeSegmentPicked = 4,   // a curve segment was picked and may be dragged
  kNodeRubberBand = 5,
  kNodeSegmentPoint = 6,  // a point on a segment is marked: add and split insert a node there
  kNodeHandleDrag = 9,
  kNodeIdle = 10,  // nothing picked; a click picks another object
};

class CToolNodeEdit : public CTool {
 public:
  CToolNodeEdit() = default;

  // ---- the mouse (tool_node_edit.cpp)
  // The node menu (334) at the point; nothing is hit or selected.
  void OnRButtonDown(CDrawView* pView, UINT nFlags, CPoint& point) override;
  void OnLButtonDown(CDrawView* pView, UINT nFlags, CPoint& point) override;
  void OnLButtonUp(CDrawView* pView, UINT nFlags, CPoint& point) override;
  void OnMouseMove(CDrawView* pView, UINT nFlags, CPoint& point) override;
  // A drag that ends without its button-up (Escape, a lost capture): the nodes stay where the
  // drag left them (the snapshot taken at its start undoes it) and the object is repainted.
  void OnCancel() override;

  // ---- the view's side (tool_node_edit.cpp)
  // The tool is chosen: the single selected object becomes the edited object (none with another
  // selection), both lists are emptied, the next pick takes a snapshot, the marks go up.
  void Begin(CDrawView* pView);
  // Another tool is chosen: every mark of the tool is taken down.
  void End(CDrawView* pView);
  // The edited object and the view's selection agree again after something else changed the
  // selection: marks of an object no longer edited go down, and the single selected path or
  // text, if any, becomes the edited object with nothing selected (its marks up).
  void Resync(CDrawView* pView);
  // The view's paint: what the tool has on the screen, drawn again into the repainted area.
  void PaintMarks(CDC* pDC, CDrawView* pView);
  // The object whose marks are on the screen, or none.
  CDrawObj* MarkedObject() const { return m_pMarked; }
  // A copy with the same nodes takes the edited object's place (a snapshot): the selection and
  // the marks carry over; the caller moves the node pointers to the copy.
  void TakeOver(CDrawObj* pCopy);
  // Another version of the edited object takes its place (the undo or redo of a snapshot): the
  // selection is emptied, the marks that do not lie in the objects' areas (the handles, the
  // segment point) go down, and the node marks pass to the new version, whose area and the
  // replaced one's the caller repaints.
  void Rebind(CDrawView* pView, CDrawObj* pObj, CDrawObj* pReplaced);
  // For a path being edited: the index list becomes the node index of every selected node
  // pointer, and the other way round. Nothing for a text.
  void SelectionToIndices(CDrawView* pView);
  void SelectionToPointers(CDrawView* pView);

  // ---- selection (tool_node_select.cpp); points in document units, compared exactly
  // Adds the node (or character) at the point: for a path the first node there, with the control
  // points of a curve segment whose other end is selected, and with the closing node of a closed
  // subpath whose first node it is. 1 when found (always for a text).
  int SelectNode(POINT point, CDrawView* pView);
  // Removes every selected node or character at the point.
  void DeselectNode(POINT point, CDrawView* pView);
  BOOL IsNodeSelected(POINT point, CDrawView* pView) const;
  // Replaces the selection by the nodes inside the client rectangle (its right and bottom edges
  // left out); only with a selected object.
  void SelectNodesInRect(CDrawView* pView, const RECT& clientRect);
  // Turns the segments at the selected nodes into curves or lines; the selection is emptied. The
  // path's bounds are the caller's to recompute. FALSE when no selected segment could change.
  BOOL ConvertSegments(CObjPoly* pPath, CDrawView* pView, BOOL bToCurves);
  BOOL SegmentsToLines(CObjPoly* pPath, CDrawView* pView) { return ConvertSegments(pPath, pView, FALSE); }
  BOOL SegmentsToCurves(CObjPoly* pPath, CDrawView* pView) { return ConvertSegments(pPath, pView, TRUE); }
  // Whether anything is selected: node pointers of a path, character indices of a text.
  bool HasSelection(const CDrawView* pView) const;
  // Empties both lists; the selected marks and the handles go down first.
  void ClearSelection(CDrawView* pView);
  // The filled marks of the selection drawn by XOR, while the node marks are up: around a change
  // of the lists that the tool did not make itself.
  void ToggleSelectedMarks(CDrawView* pView);

  // ---- marks (tool_node_marks.cpp), on a client DC the view prepared
  // Puts the node marks of the edited object up (with its selection and the handles of a single
  // selected node) when they are down, or takes everything down when they are up.
  void DrawNodeMarks(CDC* pDC, CDrawView* pView);
  void ShowNodeMarks(CDC* pDC, CDrawView* pView);
  void HideNodeMarks(CDC* pDC, CDrawView* pView);
  // The filled marks of the selected nodes or characters, half-size 2 (a subpath's last node one
  // pixel larger each way); a closing node at its first node's point is marked once.
  void DrawSelectedNodeMarks(CDC* pDC, CDrawView* pView, int halfSize);
  // The red diamond at a marked point on a segment.
  void DrawSegmentPointMark(CDC* pDC, POINT point, CDrawView* pView);
  // One red hollow 5 x 5 handle square at the client point.
  static void DrawHandleMark(CDC* pDC, POINT clientPoint);
  // The dotted blue handle lines and the handle marks of a single selected node (or of a closed
  // subpath's first and closing node selected together).
  void DrawControlHandles(CDC* pDC, CDrawView* pView);
  // Toggling what DrawControlHandles draws and the segment point mark, keeping count of them.
  void ShowControlHandles(CDC* pDC, CDrawView* pView);
  void HideControlHandles(CDC* pDC, CDrawView* pView);
  void ShowSegmentPoint(CDC* pDC, CDrawView* pView);
  void HideSegmentPoint(CDC* pDC, CDrawView* pView);
  // Everything of the selected nodes that moves with them: their hollow and filled marks.
  void DrawMarksOfSelection(CDC* pDC, CDrawView* pView);
  // The segments around the selected nodes (a text: the cells of its selected characters) in NOT
  // mode, as a drag's feedback.
  void DrawSelectedSegments(CDC* pDC, CDrawView* pView);

  CObjPoly* EditedPath() const;
  CObjText* EditedText() const;
  // The end of a drag, or of an arrow-key move, that moved something: bounds, glyphs of a text,
  // the repaint of the object and of where it was (the view's unmoved client rectangle).
  void EndDrag(CDrawView* pView);

  // ---- state, in the order of the tool's definition
  int m_state = kNodeIdle;
  int m_segmentPos = -1;                 // index of the picked point in the picked segment's flattened points
  CDrawObj* m_pEditObj = nullptr;        // the path or text being edited; not owned
  CPoint m_segmentPoint;                 // the picked point on a segment, document units
  BOOL m_bSegmentSnapshot = FALSE;       // the running segment drag recorded its snapshot
  CPoint m_grabPoint;                    // the grabbed node's position during a drag, document units
  PolyNode* m_pGrabbedHandle = nullptr;  // the control point being dragged; null when none
  BOOL m_bSnapshotPending = TRUE;        // the next pick records a snapshot first

 private:
  // Whether the drag has moved anything since its button-down.
  bool m_bDragMoved = false;
  CDrawView* m_pDragView = nullptr;  // the view of the drag in progress
  CPoint m_pressedDoc;               // where the grabbed node was at the button-down
  // What is on the screen: the node marks of this object (with its selected marks), the handles
  // (and of which node list they were drawn), the segment point mark.
  CDrawObj* m_pMarked = nullptr;
  bool m_bHandlesShown = false;
  bool m_bSegmentPointShown = false;
  CPoint m_shownSegmentPoint;

  // The object edited from now on, with nothing selected or picked.
  void StartWith(CDrawView* pView, CDrawObj* pObj);
  void DrawAllNodeMarks(CDC* pDC, CDrawView* pView, const RECT* pClip);
  void MoveSelection(CDrawView* pView, CPoint to);
};
