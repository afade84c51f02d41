/*
 * Guards callers that step through a node array by its per-subpath counts.
 */
#include "model/geometry/node_path.h"

#include <cstdint>

bool NodeCountsValid(const int* counts, int subpathCount, int totalNodes) {
  if (subpathCount < 0 || totalNodes < 0) return false;
  if (subpathCount > 0 && !counts) return false;
  // 64 bits wide, since two counts of 2000000000 would already overflow an int.
  int64_t sum = 0;
  for (int s = 0; s < subpathCount; ++s) {
    if (counts[s] < 0) return false;
    sum += counts[s];
  }
  return sum <= totalNodes;
}
