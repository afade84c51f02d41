#include "model/geometry/poly_node.h"

namespace {

// Walks nodes 1 .. end - 1 (end is n - 1 when the last node keeps its type, n when it is
// visited too), making lines and cubic triples, then marks the last node.
DWORD FixSubpath(PolyNode* nodes, int n, int end) {
  if (n <= 0) return 0;
  nodes[0].flags = NODE_FIRST | NODE_LINE;
  int i = 1;
  while (i < end) {
    if (NodeType(nodes[i]) == NODE_LINE) {
      nodes[i].flags = NODE_LINE;
      ++i;
    } else if (i + 2 < n) {
      nodes[i].flags = NODE_BEZIER1;
      nodes[i + 1].flags = NODE_BEZIER2;
      nodes[i + 2].flags = NODE_BEZIER_END;
      i += 3;
    } else {
      for (; i < n; ++i) nodes[i].flags = NODE_LINE;
    }
  }
  PolyNode& last = nodes[n - 1];
  DWORD flags = (last.flags & NODE_TYPE_MASK) | NODE_LAST;
  if (last.x == nodes[0].x && last.y == nodes[0].y) flags |= NODE_CLOSED;
  last.flags = flags;
  return flags;
}

}  // namespace

DWORD NormalizeSubpathFlags(PolyNode* nodes, int n) { return FixSubpath(nodes, n, n - 1); }

void SetSubpathFlags(PolyNode* nodes, int subpathCount, int* totalNodes, const int* nodeCounts) {
  int total = 0;
  for (int s = 0; s < subpathCount; ++s) {
    const int n = nodeCounts[s];
    if (n <= 0) continue;
    FixSubpath(nodes + total, n, n);
    total += n;
  }
  if (totalNodes) *totalNodes = total;
}
