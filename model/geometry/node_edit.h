// Node editing: the node tool's commands on a path's node array and its node selection.
//
// The selection holds node indexes into the path's node array in node order (not addresses, so
// that a stale selection can never reach outside the array: indexes outside it are ignored).
// Two consecutive entries that name adjacent nodes select the segment between them: a line
// when the second is a line node, the cubic that the second starts when it is a first control
// point. Every operation returns a new path; the caller rebuilds its selection afterwards.
#pragma once

#include <vector>

#include "model/geometry/node_path.h"
#include "model/geometry/poly_node.h"
#include "platform/base/types.h"

using NodeSelection = std::vector<int>;

// Hit test of the segments of nodes[0..count-1] at (x, y) within tolerance. On a line hit the
// segment's two nodes are appended to the selection and 0 returned; on a cubic hit its four
// nodes, and the index of the piece of the flattened cubic that was hit. A closed subpath's
// last node in the selection brings its first node to the front of the selection. Returns -1 on
// a miss. The foot of the hit is written to foot.
int SelectSegmentAt(int count, const PolyNode* nodes, int x, int y, int tolerance, NodeSelection& selection,
                    POINT* foot);

// Removes the selected on-curve nodes; the kept neighbours of a removed run are joined by a line,
// or by one fitted cubic when the segment into the next kept node is a cubic. Returns false
// (out empty) when no subpath is left.
bool DeleteSelectedNodes(const NodePath& path, const NodeSelection& selection, NodePath& out);

// Cuts the subpaths open at the selected nodes; the two new ends lie 1000 units apart.
NodePath SplitNodes(const NodePath& path, const NodeSelection& selection);

// With exactly two selected end nodes of open subpaths: closes the subpath when both are its
// own, else merges the two subpaths at those ends (the merged one comes first). A copy else.
NodePath JoinNodes(const NodePath& path, const NodeSelection& selection);

// Replaces the stretch between selected nodes of one subpath: mode 1 by a line, 2 by a fitted
// cubic, 3 by a vertical then horizontal corner, 4 by a horizontal then vertical corner.
NodePath ConnectEndNodes(const NodePath& path, const NodeSelection& selection, int mode);

// Moves the selected nodes onto the middle of their bounds: same x (flag 1) or same y (flag 0).
NodePath AlignNodes(const NodePath& path, const NodeSelection& selection, int flag);

// Turns the selected line segments into cubics (toCurves) or the selected cubics into lines.
// Returns false (out empty) when no selected segment fits.
bool ConvertSelectedSegments(const NodePath& path, const NodeSelection& selection, bool toCurves,
                             NodePath& out);

// Adds a node in the middle of every selected segment.
NodePath InsertMidNodes(const NodePath& path, const NodeSelection& selection);

// Adds a node at the point on every selected segment.
NodePath InsertNodeOnCurve(const NodePath& path, const NodeSelection& selection, POINT point);

// Rounds the selected corners between two straight segments; ratio 0 .. 0.5 of the shorter side.
NodePath RoundCorners(const NodePath& path, const NodeSelection& selection, double ratio);

// The new control points of the cubic cubic[0..3] dragged from start to end at flattened piece
// grab: the near third moves P1, the middle both, the far third P2.
void DragCurveSegment(int grab, const PolyNode* cubic, POINT* controls, POINT start, POINT end);

// The cubic as two cubics: out[0..2] and out[3..5] are the nodes after its start.
void SplitBezierAtMiddle(const PolyNode* cubic, PolyNode* out);
void SplitBezierAtPoint(const PolyNode* cubic, PolyNode* out, int x, int y);
