#include "model/geometry/fragment_joiner.h"

#include <algorithm>
#include <bit>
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
  // Fibonacci hashing on the key folded once: the high bits of the product depend on every bit
  // of both coordinates, and end points along one edge, which differ in few bits, land far apart.
  return static_cast<size_t>(((key ^ (key >> 29)) * 0x9E3779B97F4A7C15ull) >> shift_);
}

// Makes room for total ends while keeping the table at most half full (short probe runs).
void FragmentJoiner::ReserveEnds(size_t total) {
  const size_t need = total * 2;
  if (need <= ends_.size()) return;
  size_t size = std::max<size_t>(64, ends_.size());
  while (size < need) size *= 2;
  shift_ = 64 - std::countr_zero(size);
  if (endsUsed_ == 0) {
    ends_.assign(size, EndEntry{0, -1});  // nothing to move: the array the last operation left will do
    return;
  }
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

// The entries of one key lie in the run of entries from its home bucket to the next free one.
inline int FragmentJoiner::Earliest(uint64_t key) const {
  if (ends_.empty()) return -1;
  int best = -1;
  for (size_t i = Probe(key); ends_[i].result != -1; i = (i + 1) & (ends_.size() - 1))
    if (ends_[i].key == key && (best < 0 || ends_[i].result < best)) best = ends_[i].result;
  return best;
}

inline int FragmentJoiner::RemoveEnd(uint64_t key, int result) {
  const size_t mask = ends_.size() - 1;
  int best = -1;
  auto other = [&](const EndEntry& e) {
    if (e.key == key && e.result != result && (best < 0 || e.result < best)) best = e.result;
  };
  size_t i = Probe(key);
  for (; ends_[i].result != -1 && !(ends_[i].result == result && ends_[i].key == key); i = (i + 1) & mask)
    other(ends_[i]);
  if (ends_[i].result == -1) return best;
  // Backward-shift deletion: later entries of the run move up, so no run ever holds a gap.
  for (size_t j = (i + 1) & mask; ends_[j].result != -1; j = (j + 1) & mask) {
    other(ends_[j]);
    const size_t home = Probe(ends_[j].key);
    const bool movable = i <= j ? (home <= i || home > j) : (home <= i && home > j);
    if (movable) {
      ends_[i] = ends_[j];
      i = j;
    }
  }
  ends_[i].result = -1;
  --endsUsed_;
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
  Queue(piece, n);
  Flush();
}

void FragmentJoiner::Reserve(size_t nodes, size_t pieces) {
  Grow(nodes_, nodes);
  Grow(pieces_, pieces);
}

void FragmentJoiner::Queue(const PolyNode* in, int n) {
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
  pieces_.push_back({static_cast<int>(first), static_cast<int>(count), {-1, -1}});
}

inline void FragmentJoiner::Join(int piece) {
  const Piece& added = pieces_[static_cast<size_t>(piece)];
  const PolyNode* nodes = nodes_.data() + added.first;
  Result p;
  p.front = 2 * piece;
  p.back = 2 * piece + 1;
  p.frontKey = Key(nodes[0]);
  p.backKey = Key(nodes[added.count - 1]);
  p.size = static_cast<uint32_t>(added.count);
  for (int k = 1; k < added.count; ++k) p.odd = p.odd || !HasReverse(nodes[k].flags);

  // A joined outline runs either way round; the shorter of the two chains is the one reversed.
  // It joins the earliest open result at either end; the earliest result at each end is known
  // from the lookups of the joins before.
  int atFront = Earliest(p.frontKey), atBack = Earliest(p.backKey);
  while (p.frontKey != p.backKey) {
    const int f = atFront < 0 ? atBack : (atBack < 0 ? atFront : std::min(atFront, atBack));
    if (f < 0) break;
    Result& slot = results_[static_cast<size_t>(f)];
    Result F = slot;
    slot = Result{};
    --live_;
    const bool reverseP = p.size <= F.size;
    // Which ends meet: p keeps the other end, F brings its far end.
    const bool atPFront = p.frontKey == F.frontKey || p.frontKey == F.backKey;
    const bool atFFront = atPFront ? p.frontKey == F.frontKey : p.backKey == F.frontKey;
    const uint64_t farKey = atFFront ? F.backKey : F.frontKey;
    RemoveEnd(atFFront ? F.frontKey : F.backKey, f);
    const int atFar = RemoveEnd(farKey, f);
    const int atKept = atPFront ? atBack : atFront;
    if (atPFront && atFFront) {
      if (reverseP) {
        Reverse(p);
        p = Concat(p, F);
      } else {
        Reverse(F);
        p = Concat(F, p);
      }
    } else if (atPFront) {
      p = Concat(F, p);
    } else if (atFFront) {
      p = Concat(p, F);
    } else if (reverseP) {
      Reverse(p);
      p = Concat(F, p);
    } else {
      Reverse(F);
      p = Concat(p, F);
    }
    atFront = p.frontKey == farKey ? atFar : atKept;
    atBack = p.backKey == farKey ? atFar : atKept;
  }
  const bool closed = p.frontKey == p.backKey;
  results_.push_back(p);
  ++live_;
  if (!closed) Index(static_cast<int>(results_.size()) - 1);
}

void FragmentJoiner::Flush() {
  const int first = joined_, last = static_cast<int>(pieces_.size());
  joined_ = last;
  if (first == last) return;
  const size_t count = static_cast<size_t>(last - first);
  // Every piece adds at most two ends and one result; where the pieces join open results the
  // ends already listed are a better guess.
  ReserveEnds(std::max(endsUsed_, 2 * count));
  Grow(results_, count);

  // The table and the results are too large for the cache, and the pieces come in no order that
  // it could follow. So the memory a join will touch is fetched a few pieces ahead, in stages:
  // the table buckets of the piece's ends; then the result it would join as things stand; then
  // the bucket of that result's far end and its end pieces. A guess that the joins before it make
  // wrong costs nothing but the fetch.
  constexpr int kStage = 8;
  constexpr int kRing = 4 * kStage;  // a power of two above the look-ahead
  int partner[kRing][2];
  auto keys = [&](int i, uint64_t* a, uint64_t* b) {
    if (i >= last) return false;
    const Piece& piece = pieces_[static_cast<size_t>(i)];
    *a = Key(nodes_[static_cast<size_t>(piece.first)]);
    *b = Key(nodes_[static_cast<size_t>(piece.first + piece.count - 1)]);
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
    int* guess = partner[i & (kRing - 1)];
    guess[0] = guess[1] = -1;
    if (!keys(i, &a, &b)) return;
    guess[0] = Earliest(a), guess[1] = Earliest(b);
    for (int k = 0; k < 2; ++k)
      if (guess[k] >= 0) __builtin_prefetch(&results_[static_cast<size_t>(guess[k])]);
  };
  auto fetchPartner = [&](int i) {
    if (i >= last) return;
    for (const int f : partner[i & (kRing - 1)]) {
      if (f < 0) continue;
      const Result& r = results_[static_cast<size_t>(f)];
      if (r.front < 0) continue;
      __builtin_prefetch(&ends_[Probe(r.frontKey)]);
      __builtin_prefetch(&ends_[Probe(r.backKey)]);
      __builtin_prefetch(&pieces_[static_cast<size_t>(r.front >> 1)]);
      __builtin_prefetch(&pieces_[static_cast<size_t>(r.back >> 1)]);
    }
  };
  for (int i = first; i < first + 3 * kStage; ++i) {
    fetchBuckets(i);
    if (i < first + 2 * kStage) guessPartner(i);
    if (i < first + kStage) fetchPartner(i);
  }
  for (int i = first; i < last; ++i) {
    fetchBuckets(i + 3 * kStage);
    guessPartner(i + 2 * kStage);
    fetchPartner(i + kStage);
    Join(i);
  }
}

std::vector<std::vector<PolyNode>> FragmentJoiner::Take() {
  std::vector<std::vector<PolyNode>> out;
  TakeInto(out);
  return out;
}

void FragmentJoiner::TakeInto(std::vector<std::vector<PolyNode>>& out) {
  Flush();
  out.resize(static_cast<size_t>(live_));
  size_t at = 0;
  for (const Result& r : results_) {
    if (r.front < 0) continue;
    if (at == out.size()) out.emplace_back();
    std::vector<PolyNode>& p = out[at++];
    p.clear();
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
  }
  out.resize(at);
  Clear();
}

void FragmentJoiner::Clear() {
  nodes_.clear();
  pieces_.clear();
  joined_ = 0;
  results_.clear();
  ends_.clear();
  shift_ = 64;
  endsUsed_ = 0;
  live_ = 0;
}

size_t FragmentJoiner::KeptBytes() const {
  return nodes_.capacity() * sizeof(PolyNode) + pieces_.capacity() * sizeof(Piece) +
         results_.capacity() * sizeof(Result) + ends_.capacity() * sizeof(EndEntry);
}

int JoinPathFragments(FragmentJoiner& results, const PolyNode* piece, int pieceCount) {
  results.Add(piece, pieceCount);
  return results.Count();
}
