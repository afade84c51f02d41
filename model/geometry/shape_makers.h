// The standard shapes as nodes or points: rectangle, ellipse, regular polygon and star, and a
// straight line as a cubic segment. Output arrays are the caller's, with the room each maker
// states.
#pragma once

#include "model/geometry/poly_node.h"
#include "platform/base/types.h"

// Five nodes: the closed rectangle from its top-left corner, clockwise.
void MakeRectPath(PolyNode* nodes, int left, int top, int right, int bottom);

// The four corners in the order of MakeRectPath.
void RectToPolygon(POINT* points, const RECT& rc);

// Thirteen nodes of four cubic arcs starting at the middle of the left edge; returns 13, or 0
// for a rectangle without width or height (then only the flags are written).
int MakeEllipsePath(PolyNode* nodes, int left, int top, int right, int bottom);

// The ellipse traced by incremental rotation into room for 129 points; returns 129, or 0 for a
// rectangle without width or height.
constexpr int kEllipsePolygonPoints = 129;
int MakeEllipsePolygon(int left, int top, int right, int bottom, POINT* points);

// The point of the inscribed ellipse at an angle in radians; the centre for an empty rectangle.
void EllipsePoint(int left, int top, int right, int bottom, double angle, POINT* pt);

// As EllipsePoint, with both half axes reduced by reduction percent when inner is set.
void StarPoint(int left, int top, int right, int bottom, double angle, POINT* pt, BOOL inner, int reduction);

// A regular polygon of corners corners (a star of twice as many points when star is set),
// first point repeated at the end, into room for 2 x corners + 1 points. Returns the point
// count; 1 with nothing written for fewer than 3 or more than 36 corners.
int MakeStarPolygon(POINT* points, int left, int top, int right, int bottom, int corners, int star,
                    int reduction);

// The four points of a straight cubic from (x0, y0) to (x1, y1), control points at the thirds.
void LineToBezier(POINT* points, int x0, int y0, int x1, int y1);
