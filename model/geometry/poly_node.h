// The node of every outline in the program, and the flag rules of its subpaths.
//
// A path is an array of nodes holding all subpaths one after another, with an array of node
// counts, one per subpath. A cubic segment is the on-curve node before it followed by exactly
// three nodes of types 2, 3 and 4. The first node of a subpath has NODE_FIRST | NODE_LINE; the
// last keeps its type and carries NODE_LAST, and NODE_CLOSED too when it lies on the first node.
#pragma once

#include "platform/base/types.h"

constexpr DWORD NODE_LINE = 1;        // on-curve node reached by a straight segment
constexpr DWORD NODE_BEZIER1 = 2;     // first control point of a cubic
constexpr DWORD NODE_BEZIER2 = 3;     // second control point
constexpr DWORD NODE_BEZIER_END = 4;  // on-curve end point of a cubic
constexpr DWORD NODE_TYPE_MASK = 0x0F;
constexpr DWORD NODE_LAST = 0x20;
constexpr DWORD NODE_FIRST = 0x40;
constexpr DWORD NODE_CLOSED = 0x80;

struct PolyNode {
  DWORD flags;  // type in the low four bits, NODE_LAST, NODE_FIRST, NODE_CLOSED
  LONG x;       // document units
  LONG y;
};
static_assert(sizeof(PolyNode) == 12);

inline DWORD NodeType(const PolyNode& n) { return n.flags & NODE_TYPE_MASK; }

// Rewrites the flags of one subpath of n nodes in place: node 0 becomes 0x41, type-1 nodes stay
// lines, any other type starts a cubic triple, a triple that no longer fits becomes lines, and
// the last node keeps its type with NODE_LAST (and NODE_CLOSED when it lies on node 0). Returns
// the last node's new flags; 0 for no nodes.
DWORD NormalizeSubpathFlags(PolyNode* nodes, int n);

// The same for every subpath of a path, except that the walk also visits each last node, so a
// last node that does not end a triple becomes a line. A subpath count below 1 takes no nodes.
// Writes the total node count.
void SetSubpathFlags(PolyNode* nodes, int subpathCount, int* totalNodes, const int* nodeCounts);
