// Sampling oracle for the shape booleans: a point is inside a set of closed outlines when an odd
// number of their edges cross a ray from it (even-odd), and an operation is right when the
// result holds exactly the sample points that the operation on its inputs holds, away from a
// band around the input outlines.
#pragma once

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "model/geometry/boolean_walk.h"
#include "model/geometry/node_path.h"

namespace oracle {

// The flattened edges of every subpath of a path, each subpath closed back to its start.
inline std::vector<std::vector<POINT>> Outlines(const NodePath& path) {
  std::vector<std::vector<POINT>> out;
  int at = 0;
  for (int c : path.counts) {
    FlatSubpath f = FlattenForWalk(path.nodes.data() + at, c);
    at += c;
    if (f.points.size() < 2) continue;
    if (f.points.front().x != f.points.back().x || f.points.front().y != f.points.back().y)
      f.points.push_back(f.points.front());
    out.push_back(std::move(f.points));
  }
  return out;
}

inline bool Inside(const std::vector<std::vector<POINT>>& outlines, double x, double y) {
  bool in = false;
  for (const auto& pts : outlines)
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      const double ax = pts[i].x, ay = pts[i].y, bx = pts[i + 1].x, by = pts[i + 1].y;
      if ((ay <= y) != (by <= y) && x < ax + (bx - ax) * (y - ay) / (by - ay)) in = !in;
    }
  return in;
}

inline double DistanceToOutlines(const std::vector<std::vector<POINT>>& outlines, double x, double y) {
  double best = 1e300;
  for (const auto& pts : outlines)
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      const double ax = pts[i].x, ay = pts[i].y, dx = pts[i + 1].x - ax, dy = pts[i + 1].y - ay;
      const double len2 = dx * dx + dy * dy;
      double t = len2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / len2 : 0;
      t = t < 0 ? 0 : (t > 1 ? 1 : t);
      best = std::min(best, std::hypot(x - ax - t * dx, y - ay - t * dy));
    }
  return best;
}

// Samples n x n jittered grid points over the bounds of the inputs and returns a description of
// the first point where the result disagrees with op(inside each input), or "" when none does.
inline std::string CheckMany(const std::vector<NodePath>& inputs, const NodePath& result,
                             const std::function<bool(const std::vector<bool>&)>& op, double band,
                             int n = 40) {
  std::vector<std::vector<std::vector<POINT>>> outlines;
  for (const NodePath& in : inputs) outlines.push_back(Outlines(in));
  const auto orr = Outlines(result);
  double l = 1e300, t = 1e300, r = -1e300, bt = -1e300;
  for (const auto& set : outlines)
    for (const auto& pts : set)
      for (const POINT& p : pts)
        l = std::min(l, double(p.x)), r = std::max(r, double(p.x)), t = std::min(t, double(p.y)),
        bt = std::max(bt, double(p.y));
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> jitter(0.0, 1.0);
  const double w = r - l, h = bt - t;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const double x = l - 0.05 * w + (i + jitter(rng)) * 1.1 * w / n;
      const double y = t - 0.05 * h + (j + jitter(rng)) * 1.1 * h / n;
      bool nearEdge = false;
      std::vector<bool> inside;
      for (const auto& set : outlines) {
        nearEdge = nearEdge || DistanceToOutlines(set, x, y) < band;
        inside.push_back(Inside(set, x, y));
      }
      if (nearEdge) continue;
      const bool want = op(inside);
      if (Inside(orr, x, y) != want)
        return "at (" + std::to_string(x) + ", " + std::to_string(y) + ") expected " +
               (want ? "inside" : "outside");
    }
  return "";
}

inline std::string Check(const NodePath& a, const NodePath& b, const NodePath& result,
                         const std::function<bool(bool, bool)>& op, double band, int n = 40) {
  return CheckMany(
      {a, b}, result, [&](const std::vector<bool>& in) { return op(in[0], in[1]); }, band, n);
}

// Every subpath of the path ends on its first node.
inline bool AllClosed(const NodePath& path) {
  int at = 0;
  for (int c : path.counts) {
    const PolyNode& f = path.nodes[static_cast<size_t>(at)];
    const PolyNode& e = path.nodes[static_cast<size_t>(at + c - 1)];
    if (c < 2 || f.x != e.x || f.y != e.y || !(e.flags & NODE_CLOSED)) return false;
    at += c;
  }
  return true;
}

}  // namespace oracle
