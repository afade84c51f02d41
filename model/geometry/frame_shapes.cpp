#include "model/geometry/frame_shapes.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/geometry/curve_fit.h"
#include "model/geometry/numeric.h"
#include "model/geometry/shape_makers.h"

namespace {

// Appends nodes in the order of the outline; coordinates arrive as 64-bit values so that sums of
// far-out corners never wrap, and are brought back into the coordinate range.
class FrameBuilder {
 public:
  explicit FrameBuilder(PolyNode* nodes) : nodes_(nodes) {}

  void Line(int64_t x, int64_t y) { Put(count_ == 0 ? NODE_FIRST | NODE_LINE : NODE_LINE, x, y); }
  void Cubic(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3) {
    Put(NODE_BEZIER1, x1, y1);
    Put(NODE_BEZIER2, x2, y2);
    Put(NODE_BEZIER_END, x3, y3);
  }
  void Cubic(POINT c1, POINT c2, POINT end) { Cubic(c1.x, c1.y, c2.x, c2.y, end.x, end.y); }
  // Four straight edges through the corners, closed.
  struct Corner {
    int64_t x, y;
  };
  int Polygon(const Corner (&corners)[4]) {
    for (const Corner& c : corners) Line(c.x, c.y);
    return Close();
  }
  // The closing node on node 0: it ends a cubic when the node before it is a second control point.
  int Close() {
    const bool cubic = NodeType(nodes_[count_ - 1]) == NODE_BEZIER2;
    nodes_[count_] = {(cubic ? NODE_BEZIER_END : NODE_LINE) | NODE_LAST | NODE_CLOSED, nodes_[0].x,
                      nodes_[0].y};
    return ++count_;
  }
  // A closing cubic: its two control points, then the closing node.
  int CloseCubic(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    Put(NODE_BEZIER1, x1, y1);
    Put(NODE_BEZIER2, x2, y2);
    return Close();
  }

 private:
  void Put(DWORD flags, int64_t x, int64_t y) { nodes_[count_++] = {flags, ClampToInt(x), ClampToInt(y)}; }

  PolyNode* nodes_;
  int count_ = 0;
};

// The ellipse of four cubics, each fitted to a quarter of the traced ellipse; 0 when the
// rectangle has no width or height.
int MakeEllipseFrame(int left, int top, int right, int bottom, PolyNode* nodes) {
  POINT pts[kEllipsePolygonPoints];
  const int n = MakeEllipsePolygon(left, top, right, bottom, pts);
  if (n < 5) return 0;
  // The arcs run from the upper left corner clockwise: top, right (across the start of the
  // tracing), bottom, left.
  const int arcs[4][2] = {{80, 112}, {112, 16 + n - 1}, {16, 48}, {48, 80}};
  const double tolerance = static_cast<double>(std::max(right, bottom));
  FrameBuilder frame(nodes);
  frame.Line(pts[80].x, pts[80].y);
  std::vector<DPoint> run;
  POINT fit[4];
  for (int a = 0; a < 4; ++a) {
    run.clear();
    for (int k = arcs[a][0]; k <= arcs[a][1]; ++k) {
      // Past the last traced point the right arc goes on at point 1 (point 0 and the last one
      // lie together).
      const POINT p = pts[k < n ? k : k - (n - 1)];
      const DPoint d{static_cast<double>(p.x), static_cast<double>(p.y)};
      if (run.empty() || run.back().x != d.x || run.back().y != d.y) run.push_back(d);
    }
    FitSingleCubic(fit, run.data(), static_cast<int>(run.size()), tolerance);
    if (a < 3) frame.Cubic(fit[1], fit[2], fit[3]);
  }
  return frame.CloseCubic(fit[1].x, fit[1].y, fit[2].x, fit[2].y);
}

}  // namespace

int MakeFrameShapeNodes(int shape, int left, int top, int right, int bottom, PolyNode* nodes) {
  const int64_t L = left, T = top, R = right, B = bottom;
  const int64_t W = R - L, H = B - T;
  const int64_t cx = (L + R) / 2, my = (T + B) / 2;
  const int64_t hx = W / 2, hy = H / 2, qx = W / 4, q = H / 4, tx = W / 3, ty = H / 3;
  const double rx = static_cast<double>(W) * 0.5;
  auto tr = [](double v) { return static_cast<int64_t>(TruncToInt(v)); };
  FrameBuilder frame(nodes);

  switch (shape) {
    case 1:
      return frame.Polygon({{L, my}, {R, T}, {R, B}, {L, B}});
    case 2:
      return frame.Polygon({{L, T}, {R, my}, {R, B}, {L, B}});
    case 3:
      return frame.Polygon({{L, T}, {R, T}, {R, B}, {cx, B}});
    case 4:
      return frame.Polygon({{L, T}, {R, T}, {cx, B}, {L, B}});
    case 5:
      return frame.Polygon({{L, T + q}, {R, T}, {R, B}, {L, B - q}});
    case 6:
      return frame.Polygon({{L, T}, {R, T + q}, {R, B - q}, {L, B}});
    case 7:
      return frame.Polygon({{L, my - 500}, {R, T}, {R, B}, {L, my + 500}});
    case 8:
      return frame.Polygon({{L, T}, {R, my - 500}, {R, my + 500}, {L, B}});
    case 9:
      frame.Line(L, my - 500);
      frame.Cubic(L + hx, my - 500, R, T + q, R, T);
      frame.Line(R, B), frame.Line(L, B);
      return frame.Close();
    case 10:
      frame.Line(L, T);
      frame.Cubic(L, T + q, L + hx, my - 500, R, my - 500);
      frame.Line(R, B), frame.Line(L, B);
      return frame.Close();
    case 11:
      frame.Line(L, T), frame.Line(R, T), frame.Line(R, B);
      frame.Cubic(R, B - q, L + hx, my - 500, L, my - 500);
      return frame.Close();
    case 12:
      frame.Line(L, T), frame.Line(R, T), frame.Line(R, my - 500);
      frame.Cubic(R - hx, my - 500, L, B - q, L, B);
      return frame.Close();
    case 13:
      frame.Line(L, T + hy);
      frame.Cubic(L, T - hy, R, T - hy, R, T + hy);
      frame.Line(R, B), frame.Line(L, B);
      return frame.Close();
    case 14: {
      // A dome: the points on the ellipse whose centre is the middle of the bottom edge.
      const int below = ClampToInt(2 * B - T);
      POINT e1, e2;
      EllipsePoint(left, top, right, below, 1.25 * kPi, &e1);
      EllipsePoint(left, top, right, below, 1.75 * kPi, &e2);
      frame.Line(e1.x, e1.y);
      frame.Cubic(cx - tr(0.2 * rx), B - tr(1.1 * H), cx + tr(0.2 * rx), B - tr(1.1 * H), e2.x, e2.y);
      frame.Cubic(cx + tr(0.9 * rx), B - tr(0.5 * H), cx + tr(rx), B - tr(0.33 * H), R, B);
      frame.Line(L, B);
      return frame.CloseCubic(cx - tr(rx), B - tr(0.33 * H), cx - tr(0.9 * rx), B - tr(0.5 * H));
    }
    case 15:
      frame.Line(L, T), frame.Line(R, T), frame.Line(R, T + hy);
      frame.Cubic(R, B + hy, L, B + hy, L, B - hy);
      return frame.Close();
    case 16: {
      // A bowl: the points on the ellipse whose centre is the middle of the top edge.
      const int above = ClampToInt(2 * T - B);
      POINT f1, f2;
      EllipsePoint(left, above, right, bottom, 0.25 * kPi, &f1);
      EllipsePoint(left, above, right, bottom, 0.75 * kPi, &f2);
      frame.Line(L, T), frame.Line(R, T);
      frame.Cubic(cx + tr(rx), T + tr(0.33 * H), cx + tr(0.9 * rx), T + tr(0.5 * H), f1.x, f1.y);
      frame.Cubic(cx + tr(0.2 * rx), T + tr(1.1 * H), cx - tr(0.2 * rx), T + tr(1.1 * H), f2.x, f2.y);
      return frame.CloseCubic(cx - tr(0.9 * rx), T + tr(0.5 * H), cx - tr(rx), T + tr(0.33 * H));
    }
    case 17:
      if (const int n = MakeEllipseFrame(left, top, right, bottom, nodes)) return n;
      break;
    case 18:
      frame.Line(L, T);
      frame.Cubic(L + tx, T + ty, R - tx, T + ty, R, T);
      frame.Line(R, B), frame.Line(L, B);
      return frame.Close();
    case 19:
      frame.Line(L, T), frame.Line(R, T), frame.Line(R, B);
      frame.Cubic(R - tx, B - ty, L + tx, B - ty, L, B);
      return frame.Close();
    case 20:
      frame.Line(L, T);
      frame.Cubic(L, T + hy, R, T + hy, R, T);
      frame.Line(R, B);
      frame.Cubic(R, B - hy, L, B - hy, L, B);
      return frame.Close();
    case 21:
    case 22:
    case 23:
    case 24: {
      // Bands: the offsets of the inner control points come from the width.
      const int64_t a = shape == 21 ? -qx : shape == 22 ? qx : shape == 23 ? -hx : hx;
      const int64_t b = shape == 21 ? -qx : shape == 22 ? qx : shape == 23 ? hx : -hx;
      frame.Line(L, T);
      frame.Cubic(L + qx, T + a, R - qx, T + b, R, T);
      frame.Line(R, B);
      frame.Cubic(R - qx, B + b, L + qx, B + a, L, B);
      return frame.Close();
    }
    default:
      break;
  }
  return FrameBuilder(nodes).Polygon({{L, T}, {R, T}, {R, B}, {L, B}});
}
