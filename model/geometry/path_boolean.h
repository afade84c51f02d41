// The path boolean engine: union (weld), difference (cut) and intersection (clip) of outlines.
//
// The engine works in boolean space: callers multiply coordinates by 32 and add a small offset
// per subpath in the low five bits, so that end points of different subpaths never coincide
// exactly, and map the results back afterwards.
#pragma once

#include <vector>

#include "model/geometry/node_path.h"
#include "model/geometry/poly_node.h"

using NodePieces = std::vector<std::vector<PolyNode>>;

// Largest coordinate magnitude that survives the move into boolean space.
constexpr LONG kBooleanSpaceLimit = (1L << 26) - 1;

// Copies n nodes into out, scaled by 32 plus offset (0 .. 31) on both axes. Returns false (out
// unchanged) when a coordinate lies beyond kBooleanSpaceLimit.
bool AppendToBooleanSpace(const PolyNode* nodes, int n, int offset, std::vector<PolyNode>& out);

// Back to document units.
inline LONG FromBooleanSpaceFloor(LONG v) { return v >> 5; }  // toward minus infinity
inline LONG FromBooleanSpaceTrunc(LONG v) { return v / 32; }  // toward zero

// Computes the outline of the subpaths' combination into results (replacing its contents) and
// returns the result subpath count, or -1 when the counts do not describe the nodes or the
// input crosses itself so often that the crossings could not be held.
//   groupMode 0: every subpath against every other; the outlines of the union are kept, and a
//     subpath lying wholly inside another without crossing it stays as a hole.
//   groupMode 1: subpaths below splitIndex (group A) against the rest (group B); insideFlag 1
//     keeps the intersection of A and B, 0 keeps A less B.
//   fitDivisor: units of the re-fit of cut cubic segments.
//   nestingFlags: optional flag per subpath; a 0 marks a subpath that is never taken as a hole.
//   objectIds: optional object number per subpath (0 .. subpathCount - 1). Without it every
//     subpath toggles one common inside state, which is right for two shapes; with it each
//     object's subpaths combine even-odd and the objects combine as a union, so that three or more
//     overlapping shapes weld (or cut) correctly. In a weld a subpath that crosses nothing still
//     stays whole (a shape wholly inside another becomes a hole).
int PathBoolean(NodePieces& results, const PolyNode* nodes, const int* nodeCounts, int subpathCount,
                int totalNodes, int groupMode, int splitIndex, int insideFlag, int fitDivisor,
                const int* nestingFlags, const int* objectIds = nullptr);

// Weld of paths given in document units: the union of the paths, each path's own subpaths
// combined even-odd (holes stay holes). Returns false, with out empty, when a coordinate is too large for
// boolean space or the engine fails.
bool WeldPaths(const std::vector<NodePath>& paths, NodePath& out);

// Cut: the first path less the union of the others (with intersect set: the first path within
// that union). fitSelector 1 re-fits cut curves finer.
bool CutPaths(const std::vector<NodePath>& paths, int fitSelector, bool intersect, NodePath& out);
