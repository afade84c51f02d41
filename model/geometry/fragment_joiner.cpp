#include "model/geometry/fragment_joiner.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

bool SamePoint(const PolyNode& a, const PolyNode& b) { return a.x == b.x && a.y == b.y; }

DWORD ReversedType(DWORD successorType) {
  switch (successorType) {
    case NODE_BEZIER_END:
      return NODE_BEZIER1;
    case NODE_BEZIER2:
      return NODE_BEZIER2;
    case NODE_BEZIER1:
      return NODE_BEZIER_END;
    default:
      return NODE_LINE;
  }
}

// Whether reversing twice gives the type back.
bool HasReverse(DWORD type) { return type >= NODE_LINE && type <= NODE_BEZIER_END; }

void MarkEnds(std::vector<PolyNode>& p) {
  p.front().flags = NODE_FIRST | NODE_LINE;
  PolyNode& last = p.back();
  last.flags = NodeType(last) | NODE_LAST;
  if (SamePoint(last, p.front())) last.flags |= NODE_CLOSED;
  NormalizeSubpathFlags(p.data(), static_cast<int>(p.size()));
}

// Room for more elements, growing geometrically so that many small batches stay linear.
template <typename T>
void Grow(std::vector<T>& v, size_t more) {
  if (v.size() + more > v.capacity()) v.reserve(std::max(v.size() + more, 2 * v.capacity()));
}

}  // namespace

std::vector<PolyNode> ReverseSubpath(const PolyNode* nodes, int n) {
  std::vector<PolyNode> r;
  if (n <= 0) return r;
  r.reserve(static_cast<size_t>(n));
  r.push_back({NODE_FIRST | NODE_LINE, nodes[n - 1].x, nodes[n - 1].y});
  for (int k = n - 2; k >= 0; --k)
    r.push_back({ReversedType(NodeType(nodes[k + 1])), nodes[k].x, nodes[k].y});
  return r;
}

inline uint64_t FragmentJoiner::Key(const PolyNode& n) {
  return (uint64_t{static_cast<uint32_t>(n.x)} << 32) | static_cast<uint32_t>(n.y);
}

inline size_t FragmentJoiner::Probe(uint64_t key) const {
  // The finaliser of splitmix64: end points along one edge differ in few bits.
  uint64_t h = key + 0x9E3779B97F4A7C15ull;
  h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
  h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
  return static_cast<size_t>(h ^ (h >> 31)) & (ends_.size() - 1);
}

// Makes room for total ends while keeping the table at most half full (short probe runs).
void FragmentJoiner::ReserveEnds(size_t total) {
  const size_t need = total * 2;
  if (need <= ends_.size()) return;
  size_t size = std::max<size_t>(64, ends_.size());
  while (size < need) size *= 2;
  std::vector<EndEntry> old = std::move(ends_);
  ends_.assign(size, EndEntry{0, -1});
  const size_t mask = size - 1;
  for (const EndEntry& e : old) {
    if (e.result < 0) continue;
    size_t i = Probe(e.key);
    while (ends_[i].result != -1) i = (i + 1) & mask;
    ends_[i] = e;
  }
}

inline void FragmentJoiner::InsertEnd(uint64_t key, int result) {
  ReserveEnds(endsUsed_ + 1);
  for (size_t i = Probe(key);; i = (i + 1) & (ends_.size() - 1))
    if (ends_[i].result == -1) {
      ends_[i] = {key, result};
      ++endsUsed_;
      return;
    }
}

inline void FragmentJoiner::Index(int result) {
  const Result& r = results_[static_cast<size_t>(result)];
  InsertEnd(r.frontKey, result);
  InsertEnd(r.backKey, result);
}

inline void FragmentJoiner::Unindex(int result) {
  const Result& r = results_[static_cast<size_t>(result)];
  const size_t mask = ends_.size() - 1;
  for (const uint64_t key : {r.frontKey, r.backKey}) {
    size_t i = Probe(key);
    while (ends_[i].result != -1 && !(ends_[i].result == result && ends_[i].key == key)) i = (i + 1) & mask;
    if (ends_[i].result == -1) continue;
    // Backward-shift deletion: later entries of the run move up, so no run ever holds a gap.
    for (size_t j = (i + 1) & mask;; j = (j + 1) & mask) {
      if (ends_[j].result == -1) break;
      const size_t home = Probe(ends_[j].key);
      const bool movable = i <= j ? (home <= i || home > j) : (home <= i && home > j);
      if (movable) {
        ends_[i] = ends_[j];
        i = j;
      }
    }
    ends_[i].result = -1;
    --endsUsed_;
  }
}

// The earliest open result that has an end point with one of the keys, or -1.
inline int FragmentJoiner::FindPartner(uint64_t a, uint64_t b) const {
  if (ends_.empty()) return -1;
  int best = -1;
  for (const uint64_t key : {a, b})
    for (size_t i = Probe(key); ends_[i].result != -1; i = (i + 1) & (ends_.size() - 1))
      if (ends_[i].key == key && (best < 0 || ends_[i].result < best)) best = ends_[i].result;
  return best;
}

// Calls fn(piece, forward) for the pieces of r from its front on.
template <typename Fn>
void FragmentJoiner::ForEachPiece(const Result& r, Fn fn) const {
  for (int entry = r.front; entry >= 0;) {
    const int piece = entry >> 1;
    const bool forward = (entry & 1) == 0;
    fn(pieces_[static_cast<size_t>(piece)], forward);
    entry = pieces_[static_cast<size_t>(piece)].link[forward ? 1 : 0];
  }
}

// x followed by y, where y starts on x's end; the joint keeps x's node.
FragmentJoiner::Result FragmentJoiner::Concat(const Result& x, const Result& y) {
  pieces_[static_cast<size_t>(x.back >> 1)].link[x.back & 1] = y.front;
  pieces_[static_cast<size_t>(y.front >> 1)].link[y.front & 1] = x.back;
  Result r;
  r.front = x.front;
  r.back = y.back;
  r.frontKey = x.frontKey;
  r.backKey = y.backKey;
  r.size = x.size + y.size - 1;
  r.odd = x.odd || y.odd;
  return r;
}

void FragmentJoiner::Reverse(Result& r) {
  if (r.odd) {
    // Reversed once, a type without a reverse becomes a line for good.
    ForEachPiece(r, [&](const Piece& p, bool) {
      for (int k = 1; k < p.count; ++k) {
        PolyNode& n = nodes_[static_cast<size_t>(p.first + k)];
        if (!HasReverse(n.flags)) n.flags = NODE_LINE;
      }
    });
    r.odd = false;
  }
  std::swap(r.front, r.back);
  std::swap(r.frontKey, r.backKey);
}

void FragmentJoiner::Add(const PolyNode* piece, int n) {
  Flush();
  AddOne(piece, n);
}

void FragmentJoiner::Queue(const PolyNode* piece, int n) {
  if (n < 2) return;
  queued_.insert(queued_.end(), piece, piece + n);
  queuedStarts_.push_back(static_cast<int>(queued_.size()));
}

void FragmentJoiner::Flush() {
  AddAll(queued_.data(), queuedStarts_.data(), static_cast<int>(queuedStarts_.size()) - 1);
  queued_.clear();
  queuedStarts_.resize(1);
}

inline void FragmentJoiner::AddOne(const PolyNode* in, int n) {
  if (n < 2) return;
  const size_t first = nodes_.size();
  for (int i = 0; i < n; ++i) {
    if (nodes_.size() > first && NodeType(in[i]) == NODE_LINE && SamePoint(in[i], nodes_.back())) continue;
    nodes_.push_back({NodeType(in[i]), in[i].x, in[i].y});
  }
  const size_t count = nodes_.size() - first;
  if (count < 2) {
    nodes_.resize(first);
    return;
  }
  const int piece = static_cast<int>(pieces_.size());
  pieces_.push_back({static_cast<int>(first), static_cast<int>(count), {-1, -1}});
  Result p;
  p.front = 2 * piece;
  p.back = 2 * piece + 1;
  p.frontKey = Key(nodes_[first]);
  p.backKey = Key(nodes_.back());
  p.size = static_cast<uint32_t>(count);
  for (size_t k = first + 1; k < nodes_.size(); ++k) p.odd = p.odd || !HasReverse(nodes_[k].flags);

  // A joined outline runs either way round; the shorter of the two chains is the one reversed.
  while (p.frontKey != p.backKey) {
    const int f = FindPartner(p.frontKey, p.backKey);
    if (f < 0) break;
    Unindex(f);
    Result& slot = results_[static_cast<size_t>(f)];
    Result F = slot;
    slot = Result{};
    --live_;
    const bool reverseP = p.size <= F.size;
    if (p.frontKey == F.frontKey) {
      if (reverseP) {
        Reverse(p);
        p = Concat(p, F);
      } else {
        Reverse(F);
        p = Concat(F, p);
      }
    } else if (p.frontKey == F.backKey) {
      p = Concat(F, p);
    } else if (p.backKey == F.frontKey) {
      p = Concat(p, F);
    } else if (reverseP) {
      Reverse(p);
      p = Concat(F, p);
    } else {
      Reverse(F);
      p = Concat(p, F);
    }
  }
  const bool closed = p.frontKey == p.backKey;
  results_.push_back(p);
  ++live_;
  if (!closed) Index(static_cast<int>(results_.size()) - 1);
}

void FragmentJoiner::AddAll(const PolyNode* nodes, const int* starts, int count) {
  if (count <= 0) return;
  // Every piece adds at most two ends and one result; where the pieces join open results the
  // ends already listed are a better guess.
  ReserveEnds(std::max(endsUsed_, 2 * static_cast<size_t>(count)));
  Grow(results_, static_cast<size_t>(count));
  Grow(pieces_, static_cast<size_t>(count));
  Grow(nodes_, static_cast<size_t>(starts[count] - starts[0]));

  // The table and the results are too large for the cache, and the pieces come in no order that
  // it could follow. So the memory a join will touch is fetched a few pieces ahead, in stages:
  // the table buckets of the piece's ends; then the result it would join as things stand; then
  // the bucket of that result's far end and its end pieces. A guess that the joins before it make
  // wrong costs nothing but the fetch.
  constexpr int kStage = 8;
  constexpr int kRing = 4 * kStage;  // a power of two above the look-ahead
  int partner[kRing];
  auto keys = [&](int i, uint64_t* a, uint64_t* b) {
    if (i >= count || starts[i + 1] - starts[i] < 2) return false;
    *a = Key(nodes[starts[i]]), *b = Key(nodes[starts[i + 1] - 1]);
    return true;
  };
  auto fetchBuckets = [&](int i) {
    uint64_t a, b;
    if (!keys(i, &a, &b)) return;
    __builtin_prefetch(&ends_[Probe(a)]);
    __builtin_prefetch(&ends_[Probe(b)]);
  };
  auto guessPartner = [&](int i) {
    uint64_t a, b;
    int f = -1;
    if (keys(i, &a, &b) && (f = FindPartner(a, b)) >= 0)
      __builtin_prefetch(&results_[static_cast<size_t>(f)]);
    partner[i & (kRing - 1)] = f;
  };
  auto fetchPartner = [&](int i) {
    if (i >= count) return;
    const int f = partner[i & (kRing - 1)];
    if (f < 0) return;
    const Result& r = results_[static_cast<size_t>(f)];
    if (r.front < 0) return;
    __builtin_prefetch(&ends_[Probe(r.frontKey)]);
    __builtin_prefetch(&ends_[Probe(r.backKey)]);
    __builtin_prefetch(&pieces_[static_cast<size_t>(r.front >> 1)]);
    __builtin_prefetch(&pieces_[static_cast<size_t>(r.back >> 1)]);
  };
  for (int i = 0; i < 3 * kStage; ++i) {
    fetchBuckets(i);
    if (i < 2 * kStage) guessPartner(i);
    if (i < kStage) fetchPartner(i);
  }
  for (int i = 0; i < count; ++i) {
    fetchBuckets(i + 3 * kStage);
    guessPartner(i + 2 * kStage);
    fetchPartner(i + kStage);
    AddOne(nodes + starts[i], starts[i + 1] - starts[i]);
  }
}

std::vector<std::vector<PolyNode>> FragmentJoiner::Take() {
  Flush();
  std::vector<std::vector<PolyNode>> out;
  out.reserve(static_cast<size_t>(live_));
  for (const Result& r : results_) {
    if (r.front < 0) continue;
    std::vector<PolyNode> p;
    p.reserve(r.size);
    ForEachPiece(r, [&](const Piece& piece, bool forward) {
      const PolyNode* n = nodes_.data() + piece.first;
      const int last = piece.count - 1;
      // A piece after the first starts on the node its predecessor ended with.
      if (forward) {
        if (p.empty()) p.push_back(n[0]);
        p.insert(p.end(), n + 1, n + piece.count);
      } else {
        if (p.empty()) p.push_back(n[last]);
        for (int k = last - 1; k >= 0; --k) p.push_back({ReversedType(n[k + 1].flags), n[k].x, n[k].y});
      }
    });
    MarkEnds(p);
    out.push_back(std::move(p));
  }
  nodes_.clear();
  pieces_.clear();
  results_.clear();
  ends_.clear();
  endsUsed_ = 0;
  live_ = 0;
  return out;
}

int JoinPathFragments(FragmentJoiner& results, const PolyNode* piece, int pieceCount) {
  results.Add(piece, pieceCount);
  return results.Count();
}
