// An oracle of the walk along a path: the path's own segments sampled densely (the cubics by
// their polynomial, far finer than any flattening of the program), with the arc length at every
// sample, so that a point placed along the path can be measured: where on the outline it lies, how
// far from it, and the direction of the outline there.
#pragma once

#include <cmath>
#include <vector>

#include "model/geometry/poly_node.h"
#include "model/geometry/shape_makers.h"

namespace vel::test {

// Outlines the walks are tried on.
inline std::vector<PolyNode> RectOutline(int l, int t, int r, int b) {
  std::vector<PolyNode> n(5);
  MakeRectPath(n.data(), l, t, r, b);
  return n;
}
inline std::vector<PolyNode> EllipseOutline(int l, int t, int r, int b) {
  std::vector<PolyNode> n(13);
  MakeEllipsePath(n.data(), l, t, r, b);
  return n;
}
inline std::vector<PolyNode> LineOutline(POINT a, POINT b) {
  return {{NODE_FIRST | NODE_LINE, a.x, a.y}, {NODE_LAST | NODE_LINE, b.x, b.y}};
}
// An open S of two cubics, 120000 wide and 100000 high, from (x, y + 50000).
inline std::vector<PolyNode> SCurveOutline(int x, int y) {
  return {{0x41, x, y + 50000},         {2, x + 20000, y},          {3, x + 40000, y},
          {4, x + 60000, y + 50000},    {2, x + 80000, y + 100000}, {3, x + 100000, y + 100000},
          {0x24, x + 120000, y + 50000}};
}

class DenseOutline {
 public:
  // The nodes in their order; every cubic sampled at steps points.
  explicit DenseOutline(const std::vector<PolyNode>& nodes, int steps = 4000) {
    for (size_t i = 0; i < nodes.size(); ++i) {
      const PolyNode& n = nodes[i];
      if ((n.flags & NODE_TYPE_MASK) == NODE_BEZIER1 && i >= 1 && i + 2 < nodes.size()) {
        const PolyNode &p0 = nodes[i - 1], &p1 = n, &p2 = nodes[i + 1], &p3 = nodes[i + 2];
        for (int k = 1; k <= steps; ++k) {
          const double t = double(k) / steps, u = 1 - t;
          const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
          Add(a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y);
        }
        nodeArc_.push_back(arc_.back());
        nodeArc_.push_back(arc_.back());
        nodeArc_.push_back(arc_.back());
        i += 2;
      } else {
        Add(n.x, n.y);
        nodeArc_.push_back(arc_.back());
      }
    }
  }

  double Length() const { return arc_.back(); }
  // The arc length at which node i lies (a cubic's control points: at its end).
  double NodeArc(size_t i) const { return nodeArc_[i]; }

  // The point at arc length s (0 <= s <= length) and the direction of travel there in degrees.
  void At(double s, double* px, double* py, double* degrees) const {
    size_t k = 1;
    while (k + 1 < arc_.size() && arc_[k] < s) ++k;
    const double len = arc_[k] - arc_[k - 1];
    const double f = len > 0 ? (s - arc_[k - 1]) / len : 0;
    *px = x_[k - 1] + (x_[k] - x_[k - 1]) * f;
    *py = y_[k - 1] + (y_[k] - y_[k - 1]) * f;
    *degrees = std::atan2(y_[k] - y_[k - 1], x_[k] - x_[k - 1]) * 180 / M_PI;
  }

  // The arc length of the outline's point nearest to (px, py), and the distance to it.
  void Nearest(double px, double py, double* s, double* distance) const {
    double best = 1e300;
    for (size_t k = 1; k < x_.size(); ++k) {
      const double dx = x_[k] - x_[k - 1], dy = y_[k] - y_[k - 1];
      const double len2 = dx * dx + dy * dy;
      double f = len2 > 0 ? ((px - x_[k - 1]) * dx + (py - y_[k - 1]) * dy) / len2 : 0;
      f = std::fmin(1, std::fmax(0, f));
      const double qx = x_[k - 1] + dx * f, qy = y_[k - 1] + dy * f;
      const double d = std::hypot(px - qx, py - qy);
      if (d < best) {
        best = d;
        *s = arc_[k - 1] + (arc_[k] - arc_[k - 1]) * f;
      }
    }
    *distance = best;
  }

 private:
  void Add(double x, double y) {
    arc_.push_back(x_.empty() ? 0 : arc_.back() + std::hypot(x - x_.back(), y - y_.back()));
    x_.push_back(x);
    y_.push_back(y);
  }
  std::vector<double> x_, y_, arc_, nodeArc_;
};

// The difference of two directions in degrees, brought into -180 .. 180.
inline double AngleDifference(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

}  // namespace vel::test
