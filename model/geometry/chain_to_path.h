// Turning one chain of traced pixel points into the nodes of one closed subpath: the chain is
// thinned to every k-th point, its straight runs become lines, its curved stretches fitted cubics
// (curve_fit.h); short kinks are smoothed away, nearly collinear lines merged, nearly horizontal
// and vertical lines snapped to the axes and, when asked, every line turned into a straight cubic.
//
// The constants come from one process-wide tracing quality that stays set after a call.
#pragma once

#include <vector>

#include "model/geometry/poly_node.h"
#include "platform/base/types.h"

struct TraceParams {
  int step;             // every step-th chain point is sampled
  double straightness;  // pixels a straight run may deviate from its chord
  double fitTolerance;  // squared pixels for the curve fit
};

// Qualities 0 to 3 set the parameters; any other value leaves them as they are.
void SetTraceQuality(int quality);
const TraceParams& GetTraceParams();

// One run of samples: kind 1 a straight run (a line), 2 a curved run (to be fitted), ending at a
// sample index. Entry 0 of a run list holds only the start index 0.
struct TraceRun {
  int kind;
  int end;
};

// Appends the nodes of one closed subpath for the chain's n points to out (replacing its
// contents) and returns their count; fewer than two points give none. The subpath starts with
// NODE_FIRST | NODE_LINE and ends on its first point with NODE_LAST | NODE_CLOSED.
int ContourToPath(std::vector<PolyNode>& out, const POINT* chain, int n, BOOL smooth);

// Merges neighbouring lines that meet nearly straight (turn angle within 0.1 of pi), in place;
// returns the new entry count. A list of fewer than 3 entries stays as it is.
int MergeStraightRuns(std::vector<TraceRun>& runs, const std::vector<POINT>& samples);

// Moves the ends of nearly horizontal lines onto one y, of nearly vertical lines onto one x,
// keeping the closing node on the first.
void SnapNearAxisLines(PolyNode* nodes, int n);

// Replaces every line after node 0 by a straight cubic with its control points at one and two
// thirds; returns the new count.
int LinesToBeziers(std::vector<PolyNode>& nodes);

BOOL IsNearlyVertical(int x0, int y0, int x1, int y1);
BOOL IsNearlyHorizontal(int x0, int y0, int x1, int y1);

// The turn angle at v between a (the later point along the contour) and b (the earlier one), in
// 0 .. 2 pi; a straight continuation gives pi.
double TraceTurnAngle(POINT a, POINT v, POINT b);
