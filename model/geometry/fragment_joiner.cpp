#include "model/geometry/fragment_joiner.h"

#include <algorithm>
#include <utility>

#include "model/geometry/node_path.h"

bool NodeCountsValid(const int* counts, int subpathCount, int totalNodes) {
  if (subpathCount < 0 || totalNodes < 0) return false;
  if (subpathCount > 0 && !counts) return false;
  int64_t sum = 0;
  for (int s = 0; s < subpathCount; ++s) {
    if (counts[s] < 0) return false;
    sum += counts[s];
  }
  return sum <= totalNodes;
}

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

uint64_t FragmentJoiner::Key(const PolyNode& n) {
  return (uint64_t{static_cast<uint32_t>(n.x)} << 32) | static_cast<uint32_t>(n.y);
}

void FragmentJoiner::Index(int slot) {
  const auto& p = slots_[static_cast<size_t>(slot)];
  ends_.emplace(Key(p.front()), slot);
  ends_.emplace(Key(p.back()), slot);
}

void FragmentJoiner::Unindex(int slot) {
  const auto& p = slots_[static_cast<size_t>(slot)];
  for (const PolyNode* end : {&p.front(), &p.back()}) {
    auto [lo, hi] = ends_.equal_range(Key(*end));
    for (auto it = lo; it != hi; ++it)
      if (it->second == slot) {
        ends_.erase(it);
        break;
      }
  }
}

// The earliest open result that shares an end point with the piece, or -1.
int FragmentJoiner::FindPartner(const std::vector<PolyNode>& piece) const {
  int best = -1;
  for (const PolyNode* end : {&piece.front(), &piece.back()}) {
    auto [lo, hi] = ends_.equal_range(Key(*end));
    for (auto it = lo; it != hi; ++it)
      if (best < 0 || it->second < best) best = it->second;
  }
  return best;
}

void FragmentJoiner::Add(const PolyNode* in, int n) {
  if (n < 2) return;
  std::vector<PolyNode> p;
  p.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    if (!p.empty() && NodeType(in[i]) == NODE_LINE && SamePoint(in[i], p.back())) continue;
    p.push_back({NodeType(in[i]), in[i].x, in[i].y});
  }
  if (p.size() < 2) return;

  while (!SamePoint(p.front(), p.back())) {
    const int f = FindPartner(p);
    if (f < 0) break;
    Unindex(f);
    std::vector<PolyNode> F = std::move(slots_[static_cast<size_t>(f)]);
    slots_[static_cast<size_t>(f)].clear();
    --live_;
    std::vector<PolyNode> joined;
    joined.reserve(p.size() + F.size());
    const int pn = static_cast<int>(p.size());
    if (SamePoint(p.front(), F.front())) {
      joined = ReverseSubpath(p.data(), pn);
      joined.insert(joined.end(), F.begin() + 1, F.end());
    } else if (SamePoint(p.front(), F.back())) {
      joined = std::move(F);
      joined.insert(joined.end(), p.begin() + 1, p.end());
    } else if (SamePoint(p.back(), F.front())) {
      joined = std::move(p);
      joined.insert(joined.end(), F.begin() + 1, F.end());
    } else {
      joined = std::move(F);
      const std::vector<PolyNode> r = ReverseSubpath(p.data(), pn);
      joined.insert(joined.end(), r.begin() + 1, r.end());
    }
    p = std::move(joined);
  }

  MarkEnds(p);
  const bool closed = SamePoint(p.front(), p.back());
  slots_.push_back(std::move(p));
  ++live_;
  if (!closed) Index(static_cast<int>(slots_.size()) - 1);
}

std::vector<std::vector<PolyNode>> FragmentJoiner::Take() {
  std::vector<std::vector<PolyNode>> out;
  out.reserve(static_cast<size_t>(live_));
  for (auto& p : slots_)
    if (!p.empty()) out.push_back(std::move(p));
  slots_.clear();
  ends_.clear();
  live_ = 0;
  return out;
}

int JoinPathFragments(FragmentJoiner& results, const PolyNode* piece, int pieceCount) {
  results.Add(piece, pieceCount);
  return results.Count();
}
