// The offset geometry of the contour's vector method: a subpath's flattened points as a tagged
// ring, its offset at a distance with mitred corners and marked folds, and the refit of the offset
// ring into lines and cubics.
//
// A tagged ring is an array in the node layout whose flags word is a tag: kTagLine for a point that
// stands for a line node, kTagCubic + k for the points of the subpath's k-th cubic, and
// kFoldMarker for a point inserted where the offset folds back. Its last entry repeats its first
// point, so index 0 stands for index n - 1 too.
#pragma once

#include <vector>

#include "model/geometry/contour_loops.h"
#include "model/geometry/poly_node.h"
#include "platform/base/types.h"

constexpr DWORD kTagLine = 1;
constexpr DWORD kTagCubic = 10;

// One entry per flattened point of a closed subpath of n nodes (index and points as
// FlattenPathLevel4 gives them), rotated to start at its top-most point (smallest y, then x).
// A rotated ring keeps its distinct points in order and repeats the new first point at the end.
// Returns the entry count.
int RebuildContourNodes(std::vector<PolyNode>& ring, const PolyNode* nodes, int n, const int* index,
                        const POINT* points, int pointCount);

// The point at distance d from p1 toward p0, turned about p1 by a / 2 (radians), and reflected
// through p1 when side < 0; p0 itself when p0 = p1.
POINT OffsetPoint(POINT p0, POINT p1, double d, double a, int side);

// The mitre point of the corner p0, p1, p2 at distance D from both edges on the side; the vertex
// angle used is returned. Corners sharper than 0.6 radians whose edges average less than the
// distance are mitred as if they were 0.6.
double OffsetCorner(POINT p0, POINT p1, POINT p2, double D, int side, POINT* out);

// The corner at i + 1 of the ring of n entries: previous, current and next index, skipping
// repeated points.
void FindNeighbours(const PolyNode* ring, int n, int i, int* previous, int* current, int* next);

// True when b runs against a in x or in y.
BOOL SegmentsReversed(POINT a0, POINT a1, POINT b0, POINT b1);

// The offset ring of the tagged ring at distance D on the side (+1 or -1): one entry per corner,
// fold markers where the offset runs against its source, closed by repeating its last point in
// slot 0. Returns the entry count (0 for rings of fewer than 3 entries).
int OffsetPolyline(std::vector<PolyNode>& out, const std::vector<PolyNode>& ring, int side, double D);

// Appends the nodes of the ring to out: line tags as line nodes, runs of one cubic tag fitted with
// cubics in units of divisor (tolerance 1), fold markers as line nodes; the first node gets
// NODE_FIRST, the last NODE_LAST | NODE_CLOSED. Returns the number of nodes appended.
int RefitBeziers(std::vector<PolyNode>& out, const PolyNode* ring, int n, int divisor);
