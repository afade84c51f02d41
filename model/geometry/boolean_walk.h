// The crossing walk that the boolean engine and the contour's loop removal share: a subpath is
// flattened, its crossings with other outlines are listed per node segment in order along it,
// and the walk toggles between keeping and dropping at every crossing, handing the kept pieces
// to a FragmentJoiner.
#pragma once

#include <span>
#include <vector>

#include "model/geometry/fragment_joiner.h"
#include "model/geometry/poly_node.h"
#include "platform/base/types.h"

// One node segment of a subpath: a line, or a cubic of three nodes after its start.
struct NodeSegment {
  int node;    // index of its first on-curve node
  bool curve;  // a cubic: nodes node + 1 .. node + 3
  int first;   // index of its first flattened point
  int last;    // index of its end point; sub-segments first .. last - 1
};

// A subpath copied for the walk, flattened at level 4.
struct FlatSubpath {
  std::span<const PolyNode> nodes;  // the nodes it was made from, which must outlive it
  std::vector<POINT> points;
  std::vector<NodeSegment> segments;
  RECT bounds{};  // of the flattened points
  bool closed = false;
};

// Flattens n nodes (cubics at the given level; 0: automatic); the result refers to the nodes. A node that
// does not start a complete cubic triple is taken as a line node, so that any flags give a walkable subpath.
FlatSubpath FlattenForWalk(const PolyNode* nodes, int n, int level = 4);
// The same into f, reusing its arrays.
void FlattenForWalk(FlatSubpath& f, const PolyNode* nodes, int n, int level = 4);

// A crossing on a flattened sub-segment (whose node segment is the one that holds it): the
// sub-segment, the outline crossed, the parameter along the sub-segment and the point.
struct SegmentCrossing {
  int sub;
  int other;
  double t;
  POINT pt;
};

// Whether sub-segments (p0, p1) and (q0, q1) cross, and where. An end point that lies on the
// other segment's line counts as lying on its left side, so that an outline passing through a
// vertex or along a segment crosses once or not at all, never twice; parallel overlaps do not
// cross. The point does not depend on the order of the two segments, so both walks that meet
// there produce the same point. t is the parameter along (p0, p1).
bool SubSegmentsCross(POINT p0, POINT p1, POINT q0, POINT q1, double* t, POINT* pt);
// Only whether they cross.
bool SubSegmentsCross(POINT p0, POINT p1, POINT q0, POINT q1);

// Appends to list every crossing of s's sub-segments with
// the sub-segments of o, which has the index other. With self set, o is s itself and a
// sub-segment is not tested against itself or its neighbours. Returns false when more than
// limit crossings would be listed in all.
//   mirror (not with self): also gets each crossing as o's list against s (index sIndex) would
//   hold it, in the order of s's sub-segments; sorted with SortCrossings, o's list made from it
//   is the one that collecting o's crossings with s gives, so each pair is tested once.
bool CollectCrossings(const FlatSubpath& s, const FlatSubpath& o, int other, bool self,
                      std::vector<SegmentCrossing>& list, size_t* total, size_t limit,
                      std::vector<SegmentCrossing>* mirror = nullptr, int sIndex = -1);

// Orders the crossings along the subpath: by sub-segment and parameter, crossings that tie
// keeping their order.
void SortCrossings(std::vector<SegmentCrossing>& list);

// Walks s from its first node, starting kept when startInside is false, toggling at every
// crossing of the sorted list, and hands the kept pieces to results. Kept stretches of cubic segments that
// were cut are re-fitted with FitPointRun at fitDivisor. Returns whether anything was kept.
bool WalkCrossings(const FlatSubpath& s, const std::vector<SegmentCrossing>& list, bool startInside,
                   int fitDivisor, FragmentJoiner& results);
