// The path object's clean-up after shape operations: flat cubics and collinear nodes, repeated
// and crowded nodes, tiny subpaths, and the canonical start of closed subpaths.
#include <algorithm>
#include <cmath>
#include <vector>

#include "model/geometry/bezier.h"
#include "model/geometry/numeric.h"
#include "model/geometry/primitives.h"
#include "model/obj_poly.h"

namespace {

// Reduces a path's subpaths to fewer nodes and puts simplified closed ones in a standard start and
// direction. The member functions share m_nodes, the node list, and m_counts, which cuts it into
// consecutive runs, so the counts must add up to the number of nodes. They pass a per-subpath
// callback to RebuildSubpaths, which renews both together. A closed subpath repeats its first
// point as its last node, so dropping the closing node means moving its flags, and if need be its
// position, to the node before it.
POINT Pt(const PolyNode& n) { return {n.x, n.y}; }
bool SamePoint(const PolyNode& a, const PolyNode& b) { return a.x == b.x && a.y == b.y; }
bool IsClosedRun(const PolyNode* nodes, int n) { return n > 0 && SamePoint(nodes[0], nodes[n - 1]); }
constexpr DWORD kUpperFlags = NODE_LAST | NODE_CLOSED;

// Runs fn(subpath nodes, count, output) over every subpath and replaces nodes and counts by the
// output; fn returns false to copy a subpath unchanged.
template <class Fn>
bool RebuildSubpaths(std::vector<PolyNode>& nodes, std::vector<int>& counts, Fn fn) {
  // The callback appends to an output shared by all subpaths, so it may touch only what lies
  // beyond the size it found on entry.
  std::vector<PolyNode> out;
  out.reserve(nodes.size());
  bool changed = false;
  size_t start = 0;
  for (int& c : counts) {
    const size_t first = out.size();
    if (!fn(nodes.data() + start, c, out))
      out.insert(out.end(), nodes.begin() + start, nodes.begin() + start + c);
    start += c;
    const int kept = static_cast<int>(out.size() - first);
    // Only a different node count is noticed; moved nodes or altered flags alone leave the result
    // false.
    changed |= kept != c;
    // An emptied subpath stays in the list with count 0, and the caller has to erase it.
    c = kept;
  }
  nodes = std::move(out);
  return changed;
}

}  // namespace

// Control points are skipped because the curve need not pass through them. The strict comparison
// keeps the earlier of equal nodes, so a lowest start point gives 0, not the index of its closing
// repeat.
int FindLowestNode(const PolyNode* nodes, int count) {
  if (count <= 0) return 0;
  if (!IsClosedRun(nodes, count)) return -1;
  int best = -1;
  for (int i = 0; i < count; ++i) {
    const DWORD type = NodeType(nodes[i]);
    if (type == NODE_BEZIER1) {
      i += 1;  // the loop's step lands on the cubic's end
      continue;
    }
    if (type != NODE_LINE && type != NODE_BEZIER_END) continue;
    if (best < 0 || nodes[i].y < nodes[best].y || (nodes[i].y == nodes[best].y && nodes[i].x < nodes[best].x))
      best = i;
  }
  return best;
}

// Decides from the turn at node k whether to rotate the subpath or to reverse it as well. The
// result is built aside and copied back at the end, so an early return leaves the nodes untouched.
void RestartClosedPath(PolyNode* nodes, int n, int k) {
  if (k < 0 || k >= n || n < 3 || !IsClosedRun(nodes, n)) return;
  const int kp = k == n - 1 ? 0 : k;
  // Node n - 1 repeats node 0, so the neighbour before node 0 is n - 2.
  const int p = kp == 0 ? n - 2 : kp - 1;
  const int q = kp + 1;
  const int into = kp == 0 ? n - 1 : kp;  // the node that describes the segment into kp
  const bool cubicIn = NodeType(nodes[into]) == NODE_BEZIER_END && into >= 3;
  const bool cubicOut = NodeType(nodes[q]) == NODE_BEZIER1 && kp + 3 < n;
  POINT A = Pt(nodes[p]), B = Pt(nodes[kp]), C = Pt(nodes[q]);
  // Beside a cubic, the neighbouring nodes are control points and the curve may dip below node k.
  // Both segments are therefore flattened into one polyline and the direction is taken at its
  // lowest point.
  if (cubicIn || cubicOut) {
    std::vector<POINT> line;
    POINT buf[128];
    if (cubicIn) {
      const int m = FlattenBezierAuto(buf, &nodes[into - 3]);
      line.assign(buf, buf + m);
    } else {
      line = {Pt(nodes[p]), Pt(nodes[kp])};
    }
    if (cubicOut) {
      const int m = FlattenBezierAuto(buf, &nodes[kp]);
      line.insert(line.end(), buf + 1, buf + m);
    } else {
      line.push_back(Pt(nodes[q]));
    }
    size_t low = 0;
    for (size_t i = 1; i < line.size(); ++i)
      if (line[i].y < line[low].y) low = i;
    // Keeps a point on both sides of the chosen one, as A and C are read from there.
    low = std::clamp<size_t>(low, 1, line.size() - 2);
    A = line[low - 1], B = line[low], C = line[low + 1];
  }
  int dir;
  if (A.x < B.x && B.x < C.x)
    dir = 1;
  else if (A.x > B.x && B.x > C.x)
    dir = -1;
  else {
    dir = ClassifyPoint(A, B, C);
    if (dir == 2) dir = A.x > C.x ? -1 : 1;
  }

  std::vector<PolyNode> out;
  out.reserve(n);
  if (dir != -1) {
    if (kp == 0) return;
    out.push_back({NODE_FIRST | NODE_LINE, nodes[kp].x, nodes[kp].y});
    for (int i = kp + 1; i < n; ++i) out.push_back({NodeType(nodes[i]), nodes[i].x, nodes[i].y});
    // Starts at 1 because node 0 was already output as node n - 1. With n = 5 and kp = 2 the order
    // is 2, 3, 4, 1, 2.
    for (int i = 1; i <= kp; ++i) out.push_back({NodeType(nodes[i]), nodes[i].x, nodes[i].y});
  } else {
    out.push_back({NODE_FIRST | NODE_LINE, nodes[kp].x, nodes[kp].y});
    int cur = kp;
    // A node's type describes the segment leading into it, so walking back emits a cubic's control
    // points swapped, then its start. With n = 5 and kp = 2 the order is 2, 1, 0, 3, 2.
    while (static_cast<int>(out.size()) < n) {
      if (cur == 0) cur = n - 1;
      if (NodeType(nodes[cur]) == NODE_BEZIER_END) {
        if (cur < 3) return;  // broken cubic: leave the subpath as it is
        out.push_back({NODE_BEZIER1, nodes[cur - 1].x, nodes[cur - 1].y});
        out.push_back({NODE_BEZIER2, nodes[cur - 2].x, nodes[cur - 2].y});
        out.push_back({NODE_BEZIER_END, nodes[cur - 3].x, nodes[cur - 3].y});
        cur -= 3;
      } else {
        if (cur < 1) return;
        out.push_back({NODE_LINE, nodes[cur - 1].x, nodes[cur - 1].y});
        cur -= 1;
      }
    }
    if (static_cast<int>(out.size()) != n) return;
  }
  out.back().flags = NodeType(out.back()) | NODE_LAST | NODE_CLOSED;
  std::copy(out.begin(), out.end(), nodes);
}

// Works once per object until m_bSimplified is cleared; open subpaths and those under four nodes
// are copied unchanged.
void CObjPoly::SimplifyContours() {
  if (m_bSimplified) return;
  m_bSimplified = TRUE;
  if (m_counts.empty()) {
    m_nodes.clear();
    return;
  }
  RebuildSubpaths(m_nodes, m_counts, [](const PolyNode* in, int c, std::vector<PolyNode>& out) {
    if (c < 4 || !IsClosedRun(in, c)) return false;
    const size_t first = out.size();
    for (int j = 0; j < c;) {
      const PolyNode& node = in[j];
      const DWORD type = NodeType(node);
      if (type == NODE_BEZIER1 && j >= 1 && j + 2 < c &&
          IsBezierFlat(Pt(in[j - 1]), Pt(node), Pt(in[j + 1]), Pt(in[j + 2]))) {
        PolyNode line = in[j + 2];
        // Keeps the other flags, since this cubic may end the subpath.
        line.flags = (line.flags & ~NODE_TYPE_MASK) | NODE_LINE;
        out.push_back(line);
        j += 3;
        continue;
      }
      // The previous node was a line node in the input, so it is the last one output and can be
      // overwritten. For (0,0), (5,0), (10,0) the middle node goes. The size test protects the
      // start node.
      if (type == NODE_LINE && j >= 2 && NodeType(in[j - 1]) == NODE_LINE && out.size() > first + 1 &&
          AreCollinear(Pt(in[j - 2]), Pt(in[j - 1]), Pt(node))) {
        out.back() = node;
        ++j;
        continue;
      }
      out.push_back(node);
      ++j;
    }
    const int count = static_cast<int>(out.size() - first);
    const int k = FindLowestNode(&out[first], count);
    if (k >= 0) RestartClosedPath(&out[first], count, k);
    return true;
  });
}

// Edits copies and stores them only if a node was dropped.
void CObjPoly::DropRepeatedNodes() {
  if (m_counts.empty()) {
    m_nodes.clear();
    return;
  }
  std::vector<PolyNode> nodes = m_nodes;
  std::vector<int> counts = m_counts;
  const bool changed =
      RebuildSubpaths(nodes, counts, [](const PolyNode* in, int c, std::vector<PolyNode>& out) {
        if (c < 4 || !IsClosedRun(in, c)) return false;
        const size_t first = out.size();
        for (int j = 0; j < c; ++j) {
          const PolyNode& node = in[j];
          const DWORD type = NodeType(node);
          bool drop = false;
          if (type == NODE_LINE && j >= 1 && SamePoint(node, in[j - 1])) {
            drop = true;
          } else if (type == NODE_BEZIER_END && j >= 3 && SamePoint(node, in[j - 3]) &&
                     out.size() >= first + 3) {
            // Removes the cubic's two control points, already output before its end was reached.
            out.resize(out.size() - 2);
            drop = true;
          }
          if (!drop) {
            out.push_back(node);
          } else if (j == c - 1 && out.size() > first) {
            out.back().flags |= node.flags & kUpperFlags;
          }
        }
        return true;
      });
  if (changed) {
    m_nodes = std::move(nodes);
    m_counts = std::move(counts);
  }
}

void CObjPoly::MergeCloseNodes() {
  RebuildSubpaths(m_nodes, m_counts, [](const PolyNode* in, int c, std::vector<PolyNode>& out) {
    if (c < 4 || !IsClosedRun(in, c)) return false;
    RECT rc;
    ResetBounds(&rc);
    NodesBounds(in, c, &rc);
    const double w = double(rc.right) - rc.left, h = double(rc.bottom) - rc.top;
    // The diagonal scales the closeness test to the subpath: 300 by 400 gives 500.
    const int D = TruncToInt(std::sqrt(w * w + h * h));
    const size_t first = out.size();
    out.push_back(in[0]);
    for (int j = 1; j < c; ++j) {
      const PolyNode& node = in[j];
      const DWORD type = NodeType(node);
      bool drop = false;
      if (type == NODE_LINE) {
        // Compares with the last node kept, not the input neighbour, so a run of short steps
        // cannot vanish entirely once it has moved far enough.
        drop = IsNearPercent(Pt(out.back()), Pt(node), D);
      } else if (type == NODE_BEZIER_END && out.size() >= first + 3) {
        if (IsNearPercent(Pt(out[out.size() - 3]), Pt(node), D)) {
          out.resize(out.size() - 2);
          drop = true;
        }
      }
      if (!drop) {
        out.push_back(node);
      } else if (j == c - 1) {
        // The kept node takes the closing position too, otherwise the subpath would no longer end
        // on its first point.
        out.back().x = node.x;
        out.back().y = node.y;
        out.back().flags |= node.flags & kUpperFlags;
      }
    }
    return true;
  });
}

// Measures subpaths against m_position, which must therefore be current on entry; a sole subpath
// is kept whatever its size.
BOOL CObjPoly::DropTinyContours() {
  if (m_counts.size() < 2) return TRUE;
  const double area = double(m_position.Width()) * double(m_position.Height());
  RebuildSubpaths(m_nodes, m_counts, [area](const PolyNode* in, int c, std::vector<PolyNode>& out) {
    if (c >= 50) return false;
    RECT rc;
    ResetBounds(&rc);
    NodesBounds(in, c, &rc);
    const double bw = double(rc.right) - rc.left, bh = double(rc.bottom) - rc.top;
    // In a 1000 by 1000 object a 10 by 10 box gives exactly 10000 and stays, while 9 by 10 gives
    // about 11111 and goes. The zero tests come first to avoid dividing by zero.
    if (bw == 0 || bh == 0 || area / (bw * bh) > 10000.0) return true;  // dropped: nothing output
    (void)out;
    return false;
  });
  m_counts.erase(std::remove(m_counts.begin(), m_counts.end(), 0), m_counts.end());
  return RecalcBounds();
}
