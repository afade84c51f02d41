// The integer-geometry routines that every path operation shares: hit tests, orientation and
// angles, segment intersection, distances, rotation, bounds and the mapping of points between
// rectangles. Coordinates are 32-bit; intermediate products are taken in double precision (or
// exact 64/128-bit integers where a test must be exact), and results are truncated toward zero
// unless stated.
#pragma once

#include "model/geometry/poly_node.h"
#include "platform/base/types.h"

// ---- Hit tests ----------------------------------------------------------------------------

// Index of the first segment of the polyline that the point (x, y) lies within tolerance t of,
// or -1; the foot of the perpendicular is written to foot when given. A zero-length segment is
// never hit.
int HitTestPolyline(int n, const POINT* points, int x, int y, int t, POINT* foot);

// Crossing test of an explicitly closed polygon (the first point listed again at the end). With
// a bounds rectangle that is not all zero the point must lie in it (right and bottom edges
// excluded); an all-zero rectangle receives the bounds of the points first.
BOOL PtInPolygon(const POINT* points, WORD count, int x, int y, RECT* bounds);
BOOL IsPointInPolygon(const POINT* points, WORD count, int x, int y, RECT* bounds);

// 1 when every point of b lies inside polygon a (also when b is empty).
BOOL PolygonInPolygon(const POINT* a, int countA, const POINT* b, int countB);

// Even-odd test over all subpaths, flattened automatically. Every subpath is tested within the
// same bounds rectangle as PtInPolygon tests it: an all-zero rectangle receives the bounds of the
// first subpath, which then bound the others too, so a path of pieces apart from each other is
// tested within its position rectangle.
BOOL PtInPath(const PolyNode* nodes, int totalNodes, int subpathCount, const int* nodeCounts, int x, int y,
              RECT* bounds);

// ---- Orientation and angles ---------------------------------------------------------------

// 1 when (y1 - y0)(x2 - x0) < (y2 - y0)(x1 - x0), else -1 (collinear gives -1).
int Orientation(POINT p0, POINT p1, POINT p2);
// 1 or -1 by side; for collinear points 3 when p0 lies between p1 and p2 or p2 is nearer to p0
// than p1 is, else 2.
int ClassifyPoint(POINT p0, POINT p1, POINT p2);
BOOL AreCollinear(POINT p0, POINT p1, POINT p2);
// 1 when both control points lie exactly on the line through p0 and p3.
BOOL IsBezierFlat(POINT p0, POINT p1, POINT p2, POINT p3);
// 1 when direction p2 -> p3 points against direction p0 -> p1 (components below 5 count as 0).
BOOL TurnDirection(POINT p0, POINT p1, POINT p2, POINT p3);
// The angle at p1 by the cosine rule, combined with the sign s: -angle for s = 1, angle - 2 pi
// for s = -1; -pi when the angle is below 0.05 radians.
double VertexAngle(POINT p0, POINT p1, POINT p2, int s);
// The same with s from ClassifyPoint(p0, p1, p2) and no small-angle rule.
double SignedVertexAngle(POINT p0, POINT p1, POINT p2);

// ---- Segments and distances ---------------------------------------------------------------

// 0 no common point, 1 crossing or touching point, 2 collinear overlap; the point is written for
// 1 and 2. The result does not depend on the order of the segments or of their ends.
int SegmentIntersect(POINT a0, POINT a1, POINT b0, POINT b1, POINT* out);
double SegmentLength(POINT p0, POINT p1);
// The point at distance |d| from p0 toward p1; p0 for d = 0 or p0 = p1.
void PointAlongSegment(POINT p0, POINT p1, double d, POINT* out);
// 1 when |dx| + |dy| < size / 100.
BOOL IsNearPercent(POINT p0, POINT p1, int size);
// Turns (x, y) about (cx, cy) by angle radians, rounding by +0.5 and truncation.
void RotatePoint(int x, int y, int cx, int cy, double angle, POINT* out);
// 1 when every inner point lies within tolerance of the chord from the first to the last point;
// 0 when one lies farther or the chord has no length.
BOOL ChordDeviation(const POINT* points, int n, double tolerance);

// ---- Rectangles and bounds ----------------------------------------------------------------

// The empty start values of bounds that are grown by points.
constexpr LONG kBoundsEmptyLow = 0x7FFFFFFF;
constexpr LONG kBoundsEmptyHigh = -2147483647;
void ResetBounds(RECT* rc);

RECT* GrowBounds(int x, int y, RECT* rc);
void RectFromPoints(int x1, int y1, int x2, int y2, RECT* out);
void PointsBounds(const POINT* points, int count, RECT* rc);
void NodesBounds(const PolyNode* nodes, int count, RECT* rc);
// 1 when the rectangles do not meet; touching edges count as meeting.
BOOL RectsDisjoint(int l1, int t1, int r1, int b1, int l2, int t2, int r2, int b2);
BOOL RectsDisjoint(const RECT& a, const RECT& b);
// Index of the node with the smallest y (then smallest x, first such); -1 for no nodes.
int LowestNodeIndex(const PolyNode* nodes, int count);
// Maps the nodes from rectangle s onto rectangle d in place; a target on the far side of the
// source's opposite edge mirrors the points.
void MapPointsRect(const RECT& s, const RECT& d, PolyNode* nodes, int count);
void MapRectRect(const RECT& s, const RECT& d, RECT* rc);
