// Flattening of cubic segments into points, by fixed point counts ("levels"), by tolerance and
// by length, and of whole node arrays.
//
// Levels and points per cubic: 1: 8, 2 (and every value not listed): 12, 3: 22, 4: 33, 5: 48,
// 6: 72, 7: 108; level 0 gives 5 points in FlattenBezierTol and 12 elsewhere. A cubic is passed
// as four consecutive nodes (on-curve start, types 2, 3, 4); only their x and y are read.
// Output arrays are the caller's, with room for the chosen level's point count.
#pragma once

#include "model/geometry/poly_node.h"
#include "platform/base/types.h"

// Set while the view prints: automatic flattening then takes 33 points per cubic instead of 12.
extern BOOL g_bPrinting;

// Points per cubic of a level in FlattenBezier (level 0 is not special there).
int FlattenPointCount(int level);

// The points of the cubic at evenly spaced parameters; the first is P0, the last P3 exactly.
// Returns the level's point count.
int FlattenBezier(POINT* out, const PolyNode* nodes, int level);

// As FlattenBezier, but an interior point is kept only when it lies outside the open box of
// half-size (tx, ty) around the last kept point; P3 is always kept. Returns the points kept.
int FlattenBezierTol(POINT* out, const PolyNode* nodes, int level, int tx, int ty);

// Level 4 while printing, else level 2.
int FlattenBezierAuto(POINT* out, const PolyNode* nodes);

// As FlattenBezier / FlattenBezierAuto, growing bounds (when given) by the points; reset first
// sets bounds to the empty start values.
int FlattenBezierBounds(RECT* bounds, POINT* out, const PolyNode* nodes, BOOL reset, int level);
int FlattenBezierAutoBounds(RECT* bounds, POINT* out, const PolyNode* nodes, BOOL reset);

// Points of a level chosen from BezierLength: two points below 500 units, then by tolerance at
// levels 1 and 2, then levels 3 to 7 as the segment grows. Needs room for 108 points.
int FlattenBezierAdaptive(RECT* bounds, POINT* out, const PolyNode* nodes, BOOL reset);

// ((x1 + x2) / 2, (y1 + y2) / 2), divided as integers truncated toward zero.
void MidPoint(POINT* out, int x1, int y1, int x2, int y2);

// Length estimate that only chooses flattening levels: with M the point at t = 1/2 by halving,
// trunc(|M - P0| + |M - P1|), the differences scaled per axis.
int BezierLength(const PolyNode* nodes, double sx, double sy);

// One subpath: type-1 nodes become points, cubics are flattened (level 0: automatic), other
// types are skipped. When index is given, index[i] receives the point position of node i (for a
// cubic: its first interior point, the second-to-last and the last point). Returns the point
// count. Room: 11 points per node up to level 4, 36 per node at level 7.
int FlattenPath(POINT* out, int* index, const PolyNode* nodes, int n, int level);

// As FlattenPath, but cubics always at the given level (0 gives 12 points) and every node that
// does not start a cubic becomes a point.
int FlattenPathIndexed(POINT* out, int* index, const PolyNode* nodes, int n, int level);
int FlattenPathLevel4(POINT* out, int* index, const PolyNode* nodes, int n);

// Every subpath with FlattenPath at the automatic level, appended one after another, its point
// count stored in pointCounts; bounds (when given) grow by all points and are not reset.
// Returns the total point count. Room: 11 points per node.
int FlattenSubpaths(POINT* out, int* pointCounts, const PolyNode* nodes, int subpathCount,
                    const int* nodeCounts, RECT* bounds);

// As FlattenSubpaths with every cubic through FlattenBezierAdaptive. Room: 36 points per node.
int FlattenSubpathsAdaptive(POINT* out, int* pointCounts, const PolyNode* nodes, int subpathCount,
                            const int* nodeCounts, RECT* bounds);
