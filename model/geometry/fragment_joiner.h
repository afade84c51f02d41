// Joining the kept pieces of a boolean walk into result subpaths at their common end points.
#pragma once

#include <cstdint>
#include <vector>

#include "model/geometry/poly_node.h"

// A chain of nodes that grows at both ends: the nodes occupy buf[head..]; room before head
// takes nodes put in front.
class NodeChain {
 public:
  size_t size() const { return buf_.size() - head_; }
  bool empty() const { return size() == 0; }
  PolyNode& front() { return buf_[head_]; }
  PolyNode& back() { return buf_.back(); }
  const PolyNode& front() const { return buf_[head_]; }
  const PolyNode& back() const { return buf_.back(); }
  const PolyNode& operator[](size_t i) const { return buf_[head_ + i]; }
  const PolyNode* begin() const { return buf_.data() + head_; }
  const PolyNode* end() const { return buf_.data() + buf_.size(); }
  void push_back(const PolyNode& n) { buf_.push_back(n); }
  void Append(const PolyNode* first, const PolyNode* last) { buf_.insert(buf_.end(), first, last); }
  void Prepend(const PolyNode* first, const PolyNode* last);
  void clear() { buf_.clear(), head_ = 0; }
  // The nodes as a vector; the chain is left empty.
  std::vector<PolyNode> Release();

 private:
  std::vector<PolyNode> buf_;
  size_t head_ = 0;
};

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
  int FindPartner(const NodeChain& piece) const;

  NodeChain scratch_;             // the piece being joined, while it is shorter than what it joins
  std::vector<NodeChain> slots_;  // empty slot: a result that was merged away
  // End points of the open results: open addressing with linear probing; a key may be listed
  // more than once (one entry per result end).
  struct EndEntry {
    uint64_t key;
    int slot;  // -1 free
  };
  void InsertEnd(uint64_t key, int slot);
  size_t Probe(uint64_t key) const;
  std::vector<EndEntry> ends_;
  size_t endsUsed_ = 0;
  int live_ = 0;
};

// Adds the piece to the joiner's results and returns the new result count.
int JoinPathFragments(FragmentJoiner& results, const PolyNode* piece, int pieceCount);

// The subpath run backwards; every node takes the type its successor had (a cubic's end becomes
// the first control point and the reverse), so cubic segments stay cubic.
std::vector<PolyNode> ReverseSubpath(const PolyNode* nodes, int n);
