// The envelope warp: node arrays mapped from a reference rectangle into a frame of four edges. A
// point's horizontal offset in the rectangle picks points along the top and bottom edges by arc
// length, its vertical offset points along the left and right edges, and the pairs are blended.
#pragma once

#include <vector>

#include "model/geometry/poly_node.h"
#include "platform/base/types.h"

// Points sampled on every frame edge.
constexpr int kFrameEdgePoints = 12;

enum FrameEdge : int { kEdgeTop = 0, kEdgeRight = 1, kEdgeBottom = 2, kEdgeLeft = 3 };

// The working tables of one fit: each edge as 12 points oriented left to right (top, bottom) or
// top to bottom (right, left), and its length over the reference width or height.
struct FrameEdges {
  POINT points[4][kFrameEdgePoints];
  double ratio[4];
  bool curved = false;  // some edge is a cubic: straight segments of warped paths become cubics
};

// The sum of the segment lengths; 0.0 for fewer than two points.
double PolylineLength(const POINT* points, int count);
// The point at the distance along the polyline (its absolute value for a negative one): the first
// point for 0, the last beyond the end.
void PointAtLength(const POINT* points, int count, double distance, POINT* out);
// The straight segment as a cubic with its control points at the thirds, each difference divided
// as an integer truncated toward zero.
void LineToBezierThirds(int x0, int y0, int x1, int y1, POINT* out);

// Builds the edge tables from a frame's nodes, one edge per segment from node 1 on; the points of
// cubic edges grow the reference rectangle. False, with the rectangle untouched, unless the frame
// has exactly four well-formed segments.
bool BuildFrameEdges(const PolyNode* nodes, int count, RECT* reference, FrameEdges* edges);

// Maps (x, y) from the rectangle whose corners are (L, T), (R, T), (R, B), (L, B) into the frame
// given by the four ratios and edge arrays (top, right, bottom, left) of perEdge points each.
void MapPointToFrame(const POINT* corners, int x, int y, const double* ratios, const POINT* const* edges,
                     int perEdge, POINT* out);

// Warps every subpath of a node array from the reference rectangle into the frame. Counts that
// do not describe the nodes are trimmed to what the nodes hold. With a curved frame every straight
// segment becomes one cubic fitted through its mapped thirds, so the result may hold three nodes
// for each one given.
void WarpNodesToFrame(const PolyNode* nodes, int totalNodes, const int* counts, int subpathCount,
                      const RECT& reference, const FrameEdges& edges, std::vector<PolyNode>* outNodes,
                      std::vector<int>* outCounts);
