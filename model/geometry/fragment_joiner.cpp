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

void MarkEnds(std::vector<PolyNode>& p) {
  p.front().flags = NODE_FIRST | NODE_LINE;
  PolyNode& last = p.back();
  last.flags = NodeType(last) | NODE_LAST;
  if (SamePoint(last, p.front())) last.flags |= NODE_CLOSED;
  NormalizeSubpathFlags(p.data(), static_cast<int>(p.size()));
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

void NodeChain::Prepend(const PolyNode* first, const PolyNode* last) {
  const size_t k = static_cast<size_t>(last - first);
  if (head_ < k) {
    // Room in front for as many nodes again as the chain will hold.
    const size_t n = size(), room = k + n;
    std::vector<PolyNode> grown(room + n);
    std::copy(begin(), end(), grown.begin() + static_cast<ptrdiff_t>(room));
    buf_.swap(grown);
    head_ = room;
  }
  head_ -= k;
  std::copy(first, last, buf_.begin() + static_cast<ptrdiff_t>(head_));
}

std::vector<PolyNode> NodeChain::Release() {
  if (head_ > 0) buf_.erase(buf_.begin(), buf_.begin() + static_cast<ptrdiff_t>(head_));
  head_ = 0;
  return std::move(buf_);
}

uint64_t FragmentJoiner::Key(const PolyNode& n) {
  return (uint64_t{static_cast<uint32_t>(n.x)} << 32) | static_cast<uint32_t>(n.y);
}

size_t FragmentJoiner::Probe(uint64_t key) const {
  // The finaliser of splitmix64: end points along one edge differ in few bits.
  uint64_t h = key + 0x9E3779B97F4A7C15ull;
  h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
  h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
  return static_cast<size_t>(h ^ (h >> 31)) & (ends_.size() - 1);
}

void FragmentJoiner::InsertEnd(uint64_t key, int slot) {
  if ((endsUsed_ + 1) * 4 > ends_.size()) {  // at most a quarter full: short probe runs
    std::vector<EndEntry> old = std::move(ends_);
    ends_.assign(std::max<size_t>(64, old.size() * 2), EndEntry{0, -1});
    endsUsed_ = 0;
    for (const EndEntry& e : old)
      if (e.slot >= 0) InsertEnd(e.key, e.slot);
  }
  for (size_t i = Probe(key);; i = (i + 1) & (ends_.size() - 1))
    if (ends_[i].slot == -1) {
      ends_[i] = {key, slot};
      ++endsUsed_;
      return;
    }
}

void FragmentJoiner::Index(int slot) {
  const auto& p = slots_[static_cast<size_t>(slot)];
  InsertEnd(Key(p.front()), slot);
  InsertEnd(Key(p.back()), slot);
}

void FragmentJoiner::Unindex(int slot) {
  const auto& p = slots_[static_cast<size_t>(slot)];
  const size_t mask = ends_.size() - 1;
  for (const PolyNode* end : {&p.front(), &p.back()}) {
    const uint64_t key = Key(*end);
    size_t i = Probe(key);
    while (ends_[i].slot != -1 && !(ends_[i].slot == slot && ends_[i].key == key)) i = (i + 1) & mask;
    if (ends_[i].slot == -1) continue;
    // Backward-shift deletion: later entries of the run move up, so no run ever holds a gap.
    for (size_t j = (i + 1) & mask;; j = (j + 1) & mask) {
      if (ends_[j].slot == -1) break;
      const size_t home = Probe(ends_[j].key);
      const bool movable = i <= j ? (home <= i || home > j) : (home <= i && home > j);
      if (movable) {
        ends_[i] = ends_[j];
        i = j;
      }
    }
    ends_[i].slot = -1;
    --endsUsed_;
  }
}

// The earliest open result that shares an end point with the piece, or -1.
int FragmentJoiner::FindPartner(const NodeChain& piece) const {
  if (ends_.empty()) return -1;
  int best = -1;
  for (const PolyNode* end : {&piece.front(), &piece.back()}) {
    const uint64_t key = Key(*end);
    for (size_t i = Probe(key); ends_[i].slot != -1; i = (i + 1) & (ends_.size() - 1))
      if (ends_[i].key == key && (best < 0 || ends_[i].slot < best)) best = ends_[i].slot;
  }
  return best;
}

namespace {

using Chain = NodeChain;

Chain Reversed(const Chain& c) {
  Chain r;
  const int n = static_cast<int>(c.size());
  if (n == 0) return r;
  r.push_back({NODE_FIRST | NODE_LINE, c[n - 1].x, c[n - 1].y});
  for (int k = n - 2; k >= 0; --k) r.push_back({ReversedType(NodeType(c[k + 1])), c[k].x, c[k].y});
  return r;
}

// x followed by y, where y starts on x's end; the shorter chain moves into the longer one, whose
// nodes the result takes.
Chain Concat(Chain& x, Chain& y) {
  if (x.size() >= y.size()) {
    x.Append(y.begin() + 1, y.end());
    return std::move(x);
  }
  y.front().flags = NodeType(x.back());
  y.Prepend(x.begin(), x.end() - 1);
  return std::move(y);
}

}  // namespace

void FragmentJoiner::Add(const PolyNode* in, int n) {
  if (n < 2) return;
  scratch_.clear();
  for (int i = 0; i < n; ++i) {
    if (!scratch_.empty() && NodeType(in[i]) == NODE_LINE && SamePoint(in[i], scratch_.back())) continue;
    scratch_.push_back({NodeType(in[i]), in[i].x, in[i].y});
  }
  if (scratch_.size() < 2) return;

  // A joined outline runs either way round; the shorter of the two chains is the one reversed.
  Chain joined;
  bool inScratch = true;
  while (true) {
    Chain& p = inScratch ? scratch_ : joined;
    if (SamePoint(p.front(), p.back())) break;
    const int f = FindPartner(p);
    if (f < 0) break;
    Unindex(f);
    Chain& F = slots_[static_cast<size_t>(f)];
    --live_;
    const bool reverseP = p.size() <= F.size();
    Chain next;
    if (SamePoint(p.front(), F.front())) {
      Chain r = reverseP ? Reversed(p) : Reversed(F);
      next = reverseP ? Concat(r, F) : Concat(r, p);
    } else if (SamePoint(p.front(), F.back())) {
      next = Concat(F, p);
    } else if (SamePoint(p.back(), F.front())) {
      next = Concat(p, F);
    } else {
      Chain r = reverseP ? Reversed(p) : Reversed(F);
      next = reverseP ? Concat(F, r) : Concat(p, r);
    }
    F.clear();
    joined = std::move(next);
    inScratch = false;
  }
  Chain& p = inScratch ? scratch_ : joined;
  const bool closed = SamePoint(p.front(), p.back());
  slots_.push_back(inScratch ? scratch_ : std::move(joined));
  ++live_;
  if (!closed) Index(static_cast<int>(slots_.size()) - 1);
}

std::vector<std::vector<PolyNode>> FragmentJoiner::Take() {
  std::vector<std::vector<PolyNode>> out;
  out.reserve(static_cast<size_t>(live_));
  for (auto& c : slots_) {
    if (c.empty()) continue;
    std::vector<PolyNode> p = c.Release();
    MarkEnds(p);
    out.push_back(std::move(p));
  }
  slots_.clear();
  ends_.clear();
  endsUsed_ = 0;
  live_ = 0;
  return out;
}

int JoinPathFragments(FragmentJoiner& results, const PolyNode* piece, int pieceCount) {
  results.Add(piece, pieceCount);
  return results.Count();
}
