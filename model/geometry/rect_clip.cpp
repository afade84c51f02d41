/*
 * Cuts outlines to a rectangle by two routes. Closed outlines are multiplied by 32 for
 * PathBoolean, the rectangle follows them as the last subpath, and the resulting pieces are
 * converted back to document units. Open polylines are cut segment by segment in ClipOpenPolyline,
 * without scaling. ClipPolylineToRect handles one polygon and writes to the caller's array, while
 * ClipPathToRect sorts a path's subpaths into both routes and gathers the results in a NodePath.
 * Coordinates are tested against kBooleanSpaceLimit before they are multiplied.
 */
#include "model/geometry/rect_clip.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "model/geometry/bezier.h"
#include "model/geometry/numeric.h"
#include "model/geometry/path_boolean.h"
#include "model/geometry/primitives.h"
#include "model/geometry/shape_makers.h"

namespace {

RECT Normalized(const RECT& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
          std::max(r.top, r.bottom)};
}

bool FitsBooleanSpace(LONG x, LONG y) {
  return std::labs(x) <= kBooleanSpaceLimit && std::labs(y) <= kBooleanSpaceLimit;
}

// The offset, less than one document unit, keeps the rectangle's edges off lines that outline
// edges use: with offset 11 an edge at x = 10 lies at 331, while a polygon edge there lies at 320.
void AppendScaledRect(const RECT& r, int offset, std::vector<PolyNode>& nodes) {
  PolyNode rect[5];
  MakeRectPath(rect, r.left, r.top, r.right, r.bottom);
  for (PolyNode& n : rect) n = {n.flags, n.x * 32 + offset, n.y * 32 + offset};
  nodes.insert(nodes.end(), rect, rect + 5);
}

// Goes by position alone; the node flags are not consulted.
bool IsClosed(const std::vector<PolyNode>& p) {
  return p.size() >= 2 && p.front().x == p.back().x && p.front().y == p.back().y;
}

// The pieces of the polyline pts[0..n-1] inside the rectangle, each as an open subpath of lines.
void ClipOpenPolyline(const POINT* pts, int n, const RECT& r, NodePath& out) {
  std::vector<PolyNode> run;
  auto flush = [&] {
    if (run.size() >= 2) {
      NormalizeSubpathFlags(run.data(), static_cast<int>(run.size()));
      out.AddSubpath(run);
    }
    run.clear();
  };
  // A point that truncates to its predecessor is dropped, so a segment that only touches a corner
  // leaves one point, which flush discards.
  auto add = [&](double x, double y) {
    const PolyNode node{run.empty() ? NODE_FIRST | NODE_LINE : NODE_LINE, TruncToInt(x), TruncToInt(y)};
    if (!run.empty() && run.back().x == node.x && run.back().y == node.y) return;
    run.push_back(node);
  };
  for (int i = 0; i + 1 < n; ++i) {
    const double x0 = pts[i].x, y0 = pts[i].y, dx = double(pts[i + 1].x) - x0, dy = double(pts[i + 1].y) - y0;
    // The visible part of the segment is t0..t1 of its length, narrowed by one rectangle side at a
    // time. From (-10, 5) to (30, 5) with the rectangle 0..10, the left side gives t0 = 0.25 and
    // the right side t1 = 0.5, hence (0, 5) to (10, 5).
    double t0 = 0, t1 = 1;
    bool visible = true;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - r.left, r.right - x0, y0 - r.top, r.bottom - y0};
    for (int k = 0; k < 4 && visible; ++k) {
      // Parallel to this side: the segment is hidden only if strictly outside, so one lying on the
      // side stays.
      if (p[k] == 0) {
        if (q[k] < 0) visible = false;
      } else {
        const double t = q[k] / p[k];
        if (p[k] < 0)
          t0 = std::max(t0, t);
        else
          t1 = std::min(t1, t);
        if (t0 > t1) visible = false;
      }
    }
    if (!visible) {
      flush();
      continue;
    }
    // A start or end cut by the rectangle breaks the run; otherwise consecutive segments share one
    // subpath.
    if (t0 > 0) flush();
    add(x0 + t0 * dx, y0 + t0 * dy);
    add(x0 + t1 * dx, y0 + t1 * dy);
    if (t1 < 1) flush();
  }
  flush();
}

}  // namespace

int ClipPolylineToRect(const POINT* in, int n, POINT* out, int outCapacity, int left, int top, int right,
                       int bottom) {
  if (!in || n < 1 || !out || outCapacity <= 0) return 0;
  const RECT rc = Normalized({left, top, right, bottom});
  RECT bounds;
  ResetBounds(&bounds);
  PointsBounds(in, n, &bounds);
  if (RectsDisjoint(bounds, rc)) return 0;
  // Two opposite corners of the bounds hold the extremes of both axes, so testing them covers
  // every point.
  if (!FitsBooleanSpace(bounds.left, bounds.top) || !FitsBooleanSpace(bounds.right, bounds.bottom) ||
      !FitsBooleanSpace(rc.left, rc.top) || !FitsBooleanSpace(rc.right, rc.bottom))
    return 0;

  std::vector<PolyNode> nodes;
  nodes.reserve(static_cast<size_t>(n) + 6);
  for (int i = 0; i < n; ++i) nodes.push_back({NODE_LINE, in[i].x * 32, in[i].y * 32});
  nodes.front().flags = NODE_FIRST | NODE_LINE;
  nodes.push_back({NODE_CLOSED | NODE_LAST | NODE_LINE, in[0].x * 32, in[0].y * 32});
  AppendScaledRect(rc, 11, nodes);
  const int counts[2] = {n + 1, 5};
  NodePieces pieces;
  if (PathBoolean(pieces, nodes.data(), counts, 2, n + 6, 1, 1, 1, 16000, nullptr) <= 0) return 0;

  int first = 0, written = 0;
  for (const auto& p : pieces) {
    if (!IsClosed(p) || p.size() <= 3) continue;
    // Stops at the first polygon that does not fit, even if a later one would.
    if (p.size() > static_cast<size_t>(outCapacity - written)) break;
    for (const PolyNode& node : p)
      out[written++] = {FromBooleanSpaceFloor(node.x), FromBooleanSpaceFloor(node.y)};
    if (first == 0) first = static_cast<int>(p.size());
  }
  return first;
}

bool ClipPathToRect(const PolyNode* nodes, const int* nodeCounts, int subpathCount, int totalNodes,
                    const RECT& rect, NodePath& out) {
  // Cleared before the nodes are read, so nodes must not point into out.
  out = NodePath{};
  if (!NodeCountsValid(nodeCounts, subpathCount, totalNodes) || (totalNodes > 0 && !nodes)) return false;
  const RECT rc = Normalized(rect);
  int used = 0;
  for (int s = 0; s < subpathCount; ++s) used += nodeCounts[s];
  RECT bounds;
  ResetBounds(&bounds);
  NodesBounds(nodes, used, &bounds);
  // Returns before the limit tests, so a contained path is copied with its curves whatever its
  // coordinates.
  if (used == 0 || (bounds.left >= rc.left && bounds.top >= rc.top && bounds.right <= rc.right &&
                    bounds.bottom <= rc.bottom)) {
    int at = 0;
    // at must advance before s, since it needs the count of the subpath just copied.
    for (int s = 0; s < subpathCount; at += nodeCounts[s], ++s) out.AddSubpath(nodes + at, nodeCounts[s]);
    return true;
  }

  // Closed subpaths go to the engine as flattened lines, group A, each with its own offset; the
  // rectangle is group B.
  std::vector<POINT> flat(static_cast<size_t>(used) * 36 + 1);
  std::vector<int> pointCounts(static_cast<size_t>(subpathCount));
  // No capacity is passed, so flat must already have room for all the points written.
  FlattenSubpathsAdaptive(flat.data(), pointCounts.data(), nodes, subpathCount, nodeCounts, nullptr);
  std::vector<PolyNode> scaled;
  std::vector<int> counts;
  NodePath open;
  size_t at = 0;
  for (int s = 0; s < subpathCount; ++s) {
    const POINT* pts = flat.data() + at;
    const int k = pointCounts[static_cast<size_t>(s)];
    // Advanced before the skip below, so the next subpath still starts at its own points.
    at += static_cast<size_t>(k);
    if (k < 2) continue;
    for (int i = 0; i < k; ++i)
      if (!FitsBooleanSpace(pts[i].x, pts[i].y)) return false;
    const bool closed = pts[0].x == pts[k - 1].x && pts[0].y == pts[k - 1].y;
    if (!closed) {
      // Held in open rather than out, because a later failure must leave out empty.
      ClipOpenPolyline(pts, k, rc, open);
      continue;
    }
    // Closed subpaths take offsets 0 to 30 in turn and the rectangle 31, so none shares the
    // rectangle's. At x = 10 the first lies at 320, the second at 321 and the rectangle at 351;
    // the 32nd starts again at 0.
    const int offset = static_cast<int>(counts.size()) % 31;
    for (int i = 0; i < k; ++i) scaled.push_back({NODE_LINE, pts[i].x * 32 + offset, pts[i].y * 32 + offset});
    scaled[scaled.size() - static_cast<size_t>(k)].flags = NODE_FIRST | NODE_LINE;
    scaled.back().flags = NODE_CLOSED | NODE_LAST | NODE_LINE;
    counts.push_back(k);
  }
  if (!FitsBooleanSpace(rc.left, rc.top) || !FitsBooleanSpace(rc.right, rc.bottom)) return false;

  if (!counts.empty()) {
    // Taken before the rectangle's count is added, so it is the size of group A.
    const int split = static_cast<int>(counts.size());
    AppendScaledRect(rc, 31, scaled);
    counts.push_back(5);
    NodePieces pieces;
    // Only a negative result is a failure; zero pieces leave nothing from the closed subpaths.
    if (PathBoolean(pieces, scaled.data(), counts.data(), static_cast<int>(counts.size()),
                    static_cast<int>(scaled.size()), 1, split, 1, 16000, nullptr) < 0)
      return false;
    std::vector<std::vector<PolyNode>> kept;
    for (auto& p : pieces) {
      // Back to document units; points that now repeat their predecessor go.
      std::vector<PolyNode> q;
      for (const PolyNode& node : p) {
        const PolyNode m{node.flags, FromBooleanSpaceFloor(node.x), FromBooleanSpaceFloor(node.y)};
        if (!q.empty() && q.back().x == m.x && q.back().y == m.y) {
          // The dropped point may be the one that ends the subpath, so its end marks pass to the
          // point kept.
          q.back().flags |= m.flags & (NODE_LAST | NODE_CLOSED);
          continue;
        }
        q.push_back(m);
      }
      if (q.size() >= 2) kept.push_back(std::move(q));
    }
    // Counted after pieces that shrank to one point are gone; a sole remaining piece is kept even
    // when open.
    const bool several = kept.size() > 1;
    for (auto& q : kept) {
      if (several && !IsClosed(q)) continue;
      NormalizeSubpathFlags(q.data(), static_cast<int>(q.size()));
      out.AddSubpath(q);
    }
  }
  for (size_t s = 0, a = 0; s < open.counts.size(); a += static_cast<size_t>(open.counts[s]), ++s)
    out.AddSubpath(open.nodes.data() + a, open.counts[s]);
  return true;
}
