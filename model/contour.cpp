#include "model/contour.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

#include "model/contour_bitmap.h"
#include "model/geometry/bezier.h"
#include "model/geometry/contour_loops.h"
#include "model/geometry/contour_offset.h"
#include "model/geometry/node_path.h"
#include "model/geometry/numeric.h"
#include "model/geometry/path_boolean.h"
#include "model/geometry/primitives.h"
#include "model/obj_poly.h"
#include "platform/framework/cursor.h"
#include "text/obj_text.h"

namespace {

constexpr int kFitDivisor = 16000;
// Scaled coordinates stay below this, so that every product the offsetting and the loop removal
// take is exact in 64 bits and the boolean engine has room to spare.
constexpr int64_t kScaledLimit = int64_t{1} << 30;
// The factor of an object without area, as if it were a square unit.
constexpr LONG kFlatObjectFactor = 8944;

// One subpath of the scaled source with its flattening.
struct FlatPart {
  const PolyNode* nodes = nullptr;
  int n = 0;
  std::vector<POINT> points;
  std::vector<int> index;
  RECT bounds{};
};

bool Contains(const RECT& outer, const RECT& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

int64_t FloorDiv(int64_t v, int64_t d) { return v >= 0 ? v / d : -((-v + d - 1) / d); }

// The outline of one subpath at distance D (scaled) on the side dir, split into its outer pieces.
void OffsetSubpath(const FlatPart& s, int dir, double D, NodePieces& pieces) {
  pieces.clear();
  std::vector<PolyNode> ring;
  RebuildContourNodes(ring, s.nodes, s.n, s.index.data(), s.points.data(), static_cast<int>(s.points.size()));
  if (ring.size() < 3) return;
  const POINT t0{ring[0].x, ring[0].y}, t1{ring[1].x, ring[1].y}, t2{ring[2].x, ring[2].y};
  // Which way of the ring is inside: a point just off its first corner, tested against the outline.
  const double angle = VertexAngle(t0, t1, t2, Orientation(t0, t1, t2));
  const POINT q = OffsetPoint(t0, t1, 10, angle, 1);
  const int side = PolygonInPolygon(s.points.data(), static_cast<int>(s.points.size()), &q, 1) ? 1 : -1;
  std::vector<PolyNode> offset;
  OffsetPolyline(offset, ring, side * dir, D);
  ResolveSelfIntersections(offset);
  std::vector<PolyNode> nodes;
  RefitBeziers(nodes, offset.data(), static_cast<int>(offset.size()), kFitDivisor);
  nodes.resize(static_cast<size_t>(RemoveDuplicateNodes(nodes.data(), static_cast<int>(nodes.size()))));
  if (ContourSubpath(pieces, nodes.data(), static_cast<int>(nodes.size())) < 0) pieces.clear();
}

// The contour's nodes in document units; false when it cannot be computed (counts that do not
// describe the nodes, coordinates beyond the range, the engine failing). Works on a cleaned copy
// of the source, in coordinates moved to the source's corner and scaled by f x 32.
bool ComputeContour(const CObjPoly& source, BOOL bOutward, LONG distance, NodePath& out) {
  out = NodePath{};
  if (!NodeCountsValid(source.m_counts.data(), source.SubpathCount(), source.NodeCount())) return false;
  std::unique_ptr<CObjPoly> work(static_cast<CObjPoly*>(const_cast<CObjPoly&>(source).Clone(nullptr, FALSE)));
  work->MergeCloseNodes();
  work->SimplifyContours();
  if (work->m_nodes.empty()) return true;

  RECT nb;
  ResetBounds(&nb);
  NodesBounds(work->m_nodes.data(), work->NodeCount(), &nb);
  const int64_t extent = std::max(int64_t{nb.right} - nb.left, int64_t{nb.bottom} - nb.top);
  const int64_t reach = extent + 2 * std::llabs(int64_t{distance}) + 1;
  const int64_t fMax = (kScaledLimit / 32 - 32) / reach;
  if (fMax < 1) return false;
  const int64_t f = std::min<int64_t>(ContourScaleFactor(&source), fMax);
  const int64_t F = f * 32;
  const double D = double(distance) * double(f) * 32;

  std::vector<PolyNode> scaled = work->m_nodes;
  const int S = work->SubpathCount();
  std::vector<FlatPart> parts(static_cast<size_t>(S));
  size_t at = 0;
  for (int s = 0; s < S; ++s) {
    const int n = work->m_counts[static_cast<size_t>(s)];
    for (int i = 0; i < n; ++i) {
      PolyNode& node = scaled[at + static_cast<size_t>(i)];
      node.x = static_cast<LONG>((int64_t{node.x} - nb.left) * F + s % 32);
      node.y = static_cast<LONG>((int64_t{node.y} - nb.top) * F + s % 32);
    }
    FlatPart& p = parts[static_cast<size_t>(s)];
    p.nodes = scaled.data() + at;
    p.n = n;
    p.points.resize(static_cast<size_t>(n) * 12 + 12);
    p.index.assign(static_cast<size_t>(n), -1);
    p.points.resize(
        static_cast<size_t>(n > 0 ? FlattenPathLevel4(p.points.data(), p.index.data(), p.nodes, n) : 0));
    ResetBounds(&p.bounds);
    if (!p.points.empty()) PointsBounds(p.points.data(), static_cast<int>(p.points.size()), &p.bounds);
    at += static_cast<size_t>(n);
  }

  NodePath pieces;
  std::vector<int> holeFlags;
  NodePieces split;
  for (int s = 0; s < S; ++s) {
    const FlatPart& p = parts[static_cast<size_t>(s)];
    if (p.n < 4 || !(p.nodes[p.n - 1].flags & NODE_CLOSED) || p.points.size() < 3) continue;
    int containing = 0;
    if (S >= 2)
      for (int j = 0; j < S; ++j) {
        const FlatPart& o = parts[static_cast<size_t>(j)];
        if (j == s || o.points.empty() || !Contains(o.bounds, p.bounds)) continue;
        if (PolygonInPolygon(o.points.data(), static_cast<int>(o.points.size()), p.points.data(),
                             static_cast<int>(p.points.size())))
          ++containing;
      }
    int dir = bOutward ? 1 : -1;
    const bool hole = containing % 2 == 1;
    if (hole) dir = -dir;
    const double width = double(p.bounds.right) - p.bounds.left,
                 height = double(p.bounds.bottom) - p.bounds.top;
    if (dir < 0 && (2 * D >= width || 2 * D >= height)) continue;
    OffsetSubpath(p, dir, D, split);
    for (const std::vector<PolyNode>& piece : split) {
      pieces.AddSubpath(piece);
      holeFlags.push_back(hole ? 1 : 0);
    }
  }
  if (pieces.counts.empty()) return true;

  NodePieces united;
  const int* nesting = pieces.SubpathCount() == S ? holeFlags.data() : nullptr;
  if (PathBoolean(united, pieces.nodes.data(), pieces.counts.data(), pieces.SubpathCount(),
                  pieces.TotalNodes(), 0, 0, 0, kFitDivisor, nesting) < 0)
    return false;
  for (std::vector<PolyNode>& piece : united) {
    for (PolyNode& node : piece) {
      node.x = ClampToInt(FloorDiv(node.x, F) + nb.left);
      node.y = ClampToInt(FloorDiv(node.y, F) + nb.top);
    }
    out.AddSubpath(piece);
  }
  return true;
}

// A contour's own look and tidy nodes: red outline, white brush, not filled.
void FinishContour(CObjPoly& contour) {
  contour.m_logbrush.lbColor = RGB(255, 255, 255);
  contour.m_logpen.lopnColor = RGB(255, 0, 0);
  contour.m_bBrush = FALSE;
  // An outline around a converted text is a shape of its own, not that text again.
  contour.m_pSourceText.reset();
  contour.m_bSourceText = FALSE;
  contour.m_frameKinds.clear();
  contour.RecalcBounds();
  contour.m_bClosed = contour.IsClosed();
  contour.DropRepeatedNodes();
}

}  // namespace

LONG ContourScaleFactor(const CObjPoly* pObj) {
  if (!pObj) return 1;
  const RECT& r = pObj->m_position;
  const int subpaths = pObj->SubpathCount();
  const double a =
      subpaths > 0 ? (double(r.bottom) - r.top) * (double(r.right) - r.left) / subpaths * 0.001 : 0.0;
  if (a >= 2e7) return 1;
  if (!(a > 0)) return kFlatObjectFactor;
  return std::max<LONG>(1, TruncToInt(std::sqrt(8e7 / a)));
}

CObjPoly* MakeContour(CObjPoly* pSource, BOOL bOutward, LONG distance) {
  if (!pSource) return nullptr;
  NodePath path;
  if (!ComputeContour(*pSource, bOutward, distance, path) || path.nodes.empty()) return nullptr;
  std::unique_ptr<CObjPoly> result(static_cast<CObjPoly*>(pSource->Clone(nullptr, FALSE)));
  if (!result) return nullptr;
  result->m_nodes = std::move(path.nodes);
  result->m_counts = std::move(path.counts);
  FinishContour(*result);
  if (result->m_nodes.empty()) return nullptr;
  return result.release();
}

void UpdateContour(CObjPoly* pSource, CObjPoly* pContour) {
  if (!pSource || !pContour) return;
  NodePath path;
  const bool ok =
      ComputeContour(*pSource, pContour->m_contourParams[0] != 0, pContour->m_contourParams[1], path);
  if (!ok || path.nodes.empty()) {
    pContour->m_nodes.clear();
    pContour->m_counts.clear();
    return;
  }
  pContour->m_nodes = std::move(path.nodes);
  pContour->m_counts = std::move(path.counts);
  FinishContour(*pContour);
}

CObjPoly* CreateContour(CObjPoly* pSource, BOOL bOutward, LONG distance, int method, CDrawView* pView) {
  CWaitCursor wait;
  if (method != 0) return MakeContour(pSource, bOutward, distance);
  const int64_t pen = 2 * int64_t{distance};
  if (pen > std::numeric_limits<LONG>::max()) return nullptr;
  return MakeContourBitmap(pSource, bOutward, static_cast<LONG>(pen), pView);
}

void RebuildContour(CObjPoly* pSource, CObjPoly* pContour, CDrawView* pView) {
  if (!pContour) return;
  CWaitCursor wait;
  if (pContour->m_contourParams[2] != 0)
    UpdateContour(pSource, pContour);
  else
    UpdateContourBitmap(pSource, pContour, pView);
}
