// Loop removal for the contour's offset outlines: cutting away the loops that the offsetting
// marked, dropping repeated points, and splitting an outline at its self-crossings so that only
// its outer parts are kept.
#pragma once

#include <vector>

#include "model/geometry/path_boolean.h"
#include "model/geometry/poly_node.h"

// Flags word of a node that marks a point where the offset outline folds back; never a node type.
constexpr DWORD kFoldMarker = 0xFFFFFFFF;

// Cuts the marked loops out of one closed polyline. The outline may grow (a cut adds its crossing
// point, as a line node), so it is rewritten in its vector; the points kept keep their flags, which
// for the contour's offset outlines are tags, and no marker remains. Returns the new node count. An
// outline that does not end on its first point is left as it is.
int ResolveSelfIntersections(std::vector<PolyNode>& nodes);

// Drops line nodes that repeat their predecessor and cubics that end where they start, in
// place; returns the new node count.
int RemoveDuplicateNodes(PolyNode* nodes, int n);

// Splits the subpath at its self-crossings and keeps, from its first node on, every other
// stretch; the kept stretches are joined into results (replacing its contents). An open subpath
// comes back as the only piece, unchanged. Returns the piece count, or -1 when the subpath crosses
// itself too often to be held.
int ContourSubpath(NodePieces& results, const PolyNode* nodes, int n);
