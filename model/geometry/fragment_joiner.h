// Joining the kept pieces of a boolean walk into result subpaths at their common end points.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "model/geometry/poly_node.h"

// The results of one boolean operation while they are being built. Pieces that meet end to end
// are merged; a piece that ends on its own start becomes a closed subpath. The results grow as
// needed: no number of pieces is refused.
class FragmentJoiner {
 public:
  // Adds a piece of nodes (its own node flags are rewritten) and joins it with the open results
  // that share one of its end points. Pieces of fewer than two distinct nodes are ignored.
  void Add(const PolyNode* piece, int n);

  // Number of results so far (open and closed).
  int Count() const { return live_; }

  // The results in order, each with normalised flags; the joiner is left empty.
  std::vector<std::vector<PolyNode>> Take();

 private:
  static uint64_t Key(const PolyNode& n);
  void Index(int slot);
  void Unindex(int slot);
  int FindPartner(const std::vector<PolyNode>& piece) const;

  std::vector<std::vector<PolyNode>> slots_;     // empty slot: a result that was merged away
  std::unordered_multimap<uint64_t, int> ends_;  // end points of the open results
  int live_ = 0;
};

// Adds the piece to the joiner's results and returns the new result count.
int JoinPathFragments(FragmentJoiner& results, const PolyNode* piece, int pieceCount);

// The subpath run backwards; every node takes the type its successor had (a cubic's end becomes
// the first control point and the reverse), so cubic segments stay cubic.
std::vector<PolyNode> ReverseSubpath(const PolyNode* nodes, int n);
