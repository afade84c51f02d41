// Laying things along the outline of a path object: the characters of a text one by one, or copies
// of an object. Both prepare the path the same way (the start node of a closed path, the reversal,
// the flattening into one polyline with its length) and walk the polyline once, turning every
// piece to the direction of the path where its centre sits and putting it above, on or below the
// line. The path itself is never changed.
#pragma once

#include <vector>

#include "model/draw_obj.h"
#include "platform/base/types.h"

class CObjPoly;
class CObjText;

// Where a piece lies against the line, looking along the walk: on the negative-y side (above a
// line drawn left to right), centred on it, or on the positive-y side.
enum PathPosition : int { kPathAbove = 0, kPathOnLine = 1, kPathBelow = 2 };

// The outline of a path as the walk sees it.
struct PathPolyline {
  std::vector<POINT> points;
  double length = 0.0;
  bool closed = false;  // the path's last node closes it
};

// The outline prepared for a walk. A closed path starts at the on-curve node the start side
// chooses (1 the lowest, 2 the rightmost, 4 the topmost, any other value the leftmost), a closed
// quadrilateral of straight sides in the middle of its closing side; reverse walks against the
// node order. Cubics are flattened at the finest level (108 points).
void PreparePathPolyline(const CObjPoly& path, int startSide, BOOL reverse, PathPolyline* pOut);

// Lays the characters of the text along the path with the text's line layout: their centres
// spread over the whole path (fitLength) or one after another with their gaps, a closed path
// centring a text shorter than itself. Characters the walk does not reach keep their line-layout
// positions. Moves the text (not the path it follows) to the path's bounds grown by the first
// character's size and the gap. Always 1.
int FitTextToPath(CObjText* pText, CObjPoly* pPath, int startSide, BOOL fitLength, BOOL reverse, int position,
                  double gap);

// Places the objects of the list along the path as boxes of the first object's size, spacing
// apart (a negative spacing spreads them over the path), each turned to the path when rotate is
// set. Objects the walk does not reach keep their rectangles. 0 when the list holds exactly one
// object and it is a text (nothing done); otherwise 1.
int FitObjectsToPath(const CDrawObjList& objects, CObjPoly* pPath, int startSide, BOOL reverse, int position,
                     double gap, BOOL rotate, double spacing);

// The length of the outline of a path of one subpath; 0.0 for a path of several.
double GetPathLength(const CObjPoly* pPath);

// The copies of an object of the given width that fit along a path of that length an interval
// apart: trunc((length + interval) / (width + interval)); 0 when width + interval is not positive.
int CountCopiesAlongPath(double length, LONG width, double interval);

// The direction from (x0, y0) to (x1, y1) in whole degrees, truncated toward zero; with y growing
// downward a positive angle turns clockwise on the screen. Two equal points give 0.
int VectorAngleDeg(int x0, int y0, int x1, int y1);
