/*
 * Bends paths by measuring where each point lies in a rectangle and looking up the matching places
 * on four sampled edges. BuildFrameEdges must run first: it fills the edge samples, the length
 * ratios and the grown rectangle that WarpNodesToFrame then reads unchanged. For every node,
 * WarpNodesToFrame calls MapPointToFrame, which finds one point per edge with PointAtLength and
 * blends them. When an edge is curved, line segments go through LineToBezierThirds and the shared
 * fit buffer instead of being mapped by their end point alone.
 */
#include "model/geometry/envelope_warp.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model/geometry/bezier.h"
#include "model/geometry/curve_fit.h"
#include "model/geometry/numeric.h"
#include "model/geometry/primitives.h"

namespace {

// The straight edge from a to b: the start, ten points at the elevenths of the way, the end.
void StraightEdge(const PolyNode& a, const PolyNode& b, POINT* out) {
  // Multiplying by k before dividing keeps each point within one unit of its exact place: for dx =
  // 100, k = 10 gives 1000 / 11 = 90, where ten steps of 100 / 11 = 9 would also lose every
  // remainder.
  const int64_t dx = int64_t{b.x} - a.x, dy = int64_t{b.y} - a.y;
  out[0] = {a.x, a.y};
  for (int k = 1; k <= kFrameEdgePoints - 2; ++k)
    out[k] = {ClampToInt(a.x + k * dx / (kFrameEdgePoints - 1)),
              ClampToInt(a.y + k * dy / (kFrameEdgePoints - 1))};
  out[kFrameEdgePoints - 1] = {b.x, b.y};
}

double Span(int64_t from, int64_t to) { return static_cast<double>(to - from); }

}  // namespace

double PolylineLength(const POINT* points, int count) {
  double length = 0.0;
  for (int i = 1; i < count; ++i) length += SegmentLength(points[i - 1], points[i]);
  return length;
}

void PointAtLength(const POINT* points, int count, double distance, POINT* out) {
  if (count < 1) {
    *out = {0, 0};
    return;
  }
  // Past this test the distance is positive, so the segment that first brings run up to it has a
  // length above zero; repeated points are passed over.
  if (distance == 0) {
    *out = points[0];
    return;
  }
  distance = std::fabs(distance);
  *out = points[count - 1];
  double run = 0.0;
  for (int i = 1; i < count; ++i) {
    run += SegmentLength(points[i - 1], points[i]);
    if (run >= distance) {
      // The overshoot is measured back from the segment's end: with two segments of length 10 and
      // distance 14, run is 20 and the point lies 6 before points[2].
      PointAlongSegment(points[i], points[i - 1], run - distance, out);
      return;
    }
  }
}

void LineToBezierThirds(int x0, int y0, int x1, int y1, POINT* out) {
  const int64_t dx = int64_t{x1} - x0, dy = int64_t{y1} - y0;
  out[0] = {x0, y0};
  out[1] = {ClampToInt(x0 + dx / 3), ClampToInt(y0 + dy / 3)};
  // Doubling before the division keeps the remainder: dx = 11 gives offsets 3 and 7, not 3 and 6.
  out[2] = {ClampToInt(x0 + 2 * dx / 3), ClampToInt(y0 + 2 * dy / 3)};
  out[3] = {x1, y1};
}

bool BuildFrameEdges(const PolyNode* nodes, int count, RECT* reference, FrameEdges* edges) {
  FrameEdges e;
  // Work goes into copies that are stored only after the edge count is checked, so a failed call
  // leaves both outputs as they were.
  RECT ref = *reference;
  int edge = 0;
  for (int i = 1; i < count; ++i) {
    const DWORD type = NodeType(nodes[i]);
    if (type != NODE_LINE && type != NODE_BEZIER1) continue;
    if (edge == 4) return false;
    // The bottom and left edges are walked against the outline, so that all four run left to
    // right or top to bottom.
    const bool reversed = edge == kEdgeBottom || edge == kEdgeLeft;
    POINT* out = e.points[edge];
    if (type == NODE_LINE) {
      StraightEdge(nodes[reversed ? i : i - 1], nodes[reversed ? i - 1 : i], out);
    } else {
      // A cubic takes nodes i to i + 2 after its start node i - 1, so with i = 1 the frame needs
      // at least four nodes.
      if (i + 2 >= count) return false;
      PolyNode cubic[4];
      for (int k = 0; k < 4; ++k) cubic[k] = nodes[reversed ? i + 2 - k : i - 1 + k];
      // The fixed 12-point level, on the screen and while printing alike.
      FlattenBezier(out, cubic, 2);
      for (int k = 0; k < kFrameEdgePoints; ++k) GrowBounds(out[k].x, out[k].y, &ref);
      e.curved = true;
      // With the loop's own increment this lands on the first node of the next segment.
      i += 2;
    }
    const bool across = edge == kEdgeTop || edge == kEdgeBottom;
    // The ratio turns an offset in the rectangle into a distance along the edge: an edge 150 long
    // over a width of 100 gives 1.5, so offset 40 is looked up at 60.
    const double span = across ? Span(ref.left, ref.right) : Span(ref.top, ref.bottom);
    // A rectangle without width (or height) gives every point the offset 0 on that axis: the
    // ratio does not matter there, and 0 keeps the distances finite.
    e.ratio[edge] = span != 0.0 ? PolylineLength(out, kFrameEdgePoints) / span : 0.0;
    ++edge;
  }
  if (edge != 4) return false;
  *reference = ref;
  *edges = e;
  return true;
}

void MapPointToFrame(const POINT* corners, int x, int y, const double* ratios, const POINT* const* edges,
                     int perEdge, POINT* out) {
  const int64_t L = corners[0].x, T = corners[0].y, R = corners[2].x, B = corners[2].y;
  const double dx = Span(L, x), dy = Span(T, y);
  POINT t, b, l, r;
  PointAtLength(edges[kEdgeTop], perEdge, dx * ratios[kEdgeTop], &t);
  PointAtLength(edges[kEdgeBottom], perEdge, dx * ratios[kEdgeBottom], &b);
  PointAtLength(edges[kEdgeLeft], perEdge, dy * ratios[kEdgeLeft], &l);
  PointAtLength(edges[kEdgeRight], perEdge, dy * ratios[kEdgeRight], &r);
  const int64_t W = R - L, H = B - T;
  // The side edges supply x and the top and bottom edges supply y. With l.x = 10, r.x = 110, W =
  // 200 and dx = 50, x is 10 + 100 * 50 / 200 = 35. A zero width would divide by zero, so the
  // midpoint is taken.
  out->x = W == 0 ? ClampToInt((int64_t{l.x} + r.x) / 2)
                  : ClampToInt(l.x + int64_t{TruncToInt(Span(l.x, r.x) * dx / static_cast<double>(W))});
  out->y = H == 0 ? ClampToInt((int64_t{t.y} + b.y) / 2)
                  : ClampToInt(t.y + int64_t{TruncToInt(Span(t.y, b.y) * dy / static_cast<double>(H))});
}

void WarpNodesToFrame(const PolyNode* nodes, int totalNodes, const int* counts, int subpathCount,
                      const RECT& reference, const FrameEdges& edges, std::vector<PolyNode>* outNodes,
                      std::vector<int>* outCounts) {
  // The input nodes and counts must not live in the output vectors, which are emptied before
  // anything is read.
  outNodes->clear();
  outCounts->clear();
  if (totalNodes <= 0) return;
  outNodes->reserve(static_cast<size_t>(totalNodes) * (edges.curved ? 3 : 1));
  const POINT corners[4] = {{reference.left, reference.top},
                            {reference.right, reference.top},
                            {reference.right, reference.bottom},
                            {reference.left, reference.bottom}};
  const POINT* const table[4] = {edges.points[0], edges.points[1], edges.points[2], edges.points[3]};
  auto map = [&](LONG x, LONG y) {
    POINT p;
    MapPointToFrame(corners, x, y, edges.ratio, table, kFrameEdgePoints, &p);
    return p;
  };
  // One fit buffer for the whole warp: every straight segment is fitted into its first four points.
  const FitBuffer* fit = edges.curved ? AcquireFitBuffer() : nullptr;

  const size_t total = static_cast<size_t>(totalNodes);
  size_t at = 0;
  for (int s = 0; s < subpathCount && at < total; ++s) {
    // An empty subpath adds no entry to outCounts, so output indices can fall behind those of
    // counts.
    if (counts[s] <= 0) continue;
    // With counts 5 and 5 but 7 nodes in total, the second subpath gets 2.
    const size_t n = std::min(static_cast<size_t>(counts[s]), total - at);
    const PolyNode* sub = nodes + at;
    at += n;
    // Kept as an index because later push_back calls may move the array.
    const size_t first = outNodes->size();
    const POINT start = map(sub[0].x, sub[0].y);
    outNodes->push_back({NODE_FIRST | NODE_LINE, start.x, start.y});
    for (size_t j = 1; j < n; ++j) {
      const PolyNode& node = sub[j];
      if (fit && NodeType(node) == NODE_LINE) {
        // The straight segment bends with the frame: its thirds are mapped and one cubic is fitted
        // through them.
        POINT thirds[4];
        // The thirds come from the unwarped source nodes, since the mapping expects rectangle
        // coordinates.
        LineToBezierThirds(sub[j - 1].x, sub[j - 1].y, node.x, node.y, thirds);
        DPoint mapped[4];
        for (int k = 0; k < 4; ++k) {
          const POINT p = map(thirds[k].x, thirds[k].y);
          mapped[k] = {static_cast<double>(p.x), static_cast<double>(p.y)};
        }
        // Each call overwrites the same four points, so they are copied out before the next fit.
        // Point 0 is not needed, as the segment's start node is already in the output.
        FitOneCubic(mapped, 4, 1.0);
        outNodes->push_back({NODE_BEZIER1, fit->points[1].x, fit->points[1].y});
        outNodes->push_back({NODE_BEZIER2, fit->points[2].x, fit->points[2].y});
        outNodes->push_back(
            {NODE_BEZIER_END | (node.flags & ~NODE_TYPE_MASK), fit->points[3].x, fit->points[3].y});
      } else {
        const POINT p = map(node.x, node.y);
        outNodes->push_back({node.flags, p.x, p.y});
      }
    }
    // A closed subpath ends exactly on its new start.
    if ((sub[n - 1].flags & (NODE_LAST | NODE_CLOSED)) == (NODE_LAST | NODE_CLOSED)) {
      // Fitting and rounding could leave the end beside the start. The flags matter for a single
      // closed node, whose own flags were replaced when the start was written.
      PolyNode& last = outNodes->back();
      last.x = (*outNodes)[first].x;
      last.y = (*outNodes)[first].y;
      last.flags |= NODE_LAST | NODE_CLOSED;
    }
    outCounts->push_back(static_cast<int>(outNodes->size() - first));
  }
  // The buffer is shared by the whole process, so a pointer to it obtained before a curved warp is
  // no longer valid afterwards.
  if (fit) ReleaseFitBuffer();
}
