/*
 * Cleans up closed outlines in two ways. Loops announced by a fold marker are cut in one walk
 * along the polyline: kept nodes gather in a list, which is trimmed back to the point where the
 * outline crosses it again. Self-crossings without markers go through the boolean walk instead:
 * flatten, collect crossings, sort, walk, then join the stretches into pieces. Repeated nodes are
 * dropped on the node array itself.
 */
#include "model/geometry/contour_loops.h"

#include <algorithm>

#include "model/geometry/boolean_walk.h"
#include "model/geometry/fragment_joiner.h"
#include "model/geometry/primitives.h"

namespace {

bool SamePoint(const PolyNode& a, const PolyNode& b) { return a.x == b.x && a.y == b.y; }
bool SamePoint(const PolyNode& a, POINT p) { return a.x == p.x && a.y == p.y; }
bool IsMarker(const PolyNode& n) { return n.flags == kFoldMarker; }
POINT Pt(const PolyNode& n) { return {n.x, n.y}; }

// The cap is 4194304 entries. When CollectCrossings fails, ContourSubpath returns -1 with results
// already emptied.
constexpr size_t kMaxSelfCrossings = size_t{1} << 22;

// Segments whose boxes are apart cannot meet: most pairs are answered here, before the exact test.
bool Cross(const PolyNode& a0, const PolyNode& a1, const PolyNode& b0, const PolyNode& b1, POINT* p) {
  // The comparisons are strict, so boxes that merely touch, such as x 0..5 and 5..9, still reach
  // the exact test.
  if (std::max(a0.x, a1.x) < std::min(b0.x, b1.x) || std::max(b0.x, b1.x) < std::min(a0.x, a1.x) ||
      std::max(a0.y, a1.y) < std::min(b0.y, b1.y) || std::max(b0.y, b1.y) < std::min(a0.y, a1.y))
    return false;
  return SegmentIntersect(Pt(a0), Pt(a1), Pt(b0), Pt(b1), p) != 0;
}

}  // namespace

int ResolveSelfIntersections(std::vector<PolyNode>& o) {
  const int n = static_cast<int>(o.size());
  if (n < 2 || !SamePoint(o.front(), o.back())) return n;
  std::vector<PolyNode> b = o;
  int start = 0, end = n - 1;
  if (IsMarker(b.back())) {
    // The head of the outline crossing its tail bounds the part that is kept.
    bool found = false;
    // s climbs from the head while e falls from the tail, so the first hit is the earliest head
    // segment with its latest tail partner. The bound e >= s + 2 leaves a whole segment between
    // them, since neighbours always meet at their shared point.
    for (int s = 1; s < n && !found; ++s)
      for (int e = n - 2; e >= s + 2 && !found; --e) {
        POINT p;
        if (!Cross(b[s - 1], b[s], o[e - 1], o[e], &p)) continue;
        found = true;
        start = SamePoint(b[s], p) ? s : s - 1;
        b[start] = {NODE_LINE, p.x, p.y};
        end = SamePoint(o[e - 1], p) ? e - 1 : e;
        b[end].x = p.x, b[end].y = p.y;
      }
    if (!found) {
      o.back().flags = NODE_LINE;
      b.back().flags = NODE_LINE;
    }
  }

  std::vector<PolyNode> out{b[start]};
  bool skipping = false;
  for (int i = start + 1; i <= end; ++i) {
    // The marker is not kept, but it stays in b as the start point of the next segment tested.
    if (IsMarker(b[i])) {
      skipping = true;
      continue;
    }
    if (!skipping) {
      out.push_back(b[i]);
      continue;
    }
    // While skipping, the outline comes back where it crosses what was kept.
    const int lowest = i == end ? 2 : 1;
    // Going from the newest kept segment back cuts the shortest stretch. The outline's last
    // segment ends on the first kept point and would meet segment 1 there, hence the lower bound
    // of 2. A crossing at k = 3 keeps out[0] to out[2] and drops the rest.
    for (int k = static_cast<int>(out.size()) - 1; k >= lowest; --k) {
      POINT p;
      if (!Cross(b[i - 1], b[i], out[k - 1], out[k], &p)) continue;
      out.resize(static_cast<size_t>(k));
      if (!SamePoint(out.back(), p)) out.push_back({NODE_LINE, p.x, p.y});
      if (!SamePoint(b[i], p)) out.push_back(b[i]);
      skipping = false;
      break;
    }
  }
  if (!SamePoint(out.back(), out.front())) out.push_back({NODE_LINE, out.front().x, out.front().y});
  // The entries keep their flags: the offset outline's tags tell the refit which points came from
  // which segment. A marker taken as the range's end is a plain point.
  for (PolyNode& node : out)
    if (IsMarker(node)) node.flags = NODE_LINE;
  o = std::move(out);
  return static_cast<int>(o.size());
}

int RemoveDuplicateNodes(PolyNode* nodes, int n) {
  if (n <= 0 || !nodes) return 0;
  std::vector<PolyNode> kept;
  kept.reserve(static_cast<size_t>(n));
  bool dropped = false;
  for (int i = 0; i < n; ++i) {
    const DWORD type = NodeType(nodes[i]);
    // Neighbours are compared in the source array, which is rewritten only after the loop, so a
    // row of equal line nodes shrinks to its first.
    const bool repeat = i >= 1 && type == NODE_LINE && SamePoint(nodes[i], nodes[i - 1]);
    const bool empty = i >= 3 && type == NODE_BEZIER_END && SamePoint(nodes[i], nodes[i - 3]) &&
                       kept.size() >= 3 && NodeType(kept.back()) == NODE_BEZIER2;
    if (!repeat && !empty) {
      kept.push_back(nodes[i]);
      continue;
    }
    dropped = true;
    if (empty) kept.resize(kept.size() - 2);
    // The bits beside the type on a dropped last node move to the node that is now last, so the
    // subpath's end marks survive.
    if (i == n - 1 && !kept.empty()) kept.back().flags |= nodes[i].flags & ~NODE_TYPE_MASK;
  }
  if (!dropped) return n;
  std::copy(kept.begin(), kept.end(), nodes);
  return static_cast<int>(kept.size());
}

int ContourSubpath(NodePieces& results, const PolyNode* nodes, int n) {
  results.clear();
  if (n <= 0 || !nodes) return 0;
  if (!SamePoint(nodes[0], nodes[n - 1])) {
    results.emplace_back(nodes, nodes + n);
    return 1;
  }
  if (n < 2) return 0;
  const FlatSubpath s = FlattenForWalk(nodes, n, 0);
  std::vector<SegmentCrossing> lists;
  size_t total = 0;
  if (!CollectCrossings(s, s, 0, true, lists, &total, kMaxSelfCrossings)) return -1;
  SortCrossings(lists);
  FragmentJoiner joiner;
  WalkCrossings(s, lists, false, 16000, joiner);
  results = joiner.Take();
  return static_cast<int>(results.size());
}
