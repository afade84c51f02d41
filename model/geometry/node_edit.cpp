/*
 * Edits paths of line and cubic segments through a selection of node indexes, and finds the
 * segment under a point. The operations leave their input path alone and build a new one in one of
 * two ways. Those that restructure a path cut it into subpaths, rebuild the node list of each one
 * they change and let Finish write the flags again. Those that replace single segments go through
 * RewriteSegments, which copies the nodes in one pass and derives the counts from the NODE_LAST
 * flags, so replacements must carry those flags over.
 */
#include "model/geometry/node_edit.h"

#include <algorithm>
#include <cstdlib>

#include "model/geometry/bezier.h"
#include "model/geometry/curve_fit.h"
#include "model/geometry/fragment_joiner.h"
#include "model/geometry/numeric.h"
#include "model/geometry/primitives.h"
#include "model/geometry/shape_makers.h"

namespace {

// A subpath as the path index of its first node and its number of nodes, control points included.
struct Span {
  int start, n;
};

// The subpaths of the path; counts that do not describe the nodes give none.
std::vector<Span> Subpaths(const NodePath& p) {
  std::vector<Span> out;
  if (!NodeCountsValid(p.counts.data(), p.SubpathCount(), p.TotalNodes())) return out;
  int at = 0;
  for (int c : p.counts) {
    if (c > 0) out.push_back({at, c});
    at += c;
  }
  return out;
}

bool OnCurve(const PolyNode& n) { return NodeType(n) == NODE_LINE || NodeType(n) == NODE_BEZIER_END; }
bool IsLast(const PolyNode& n) { return (n.flags & NODE_LAST) != 0; }
bool SamePoint(const PolyNode& a, const PolyNode& b) { return a.x == b.x && a.y == b.y; }
POINT Pt(const PolyNode& n) { return {n.x, n.y}; }
PolyNode Node(DWORD type, POINT p) { return {type, p.x, p.y}; }

// A cubic needs all three following nodes within n, so control points cut off by the end of the
// array are not taken for a curve.
bool IsCubicAt(const PolyNode* s, int n, int i) {
  return i + 3 < n && NodeType(s[i + 1]) == NODE_BEZIER1 && NodeType(s[i + 2]) == NODE_BEZIER2 &&
         NodeType(s[i + 3]) == NODE_BEZIER_END;
}

// Compares the end points and not NODE_CLOSED, so a subpath that returns to its start counts as
// closed whatever its flags say.
bool Closed(const PolyNode* s, int n) { return n >= 2 && SamePoint(s[0], s[n - 1]); }

// One flag per node: selected. Indexes outside the array are ignored; with onCurve set control
// points leave the selection.
std::vector<char> Mask(const NodePath& p, const NodeSelection& sel, bool onCurve) {
  // The mask drops the order and the repeats of the selection; operations that depend on the order
  // read the selection itself.
  std::vector<char> m(p.nodes.size());
  for (int i : sel)
    if (i >= 0 && i < p.TotalNodes() && (!onCurve || OnCurve(p.nodes[static_cast<size_t>(i)])))
      m[static_cast<size_t>(i)] = 1;
  return m;
}

// Indexes (within the subpath) of its on-curve nodes, walking segment by segment.
std::vector<int> OnCurveNodes(const PolyNode* s, int n) {
  // The last entry is n - 1, which is why callers drop it on a closed subpath, where it repeats
  // node 0. A line, a cubic and a line over six nodes (0 to 5) give 0, 1, 4, 5.
  std::vector<int> on{0};
  for (int i = 0; i + 1 < n;) {
    i += IsCubicAt(s, n, i) ? 3 : 1;
    on.push_back(i);
  }
  return on;
}

// First node 0x41; last node its type with NODE_LAST, and NODE_CLOSED when it ends on the first
// point (or is forced closed, moved onto the first point).
void Finish(std::vector<PolyNode>& sub, bool closed) {
  if (sub.empty()) return;
  if (closed && sub.size() >= 2) sub.back().x = sub.front().x, sub.back().y = sub.front().y;
  sub.front().flags = NODE_FIRST | NODE_LINE;
  for (size_t i = 1; i < sub.size(); ++i) sub[i].flags = NodeType(sub[i]);
  PolyNode& last = sub.back();
  last.flags = NodeType(last) | NODE_LAST;
  // The coordinates decide here even when closed is false: a subpath meant to stay open must not
  // end on its first point.
  if (sub.size() >= 2 && SamePoint(last, sub.front())) last.flags |= NODE_CLOSED;
  NormalizeSubpathFlags(sub.data(), static_cast<int>(sub.size()));
}

void AddCopy(NodePath& out, const NodePath& in, const Span& s) {
  out.AddSubpath(in.nodes.data() + s.start, s.n);
}

// Node counts rebuilt from the NODE_LAST flags.
void Recount(NodePath& p) {
  p.counts.clear();
  int run = 0;
  for (const PolyNode& n : p.nodes) {
    ++run;
    if (IsLast(n)) p.counts.push_back(run), run = 0;
  }
  // Nodes after the last NODE_LAST still form a subpath, so the counts add up to the number of
  // nodes.
  if (run > 0) p.counts.push_back(run);
}

struct SelectedSegment {
  int node;  // its first on-curve node (path index)
  bool curve;
};

// A segment counts as selected when its first node and the node right after it stand next to each
// other in the selection, in that order. For a cubic the second one is its first control point, so
// the end node need not be selected.
std::vector<SelectedSegment> SelectedSegments(const NodePath& p, const NodeSelection& sel) {
  std::vector<SelectedSegment> out;
  const int total = p.TotalNodes();
  for (size_t k = 0; k + 1 < sel.size(); ++k) {
    const int a = sel[k], b = sel[k + 1];
    // Node a being the last of its subpath means that a + 1 starts another one, with no segment
    // between them.
    if (a < 0 || b != a + 1 || b >= total || IsLast(p.nodes[static_cast<size_t>(a)])) continue;
    const PolyNode& nb = p.nodes[static_cast<size_t>(b)];
    if (NodeType(nb) == NODE_LINE && !(nb.flags & NODE_FIRST))
      out.push_back({a, false});
    else if (NodeType(nb) == NODE_BEZIER1 && IsCubicAt(p.nodes.data(), total, a))
      out.push_back({a, true});
  }
  return out;
}

int SubpathFirst(const PolyNode* nodes, int i) {
  while (i > 0 && !(nodes[i].flags & NODE_FIRST)) --i;
  return i;
}

}  // namespace

// Tests the segments in path order and stops at the first hit, appending its nodes to sel. Returns
// 0 for a line, the index of the flattened piece for a cubic and -1 for no hit; foot is written on
// a hit only. The piece index is counted on the same flattening that DragCurveSegment uses for
// grab.
int SelectSegmentAt(int count, const PolyNode* nodes, int x, int y, int tolerance, NodeSelection& sel,
                    POINT* foot) {
  POINT hit{0, 0};
  auto add = [&](int i) {
    // The closing node lies on the first node, so both are selected. The first one goes to the
    // front, which keeps the nodes of the segment adjacent for SelectedSegments.
    if ((nodes[i].flags & (NODE_LAST | NODE_CLOSED)) == (NODE_LAST | NODE_CLOSED))
      sel.insert(sel.begin(), SubpathFirst(nodes, i));
    sel.push_back(i);
  };
  for (int i = 0; i < count - 1;) {
    if (IsLast(nodes[i])) {  // the next node starts another subpath
      ++i;
      continue;
    }
    if (NodeType(nodes[i + 1]) == NODE_LINE) {
      const POINT seg[2] = {Pt(nodes[i]), Pt(nodes[i + 1])};
      if (HitTestPolyline(2, seg, x, y, tolerance, &hit) >= 0) {
        add(i);
        add(i + 1);
        if (foot) *foot = hit;
        return 0;
      }
      ++i;
      continue;
    }
    // Neither a line nor a complete cubic: moves on by one node, so that stray control points
    // cannot stall the loop.
    if (!IsCubicAt(nodes, count, i)) {
      ++i;
      continue;
    }
    POINT flat[64];
    const int n = FlattenBezierAuto(flat, nodes + i);
    const int piece = HitTestPolyline(n, flat, x, y, tolerance, &hit);
    if (piece >= 0) {
      for (int k = 0; k < 4; ++k) add(i + k);
      if (foot) *foot = hit;
      return piece;
    }
    i += 3;
  }
  return -1;
}

bool DeleteSelectedNodes(const NodePath& path, const NodeSelection& selection, NodePath& out) {
  // out is emptied before path is read, so the two must be different objects.
  out = NodePath{};
  const std::vector<char> mask = Mask(path, selection, true);
  for (const Span& sp : Subpaths(path)) {
    const PolyNode* s = path.nodes.data() + sp.start;
    const int n = sp.n;
    const bool closed = Closed(s, n);
    std::vector<int> on = OnCurveNodes(s, n);
    // From here on node 0 stands for the closing node as well, and positions run from 0 to m - 1
    // around the ring.
    if (closed) on.pop_back();
    const int m = static_cast<int>(on.size());
    std::vector<char> sel(static_cast<size_t>(m));
    int selected = 0;
    for (int k = 0; k < m; ++k)
      selected += sel[static_cast<size_t>(k)] = mask[static_cast<size_t>(sp.start + on[k])];
    // Selecting only the closing node deletes the same point as selecting node 0.
    if (closed && mask[static_cast<size_t>(sp.start + n - 1)] && !sel[0]) sel[0] = 1, ++selected;
    if (selected == 0) {
      AddCopy(out, path, sp);
      continue;
    }
    // A subpath of one segment goes with any of its nodes.
    if (selected == m || n < 3 || (n < 5 && NodeType(s[n - 1]) != NODE_LINE)) continue;

    // The nodes of the segment that leaves on-curve node k (the closing segment for the last
    // node of a closed subpath): from on[k] to its end index.
    auto segEnd = [&](int k) { return k + 1 < m ? on[k + 1] : n - 1; };
    // The walk has to start on a node that stays, and one exists because not all are selected.
    // When node 0 of a closed subpath goes, the last kept node is taken, so the run across the
    // seam is bridged as one stretch.
    int first = 0;
    if (closed && sel[0]) {
      for (int k = m - 1; k >= 0; --k)
        if (!sel[static_cast<size_t>(k)]) {
          first = k;
          break;
        }
    } else {
      while (sel[static_cast<size_t>(first)]) ++first;
    }
    std::vector<PolyNode> sub{Node(NODE_LINE, Pt(s[on[first]]))};
    // An open subpath is walked from first to its end, a closed one all the way round. Selected
    // nodes at the ends of an open subpath are cut off, not bridged: with five nodes and 0 and 4
    // selected, first is 1, three segments are walked, and nodes 1 to 3 remain.
    const int steps = closed ? m : m - 1 - first;
    // The original nodes since the last kept node. They are copied as they are if nothing between
    // was deleted, and otherwise replaced by one segment.
    std::vector<PolyNode> stretch{s[on[first]]};
    bool removed = false;
    for (int step = 1; step <= steps; ++step) {
      const int k = (first + step - 1) % m;  // segment leaving k
      const int endIdx = segEnd(k);
      for (int i = on[k] + 1; i <= endIdx; ++i) stretch.push_back(s[i]);
      const int next = (k + 1) % m;
      if (!closed && next == 0) break;
      // The stretch keeps growing over deleted nodes until a kept one ends it. Deleting corner 1
      // of a square collects 0, 1, 2 and writes a line from 0 to 2.
      if (sel[static_cast<size_t>(next)] && !(closed && next == first)) {
        removed = true;
        continue;
      }
      // The last segment of the stretch decides whether the bridge is a line or a cubic. The type
      // is read at endIdx because the closing node holds the type of the closing segment, while
      // node 0 does not.
      const bool intoCubic = NodeType(s[endIdx]) == NODE_BEZIER_END;
      const PolyNode end = closed && next == 0 ? s[0] : s[on[next]];
      if (!removed) {
        for (size_t i = 1; i < stretch.size(); ++i) sub.push_back(stretch[i]);
      } else if (!intoCubic) {
        sub.push_back(Node(NODE_LINE, Pt(end)));
      } else {
        PolyNode fitted[4];
        fitted[0] = stretch.front();
        FitPathToCubic(stretch.data(), static_cast<int>(stretch.size()), fitted);
        // The fit may end beside the kept node, so the end is set to its exact position.
        fitted[3] = {NODE_BEZIER_END, end.x, end.y};
        sub.insert(sub.end(), fitted + 1, fitted + 4);
      }
      // The next stretch starts on the node just reached, which is in sub already.
      stretch.assign(1, s[endIdx]);
      removed = false;
    }
    // An open subpath with a single node left has no segment and is dropped.
    if (sub.size() < 2) continue;
    Finish(sub, closed);
    out.AddSubpath(sub);
  }
  return out.SubpathCount() > 0;
}

// Cuts subpaths open at selected on-curve nodes. Last nodes are left out of the mask: an open end
// has nothing to cut, and a closed subpath is cut there through node 0.
NodePath SplitNodes(const NodePath& path, const NodeSelection& selection) {
  std::vector<char> mask(path.nodes.size());
  for (int i : selection)
    if (i >= 0 && i < path.TotalNodes() && OnCurve(path.nodes[static_cast<size_t>(i)]) &&
        !IsLast(path.nodes[static_cast<size_t>(i)]))
      mask[static_cast<size_t>(i)] = 1;
  NodePath out;
  for (const Span& sp : Subpaths(path)) {
    const PolyNode* s = path.nodes.data() + sp.start;
    const int n = sp.n;
    // k: the selected node of this subpath that comes last in the selection.
    int k = -1;
    for (auto it = selection.rbegin(); it != selection.rend() && k < 0; ++it)
      if (*it >= sp.start && *it < sp.start + n && mask[static_cast<size_t>(*it)]) k = *it - sp.start;
    if (k < 0) {
      AddCopy(out, path, sp);
      continue;
    }
    const bool closed = Closed(s, n);
    // Shifts a cut end by 1000 units on both axes so that the two sides come apart. Finish would
    // otherwise mark a ring that is cut once as closed again, since its ends would still coincide.
    // The sum is made in 64 bits and clamped, so it cannot wrap.
    auto moved = [](PolyNode p, LONG d) {
      p.x = ClampToInt(int64_t{p.x} + d), p.y = ClampToInt(int64_t{p.y} + d);
      return p;
    };
    // The part that leaves node k comes first. In an open subpath it is complete at the end of the
    // subpath; in a closed one it runs on over the closing node into node 1.
    std::vector<PolyNode> piece(s + k, s + n);
    if (!closed) {
      Finish(piece, false);
      out.AddSubpath(piece);
      piece.clear();
    }
    // A ring cut at node 0 has no nodes left to walk up to k, so its single piece is written here.
    if (closed && k == 0) {
      piece.back() = moved(piece.back(), -1000);
      Finish(piece, false);
      out.AddSubpath(piece);
      continue;
    }
    // Cutting a closed square (nodes 0 to 4) at 1 and 3, with 3 selected last, gives 3, 4, 1 and
    // then 1, 2, 3. Node 0 is skipped in a ring because the closing node has already been added.
    for (int i = closed ? 1 : 0; i <= k; ++i) {
      const bool cut = mask[static_cast<size_t>(sp.start + i)] && !(i == 0 && !closed);
      if (!cut) {
        piece.push_back(s[i]);
        continue;
      }
      piece.push_back(moved(s[i], -1000));
      Finish(piece, false);
      if (piece.size() >= 2) out.AddSubpath(piece);
      piece.clear();
      // The part that leaves k was written or begun before the loop, so no new piece starts there.
      if (i != k) piece.push_back(moved(s[i], 1000));
    }
  }
  return out;
}

// Joins two picked end nodes: of one open subpath by closing it, of two subpaths by making them
// one. Unless exactly two ends of open subpaths are picked, the path comes back unchanged.
NodePath JoinNodes(const NodePath& path, const NodeSelection& selection) {
  const std::vector<Span> subs = Subpaths(path);
  std::vector<int> picked;
  for (int i : selection) {
    if (i < 0 || i >= path.TotalNodes()) continue;
    const PolyNode& nd = path.nodes[static_cast<size_t>(i)];
    if (!OnCurve(nd) || (IsLast(nd) && (nd.flags & NODE_CLOSED))) continue;
    picked.push_back(i);
  }
  auto spanOf = [&](int i) {
    for (size_t k = 0; k < subs.size(); ++k)
      if (i >= subs[k].start && i < subs[k].start + subs[k].n) return static_cast<int>(k);
    return -1;
  };
  NodePath copy = path;
  if (picked.size() != 2) return copy;
  const int sa = spanOf(picked[0]), sb = spanOf(picked[1]);
  if (sa < 0 || sb < 0) return copy;
  const Span A = subs[static_cast<size_t>(sa)], B = subs[static_cast<size_t>(sb)];
  auto isEnd = [&](int i, const Span& s) { return i == s.start || i == s.start + s.n - 1; };
  auto closedFlag = [&](const Span& s) {
    return (path.nodes[static_cast<size_t>(s.start + s.n - 1)].flags & NODE_CLOSED) != 0;
  };
  if (!isEnd(picked[0], A) || !isEnd(picked[1], B) || closedFlag(A) || closedFlag(B) || A.n < 2 || B.n < 2)
    return copy;
  const PolyNode* a = path.nodes.data() + A.start;
  const PolyNode* b = path.nodes.data() + B.start;
  std::vector<PolyNode> joined;
  if (sa == sb) {
    if (picked[0] == picked[1]) return copy;
    // Both ends belong to one subpath: Finish moves the last node onto the first, so the first
    // keeps its place.
    joined.assign(a, a + A.n);
    Finish(joined, true);
  } else {
    auto oriented = [](const PolyNode* s, int n, bool reverse) {
      return reverse ? ReverseSubpath(s, n) : std::vector<PolyNode>(s, s + n);
    };
    // The subpath written first supplies the joint and the other one loses its picked node. With
    // the end of A picked, A leads and B follows from its picked node; with the start of A picked,
    // B leads and ends on its picked node. B is reversed where its direction does not fit, so A
    // keeps its own.
    if (picked[0] == A.start + A.n - 1) {
      joined.assign(a, a + A.n);
      const std::vector<PolyNode> tail = oriented(b, B.n, picked[1] != B.start);  // starts at B's node
      joined.insert(joined.end(), tail.begin() + 1, tail.end());
    } else {
      joined = oriented(b, B.n, picked[1] == B.start);  // ends at B's node
      joined.insert(joined.end(), a + 1, a + A.n);
    }
    Finish(joined, false);
  }
  // The joined subpath moves to the front, which changes the path indexes of the others.
  NodePath out;
  out.AddSubpath(joined);
  for (size_t k = 0; k < subs.size(); ++k)
    if (static_cast<int>(k) != sa && static_cast<int>(k) != sb) AddCopy(out, path, subs[k]);
  return out;
}

// Replaces the stretch between selected nodes of one subpath by a line (mode 1), one fitted cubic
// (2) or two axis-parallel lines whose corner has the x of the start (3) or of the end (4). An
// unusable selection gives the path back unchanged.
NodePath ConnectEndNodes(const NodePath& path, const NodeSelection& selection, int mode) {
  NodePath copy = path;
  if (mode < 1 || mode > 4) return copy;
  const std::vector<Span> subs = Subpaths(path);
  std::vector<int> picked;
  for (int i : selection) {
    if (i < 0 || i >= path.TotalNodes()) continue;
    const PolyNode& nd = path.nodes[static_cast<size_t>(i)];
    if (!OnCurve(nd) || (IsLast(nd) && (nd.flags & NODE_CLOSED))) continue;
    if (std::find(picked.begin(), picked.end(), i) == picked.end()) picked.push_back(i);
  }
  if (picked.size() < 2) return copy;
  const Span* sp = nullptr;
  size_t spIndex = 0;
  for (size_t k = 0; k < subs.size(); ++k)
    if (picked[0] >= subs[k].start && picked[0] < subs[k].start + subs[k].n) sp = &subs[k], spIndex = k;
  if (!sp) return copy;
  const PolyNode* s = path.nodes.data() + sp->start;
  const int n = sp->n;
  const bool closed = Closed(s, n);
  std::vector<int> on = OnCurveNodes(s, n);
  if (closed) on.pop_back();
  const int m = static_cast<int>(on.size());
  std::vector<int> pos;  // positions among the on-curve nodes, in selection order
  for (int i : picked) {
    const auto it = std::find(on.begin(), on.end(), i - sp->start);
    // All picked nodes must lie in the subpath of the first one.
    if (i < sp->start || i >= sp->start + n || it == on.end()) return copy;
    pos.push_back(static_cast<int>(it - on.begin()));
  }
  // The stretch runs from position from to position to, forward, wrapping when to < from.
  int from, to;
  if (pos.size() == 2) {
    const int a = std::min(pos[0], pos[1]), b = std::max(pos[0], pos[1]);
    // Two nodes are connected over the shorter way round, counted in on-curve nodes, with ties
    // going forward. With m = 8, positions 1 and 6 are 5 apart forward and 3 across the seam, so
    // the stretch runs from 6 to 1. The two ends of an open subpath also wrap, which closes it.
    if (b - a <= m - b + a)
      from = a, to = b;
    else
      from = b, to = a;
  } else {
    std::vector<int> sorted = pos;
    std::sort(sorted.begin(), sorted.end());
    // Consecutive positions, possibly wrapping past the end of the ring.
    int gap = -1;
    // Three or more nodes must be neighbours around the ring, which leaves exactly one gap; the
    // stretch ends before it and starts after it. With m = 8, positions 0, 1, 7 have their gap
    // after 1, giving from 7 and to 1.
    for (size_t k = 0; k < sorted.size(); ++k) {
      const int next = k + 1 < sorted.size() ? sorted[k + 1] : sorted[0] + m;
      if (next - sorted[k] != 1) {
        if (gap >= 0) return copy;
        gap = static_cast<int>(k);
      }
    }
    if (gap < 0) return copy;  // the whole ring
    to = sorted[static_cast<size_t>(gap)];
    from = sorted[(static_cast<size_t>(gap) + 1) % sorted.size()];
    if (!closed && from > to) return copy;  // an open subpath's run cannot pass its gap
  }
  const bool wraps = from > to;
  const PolyNode startNode = s[on[from]], endNode = s[on[to]];
  std::vector<PolyNode> sub;
  if (!wraps) {
    sub.assign(s, s + on[from] + 1);
  } else {
    // A wrapping stretch contains the seam, so what is kept is the single run from to up to from.
    // The new segment then leads back to its start.
    sub.assign(s + on[to], s + on[from] + 1);
  }
  switch (mode) {
    case 1:
      sub.push_back(Node(NODE_LINE, Pt(endNode)));
      break;
    case 2: {
      std::vector<PolyNode> stretch;
      // Across the seam the cubic is fitted to the two end nodes alone; otherwise it follows all
      // the nodes it replaces.
      if (wraps)
        stretch = {startNode, endNode};
      else
        stretch.assign(s + on[from], s + on[to] + 1);
      PolyNode fitted[4];
      fitted[0] = startNode;
      FitPathToCubic(stretch.data(), static_cast<int>(stretch.size()), fitted);
      fitted[3] = {NODE_BEZIER_END, endNode.x, endNode.y};
      sub.insert(sub.end(), fitted + 1, fitted + 4);
      break;
    }
    case 3:
      sub.push_back({NODE_LINE, startNode.x, endNode.y});
      sub.push_back(Node(NODE_LINE, Pt(endNode)));
      break;
    default:
      sub.push_back({NODE_LINE, endNode.x, startNode.y});
      sub.push_back(Node(NODE_LINE, Pt(endNode)));
      break;
  }
  if (!wraps) sub.insert(sub.end(), s + on[to] + 1, s + n);
  // A wrapping stretch closes the subpath even if it was open.
  Finish(sub, closed || wraps);
  NodePath out;
  for (size_t k = 0; k < subs.size(); ++k) {
    if (k == spIndex)
      out.AddSubpath(sub);
    else
      AddCopy(out, path, subs[k]);
  }
  return out;
}

// Moves the selected on-curve nodes to the middle of their bounds, in x when flag is set and in y
// otherwise: x values of 100 and 300 both become 200. Control points stay where they are, and
// fewer than two nodes change nothing.
NodePath AlignNodes(const NodePath& path, const NodeSelection& selection, int flag) {
  NodePath out = path;
  const std::vector<char> mask = Mask(path, selection, true);
  RECT r;
  ResetBounds(&r);
  int count = 0;
  for (size_t i = 0; i < mask.size(); ++i)
    if (mask[i]) GrowBounds(path.nodes[i].x, path.nodes[i].y, &r), ++count;
  if (count < 2) return out;
  // The 64-bit sum keeps two far-out coordinates from overflowing.
  const LONG x = ClampToInt((int64_t{r.left} + r.right) / 2), y = ClampToInt((int64_t{r.top} + r.bottom) / 2);
  for (size_t i = 0; i < mask.size(); ++i)
    if (mask[i]) (flag ? out.nodes[i].x : out.nodes[i].y) = flag ? x : y;
  return out;
}

namespace {

// Rebuilds the node array with every selected segment replaced by replace(segment, out).
template <typename Replace>
NodePath RewriteSegments(const NodePath& path, const std::vector<SelectedSegment>& segs, Replace replace) {
  // replace appends everything after the segment's first node, the end node included, and that end
  // node must keep its NODE_LAST flag for Recount.
  NodePath out;
  std::vector<char> starts(path.nodes.size());
  std::vector<char> curve(path.nodes.size());
  for (const SelectedSegment& s : segs)
    starts[static_cast<size_t>(s.node)] = 1, curve[static_cast<size_t>(s.node)] = s.curve;
  const int total = path.TotalNodes();
  bool written = false;  // node i was already written as the end of a replaced segment
  for (int i = 0; i < total;) {
    if (!written) out.nodes.push_back(path.nodes[static_cast<size_t>(i)]);
    written = false;
    if (!starts[static_cast<size_t>(i)]) {
      ++i;
      continue;
    }
    const bool c = curve[static_cast<size_t>(i)] != 0;
    replace(path.nodes.data() + i, c, out.nodes);
    i += c ? 3 : 1;
    written = true;
    // An end node that starts another selected segment is left for the next round, which must not
    // write it again. With segments 0-1 and 1-2 each getting a middle node M, the output is 0, M,
    // 1, M, 2.
    if (!starts[static_cast<size_t>(i)]) ++i, written = false;
  }
  Recount(out);
  return out;
}

// The end node of a replacement keeps the flag bits of the end node it replaces.
PolyNode EndWithFlags(DWORD type, POINT p, const PolyNode& old) {
  // Losing NODE_LAST here would merge this subpath with the next one in Recount.
  return {type | (old.flags & ~NODE_TYPE_MASK), p.x, p.y};
}

void SplitLine(const PolyNode* seg, POINT mid, std::vector<PolyNode>& out) {
  out.push_back(Node(NODE_LINE, mid));
  out.push_back(seg[1]);
}

// The first five nodes are the inner ones of the two halves; the sixth is the old end point and
// takes its flags from the old segment.
void SplitCubicInto(const PolyNode* seg, const PolyNode* six, std::vector<PolyNode>& out) {
  out.insert(out.end(), six, six + 5);
  out.push_back(EndWithFlags(NODE_BEZIER_END, Pt(six[5]), seg[3]));
}

}  // namespace

bool ConvertSelectedSegments(const NodePath& path, const NodeSelection& selection, bool toCurves,
                             NodePath& out) {
  // out is cleared before path is read, so it must not be the same object; it stays empty when
  // false is returned.
  out = NodePath{};
  std::vector<SelectedSegment> segs;
  for (const SelectedSegment& s : SelectedSegments(path, selection))
    if (s.curve != toCurves) segs.push_back(s);
  if (segs.empty()) return false;
  out = RewriteSegments(path, segs, [&](const PolyNode* seg, bool curve, std::vector<PolyNode>& nodes) {
    if (!curve) {
      POINT p[4];
      LineToBezier(p, seg[0].x, seg[0].y, seg[1].x, seg[1].y);
      nodes.push_back(Node(NODE_BEZIER1, p[1]));
      nodes.push_back(Node(NODE_BEZIER2, p[2]));
      nodes.push_back(EndWithFlags(NODE_BEZIER_END, p[3], seg[1]));
    } else {
      // Both control points are dropped and the end node stays in place as a line node.
      nodes.push_back(EndWithFlags(NODE_LINE, Pt(seg[3]), seg[3]));
    }
  });
  return true;
}

NodePath InsertMidNodes(const NodePath& path, const NodeSelection& selection) {
  return RewriteSegments(path, SelectedSegments(path, selection),
                         [](const PolyNode* seg, bool curve, std::vector<PolyNode>& nodes) {
                           if (!curve) {
                             // Computed in double, so the difference of two far-apart coordinates
                             // cannot overflow.
                             const POINT mid{TruncToInt(seg[0].x + 0.5 * (double(seg[1].x) - seg[0].x)),
                                             TruncToInt(seg[0].y + 0.5 * (double(seg[1].y) - seg[0].y))};
                             SplitLine(seg, mid, nodes);
                           } else {
                             PolyNode six[6];
                             SplitBezierAtMiddle(seg, six);
                             SplitCubicInto(seg, six, nodes);
                           }
                         });
}

// Splits the selected segments at point. The point is used as given and not projected, so one that
// lies beside a line bends it.
NodePath InsertNodeOnCurve(const NodePath& path, const NodeSelection& selection, POINT point) {
  return RewriteSegments(path, SelectedSegments(path, selection),
                         [point](const PolyNode* seg, bool curve, std::vector<PolyNode>& nodes) {
                           if (!curve) {
                             SplitLine(seg, point, nodes);
                           } else {
                             PolyNode six[6];
                             SplitBezierAtPoint(seg, six, point.x, point.y);
                             SplitCubicInto(seg, six, nodes);
                           }
                         });
}

// Replaces selected corners between two straight segments by cubics. Corners next to a curve and
// the ends of an open subpath stay as they are.
NodePath RoundCorners(const NodePath& path, const NodeSelection& selection, double ratio) {
  const std::vector<char> mask = Mask(path, selection, true);
  NodePath out;
  for (const Span& sp : Subpaths(path)) {
    const PolyNode* s = path.nodes.data() + sp.start;
    const int n = sp.n;
    const bool closed = Closed(s, n);
    std::vector<PolyNode> sub;
    for (int i = 0; i < n; ++i) {
      const bool selected = mask[static_cast<size_t>(sp.start + i)] ||
                            (closed && i == 0 && mask[static_cast<size_t>(sp.start + n - 1)]);
      // A corner between two straight segments: into node i and out of it.
      int prev = -1, next = -1;
      if (i > 0 && NodeType(s[i]) == NODE_LINE) prev = i - 1;
      // Node 0 of a closed subpath is entered by the closing segment. Its other end is n - 2,
      // because n - 1 lies on the corner itself.
      if (i == 0 && closed && n >= 3 && NodeType(s[n - 1]) == NODE_LINE) prev = n - 2;
      if (i + 1 < n && NodeType(s[i + 1]) == NODE_LINE) next = i + 1;
      if (i == n - 1 && closed) next = -1;  // the closing node takes the first node's rounding
      if (!selected || prev < 0 || next < 0) {
        sub.push_back(s[i]);
        continue;
      }
      const POINT c = Pt(s[i]), a = Pt(s[prev]), b = Pt(s[next]);
      // Sides of 1000 and 400 with a ratio of 0.5 give 200: the curve begins and ends 200 from the
      // corner, with its control points at 100. Up to 0.5, the curves at both ends of a side
      // cannot overlap.
      const double d = std::min(SegmentLength(c, a), SegmentLength(c, b)) * ratio;
      POINT p0, p1, p2, p3;
      PointAlongSegment(c, a, d, &p0);
      PointAlongSegment(c, a, d / 2, &p1);
      PointAlongSegment(c, b, d / 2, &p2);
      PointAlongSegment(c, b, d, &p3);
      sub.push_back(Node(NODE_LINE, p0));
      sub.push_back(Node(NODE_BEZIER1, p1));
      sub.push_back(Node(NODE_BEZIER2, p2));
      sub.push_back(Node(NODE_BEZIER_END, p3));
    }
    // A rounded first node of a closed subpath: the subpath now starts on the curve's start and
    // the closing segment ends there.
    if (closed && !sub.empty()) sub.push_back(sub.front()), sub.erase(sub.end() - 2);
    if (closed && sub.size() >= 2) {
      sub.back().flags = NodeType(sub.back());
    }
    Finish(sub, closed);
    out.AddSubpath(sub);
  }
  return out;
}

// Works out new control points for a cubic dragged from start to end; its end nodes stay. grab is
// the index of the flattened piece that was taken hold of. With 15 pieces, 0 to 4 move the first
// control point, 5 to 9 both, and the rest the second.
void DragCurveSegment(int grab, const PolyNode* cubic, POINT* controls, POINT start, POINT end) {
  POINT flat[64];
  const int n = FlattenBezierAuto(flat, cubic) - 1;
  const int m1 = TruncToInt(n * 0.3333333333333333 + 0.5), m2 = TruncToInt(n * 0.6666666666666666 + 0.5);
  const int64_t dx = int64_t{end.x} - start.x, dy = int64_t{end.y} - start.y;
  POINT p1 = Pt(cubic[1]), p2 = Pt(cubic[2]);
  auto move = [](POINT& p, double mx, double my) { p = {TruncToInt(p.x + mx), TruncToInt(p.y + my)}; };
  if (grab < m1) {
    move(p1, double(dx), double(dy));
  } else if (grab < m2) {
    // At the middle of a cubic the two control points together weigh three quarters, so the curve
    // there nearly follows the drag: a drag of 400 shifts them by 540 and the middle by 405.
    const double mx = double(TruncToInt(1.35 * double(dx))), my = double(TruncToInt(1.35 * double(dy)));
    move(p1, mx, my);
    move(p2, mx, my);
  } else {
    move(p2, double(dx), double(dy));
  }
  controls[0] = p1;
  controls[1] = p2;
}

namespace {

// Writes the three nodes that follow a start node. The fitted start c[0] is left out because the
// caller's path already holds that node.
void FitInto(const std::vector<DPoint>& run, PolyNode* out3) {
  POINT c[4];
  FitSingleCubic(c, run.data(), static_cast<int>(run.size()), 1.0);
  out3[0] = Node(NODE_BEZIER1, c[1]);
  out3[1] = Node(NODE_BEZIER2, c[2]);
  out3[2] = Node(NODE_BEZIER_END, c[3]);
}

DPoint D(POINT p) { return {double(p.x), double(p.y)}; }

}  // namespace

void SplitBezierAtMiddle(const PolyNode* cubic, PolyNode* out) {
  POINT flat[64];
  const int n = FlattenBezier(flat, cubic, 4);
  // The split falls at the middle of the flattened points, and both halves contain the point h -
  // 1. With 17 points, h is 8 and the halves are 0 to 7 and 7 to 16.
  const int h = n / 2;
  std::vector<DPoint> a, b;
  for (int i = 0; i < h; ++i) a.push_back(D(flat[i]));
  for (int i = h - 1; i < n; ++i) b.push_back(D(flat[i]));
  FitInto(a, out);
  FitInto(b, out + 3);
  // Set after the fits, which write these nodes too, so that the halves meet on the curve and the
  // end keeps its exact place and flags.
  out[2] = Node(NODE_BEZIER_END, flat[h - 1]);
  out[5] = {cubic[3].flags, cubic[3].x, cubic[3].y};
}

void SplitBezierAtPoint(const PolyNode* cubic, PolyNode* out, int x, int y) {
  POINT flat[64];
  const int n = FlattenBezierAuto(flat, cubic);
  auto d2 = [&](POINT p) {
    const double dx = double(p.x) - x, dy = double(p.y) - y;
    return dx * dx + dy * dy;
  };
  // Finds the flattened piece whose two ends have the smallest sum of squared distances to the
  // point. The point is then put between them: with best = 3, the first half takes points 0 to 3
  // and the second starts at 4. Both halves therefore have at least two points.
  int best = 0;
  for (int j = 1; j + 1 < n; ++j)
    if (d2(flat[j]) + d2(flat[j + 1]) < d2(flat[best]) + d2(flat[best + 1])) best = j;
  const POINT at{x, y};
  std::vector<DPoint> a, b;
  for (int i = 0; i <= best; ++i) a.push_back(D(flat[i]));
  a.push_back(D(at));
  b.push_back(D(at));
  for (int i = best + 1; i < n; ++i) b.push_back(D(flat[i]));
  FitInto(a, out);
  FitInto(b, out + 3);
  // The joint is exactly the given point, even where the fits end beside it.
  out[2] = Node(NODE_BEZIER_END, at);
  out[5] = {cubic[3].flags, cubic[3].x, cubic[3].y};
}
