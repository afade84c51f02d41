// Joining the kept pieces of a boolean walk into result subpaths at their common end points.
#pragma once

#include <cstdint>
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

  // Queues a piece; Flush adds the queued pieces in order exactly as Add would, looking their
  // end points up ahead of the joins. Add and Take flush first.
  void Queue(const PolyNode* piece, int n);
  void Flush();
  // Room for about this many more nodes and pieces to be queued.
  void Reserve(size_t nodes, size_t pieces);

  // Number of results so far (open and closed).
  int Count() const { return live_; }

  // The results in order, each with normalised flags; the joiner is left empty.
  std::vector<std::vector<PolyNode>> Take();
  // The same into out (replacing its contents), reusing the arrays of the subpaths it holds.
  void TakeInto(std::vector<std::vector<PolyNode>>& out);

  // Empties the joiner, keeping its arrays for the next operation.
  void Clear();
  // Bytes that its arrays hold.
  size_t KeptBytes() const;

 private:
  // A piece as it was added, its nodes holding their types only. Its end e (0: first node, 1:
  // last) is joined to the piece end link[e] (2 * piece + end of that piece), or -1 while it ends
  // a result. Joining results links two piece ends, so that no node moves until Take.
  struct Piece {
    int first;  // in nodes_
    int count;
    int link[2];
  };
  // A result: the pieces from the piece end front (where the result starts) on to the piece end
  // back. A piece entered at its last node runs backwards, each node taking the reversed type of
  // its successor.
  struct Result {
    int front = -1, back = -1;  // front -1: merged away
    uint64_t frontKey = 0, backKey = 0;
    uint32_t size = 0;  // nodes: those of its pieces, less one for every joint
    bool odd = false;   // holds a segment whose type has no reverse, so reversing rewrites it
  };

  void Join(int piece);
  static uint64_t Key(const PolyNode& n);
  Result Concat(const Result& x, const Result& y);
  void Reverse(Result& r);
  template <typename Fn>
  void ForEachPiece(const Result& r, Fn fn) const;
  // The earliest open result with an end at key, or -1.
  int Earliest(uint64_t key) const;
  void Index(int result);
  // Takes result's entry under key from the table and returns the earliest other open result
  // with an end at key, or -1.
  int RemoveEnd(uint64_t key, int result);

  std::vector<PolyNode> nodes_;
  std::vector<Piece> pieces_;
  int joined_ = 0;  // pieces_ before it are joined; the rest are queued
  std::vector<Result> results_;

  // End points of the open results: open addressing with linear probing; a key may be listed
  // more than once (one entry per result end).
  struct EndEntry {
    uint64_t key;
    int result;  // -1 free
  };
  void InsertEnd(uint64_t key, int result);
  size_t Probe(uint64_t key) const;
  void ReserveEnds(size_t total);
  std::vector<EndEntry> ends_;
  int shift_ = 64;  // 64 less the bits of a bucket index
  size_t endsUsed_ = 0;
  int live_ = 0;
};

// Adds the piece to the joiner's results and returns the new result count.
int JoinPathFragments(FragmentJoiner& results, const PolyNode* piece, int pieceCount);

// The subpath run backwards; every node takes the type its successor had (a cubic's end becomes
// the first control point and the reverse), so cubic segments stay cubic.
std::vector<PolyNode> ReverseSubpath(const PolyNode* nodes, int n);
