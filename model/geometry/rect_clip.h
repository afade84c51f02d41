// Clipping outlines to an axis-parallel rectangle with the boolean engine.
#pragma once

#include "model/geometry/node_path.h"
#include "model/geometry/poly_node.h"
#include "platform/base/types.h"

// Clips the closed polygon in[0..n-1] (closing back to in[0] implicitly) to the rectangle and
// writes the result polygons, each with its closing point, one after another into out, as many
// whole polygons as fit in outCapacity points. Returns the point count of the first polygon; 0
// when nothing is left, when the first polygon does not fit, or when a coordinate is too large
// for boolean space.
int ClipPolylineToRect(const POINT* in, int n, POINT* out, int outCapacity, int left, int top, int right,
                       int bottom);

// The node-array core of clipping a path to a rectangle. A path lying wholly inside the rectangle
// comes back unchanged. Otherwise its closed subpaths are flattened and intersected with the
// rectangle (the result has straight segments only; when it has more than one subpath, open
// leftovers of the intersection are dropped), and its open subpaths keep the pieces of their
// flattened lines that lie inside the rectangle. Returns false, with out empty, when the counts
// do not describe the nodes or a coordinate is too large for boolean space.
bool ClipPathToRect(const PolyNode* nodes, const int* nodeCounts, int subpathCount, int totalNodes,
                    const RECT& rect, NodePath& out);
