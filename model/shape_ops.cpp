/*
 * Copies whole path objects into NodePath form, runs the boolean or clipping engine on the copies
 * and wraps the resulting nodes in a new object. Welding and cutting share one route: check the
 * list, copy each outline, run the engine, then let Install put the result into a clone of the
 * first object. Clipping uses the same node copies but builds a fresh object, and it skips the
 * engine when the object's box already lies within the rectangle. A null result stands both for an
 * engine failure and for an empty outcome.
 */
#include "model/shape_ops.h"

#include <algorithm>
#include <memory>

#include "model/geometry/node_path.h"
#include "model/geometry/path_boolean.h"
#include "model/geometry/rect_clip.h"
#include "model/obj_poly.h"

namespace {

// The object's nodes and counts as an owned path; counts that do not describe the nodes are
// trimmed to what the nodes hold, so the engine never reads past them.
NodePath PathOf(const CObjPoly& obj) {
  NodePath path;
  size_t at = 0;
  for (int c : obj.m_counts) {
    if (c <= 0) continue;
    // With 10 nodes and counts {6, 8} the first pass takes 6 and the second min(8, 4) = 4. The
    // break below keeps at from passing the node count, so the unsigned subtraction cannot wrap.
    const size_t n = std::min(static_cast<size_t>(c), obj.m_nodes.size() - at);
    path.AddSubpath(obj.m_nodes.data() + at, static_cast<int>(n));
    at += n;
    if (at >= obj.m_nodes.size()) break;
  }
  return path;
}

// A copy of the first object carrying the result nodes, tidied; nullptr when nothing is left.
CObjPoly* Install(CObjPoly& first, NodePath&& result, bool dropAxisAligned) {
  if (result.nodes.empty()) return nullptr;
  std::unique_ptr<CObjPoly> out(static_cast<CObjPoly*>(first.Clone(nullptr, TRUE)));
  out->m_nodes = std::move(result.nodes);
  out->m_counts = std::move(result.counts);
  out->DropRepeatedNodes();
  if (dropAxisAligned) out->DropRedundantNodes();
  // Tidying can remove the last nodes, so emptiness is tested again; the unique_ptr then frees the
  // clone.
  if (out->m_nodes.empty()) return nullptr;
  // The closed state and the bounds follow from the nodes, so they are set only after the drops.
  out->m_bClosed = out->IsClosed();
  out->RecalcBounds();
  return out.release();
}

// One null entry rejects the whole list, because the callers dereference every pointer.
bool Usable(const std::vector<CObjPoly*>& objects) {
  return !objects.empty() && std::none_of(objects.begin(), objects.end(), [](CObjPoly* p) { return !p; });
}

}  // namespace

CObjPoly* WeldObjects(const std::vector<CObjPoly*>& objects) {
  if (!Usable(objects)) return nullptr;
  std::vector<NodePath> paths;
  paths.reserve(objects.size());
  for (CObjPoly* p : objects) paths.push_back(PathOf(*p));
  NodePath result;
  if (!WeldPaths(paths, result)) return nullptr;
  return Install(*objects.front(), std::move(result), false);
}

CObjPoly* CutObjects(const std::vector<CObjPoly*>& objects, int fitSelector, bool intersect) {
  if (!Usable(objects)) return nullptr;
  std::vector<NodePath> paths;
  paths.reserve(objects.size());
  for (CObjPoly* p : objects) paths.push_back(PathOf(*p));
  NodePath result;
  if (!CutPaths(paths, fitSelector, intersect, result)) return nullptr;
  return Install(*objects.front(), std::move(result), true);
}

CObjPoly* ClipObjectToRect(const CObjPoly* object, const RECT& rect) {
  if (!object) return nullptr;
  // Orders the corners, so a rectangle given as left 50, right 10 is treated as 10 to 50.
  const RECT r{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
               std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)};
  const RECT& p = object->m_position;
  const RECT pos{std::min(p.left, p.right), std::min(p.top, p.bottom), std::max(p.left, p.right),
                 std::max(p.top, p.bottom)};
  auto* self = const_cast<CObjPoly*>(object);  // Clone is not const but does not change the object
  // The comparison is inclusive: a box that touches the rectangle's edge still counts as inside.
  // It relies on m_position matching the nodes.
  if (pos.left >= r.left && pos.top >= r.top && pos.right <= r.right && pos.bottom <= r.bottom)
    return static_cast<CObjPoly*>(self->Clone(nullptr, TRUE));

  const NodePath src = PathOf(*object);
  NodePath clipped;
  if (!ClipPathToRect(src.nodes.data(), src.counts.data(), src.SubpathCount(), src.TotalNodes(), r, clipped))
    return nullptr;
  if (clipped.nodes.empty()) return nullptr;
  // Unlike Install, this starts from a default object, so only the geometry comes from the source.
  auto* out = new CObjPoly();
  out->m_nodes = std::move(clipped.nodes);
  out->m_counts = std::move(clipped.counts);
  out->DropRepeatedNodes();
  if (out->m_nodes.empty()) {
    delete out;
    return nullptr;
  }
  out->m_bClosed = out->IsClosed();
  out->RecalcBounds();
  return out;
}
