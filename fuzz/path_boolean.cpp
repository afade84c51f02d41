// Robustness of the shape booleans: random small paths (any flags and counts, coordinates up to
// the 32-bit limits) through the boolean engine, clipping, loop removal and node editing. Nothing
// may crash, overflow, hang or read out of bounds.
#include "model/geometry/path_boolean.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "model/geometry/contour_loops.h"
#include "model/geometry/node_edit.h"
#include "model/geometry/rect_clip.h"

namespace {

// Builds up to four small subpaths from the input and sends that one path through the boolean,
// clipping, loop and node-editing calls in turn. The mode byte decides whether outlines are closed
// and whether a stray count is added, and its bits also serve as options of later calls. The node
// edits at the end share one path and one selection, so their order matters.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
  uint8_t U8() { return p_ < end_ ? *p_++ : 0; }
  int32_t Coord() {
    const uint8_t kind = U8();
    // The limits take a single byte, and an exhausted input gives INT32_MIN.
    if (kind < 8) return kind & 1 ? INT32_MAX : INT32_MIN;
    int16_t v = 0;
    for (int i = 0; i < 2; ++i) v = static_cast<int16_t>((v << 8) | U8());
    // Kinds 8 to 31 spread the 16-bit value over a wider range that still fits 32 bits: bytes FF
    // FE make -2, scaled to -8192.
    return kind < 32 ? v * 4096 : v;
  }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader r(data, size);
  const int mode = r.U8();
  const int subpaths = r.U8() % 5;
  NodePath path;
  for (int s = 0; s < subpaths; ++s) {
    // A subpath may have no nodes; it still adds a count of 0.
    const int n = r.U8() % 14;
    std::vector<PolyNode> sub;
    for (int i = 0; i < n; ++i) {
      const uint8_t f = r.U8();
      const DWORD flags = f == 0xFF ? kFoldMarker : f;
      sub.push_back({flags, r.Coord(), r.Coord()});
    }
    // Sometimes closed, so that the walks see crossings on closed outlines.
    if (n > 1 && (mode & 1)) sub.push_back({NODE_LINE, sub[0].x, sub[0].y});
    path.nodes.insert(path.nodes.end(), sub.begin(), sub.end());
    // Taken after the closing node is added, so the counts add up to the nodes until the stray
    // count below.
    path.counts.push_back(static_cast<int>(sub.size()));
  }
  if (mode & 2) path.counts.push_back(r.U8() - 128);  // counts that may not fit the nodes

  NodePieces pieces;
  PathBoolean(pieces, path.nodes.data(), path.counts.data(), path.SubpathCount(), path.TotalNodes(),
              (mode >> 2) & 1, r.U8() % 6, (mode >> 3) & 1, r.U8() % 3 == 0 ? 0 : 16000, nullptr);
  NodePath out;
  // The boolean above gets the counts unchecked, while these two run only on counts that pass.
  // Giving the same path twice makes every edge coincide with its twin.
  if (NodeCountsValid(path.counts.data(), path.SubpathCount(), path.TotalNodes())) {
    WeldPaths({path, path}, out);
    CutPaths({path, path}, 1, (mode >> 4) & 1, out);
  }
  const RECT rc{r.Coord(), r.Coord(), r.Coord(), r.Coord()};
  ClipPathToRect(path.nodes.data(), path.counts.data(), path.SubpathCount(), path.TotalNodes(), rc, out);
  std::vector<POINT> pts;
  for (const PolyNode& n : path.nodes) pts.push_back({n.x, n.y});
  // Four points for each input point plus 16, so 5 points give room for 36; the size is passed
  // along as the limit.
  std::vector<POINT> clipped(pts.size() * 4 + 16);
  if (!pts.empty())
    ClipPolylineToRect(pts.data(), static_cast<int>(pts.size()), clipped.data(),
                       static_cast<int>(clipped.size()), rc.left, rc.top, rc.right, rc.bottom);

  if (!path.nodes.empty()) {
    const int n = std::min<int>(path.TotalNodes(), path.counts.empty() ? 0 : std::max(path.counts[0], 0));
    ContourSubpath(pieces, path.nodes.data(), n);
    // A copy, because the node edits below still need the path as it was built.
    std::vector<PolyNode> loop(path.nodes.begin(), path.nodes.begin() + n);
    ResolveSelfIntersections(loop);
    RemoveDuplicateNodes(loop.data(), static_cast<int>(loop.size()));
  }

  NodeSelection sel;
  // Up to five entries from -2 to 21, unsorted and perhaps repeated, so some may name no node.
  for (int i = r.U8() % 6; i > 0; --i) sel.push_back(r.U8() % 24 - 2);
  // Whatever one edit changes in path or sel is what the next one starts from.
  DeleteSelectedNodes(path, sel, out);
  SplitNodes(path, sel);
  JoinNodes(path, sel);
  ConnectEndNodes(path, sel, r.U8() % 5);
  AlignNodes(path, sel, mode & 1);
  ConvertSelectedSegments(path, sel, mode & 1, out);
  InsertMidNodes(path, sel);
  InsertNodeOnCurve(path, sel, {r.Coord(), r.Coord()});
  RoundCorners(path, sel, 0.5);
  POINT foot;
  // The count is asked for again because the edits may have added or removed nodes.
  SelectSegmentAt(path.TotalNodes(), path.nodes.data(), r.Coord(), r.Coord(), 3, sel, &foot);
  return 0;
}
