// An owned path in the node-array convention: all subpaths one after another with one node count
// per subpath. The shape operations return their results in this form; the path object copies
// the arrays into its own.
#pragma once

#include <vector>

#include "model/geometry/poly_node.h"

struct NodePath {
  std::vector<PolyNode> nodes;
  std::vector<int> counts;  // one per subpath; their sum is nodes.size()

  int SubpathCount() const { return static_cast<int>(counts.size()); }
  int TotalNodes() const { return static_cast<int>(nodes.size()); }
  void AddSubpath(const PolyNode* first, int n) {
    if (n <= 0) return;
    nodes.insert(nodes.end(), first, first + n);
    counts.push_back(n);
  }
  void AddSubpath(const std::vector<PolyNode>& sub) { AddSubpath(sub.data(), static_cast<int>(sub.size())); }
};

// True when every count is non-negative and the counts together take no more than total nodes.
bool NodeCountsValid(const int* counts, int subpathCount, int totalNodes);
