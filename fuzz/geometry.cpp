// Robustness of the geometry kernel: arbitrary nodes, flags, counts and coordinates (the 32-bit
// limits included) through flattening, hit tests, intersections, mapping and curve fitting.
// Nothing may read or write out of bounds, overflow, or convert a value that does not fit.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "model/coord_mapper.h"
#include "model/geometry/bezier.h"
#include "model/geometry/curve_fit.h"
#include "model/geometry/primitives.h"
#include "model/geometry/shape_makers.h"

namespace {

// Turns one input into a node array, the same positions as plain points, and subpath counts, then
// lets the first byte pick which of six groups of geometry calls receives them. Reader hands out
// bytes in order and goes on giving values after the last one, so a short input still reaches its
// group. The results are compared with nothing; a fault shows only as a crash, a hang or a
// sanitizer report.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
  bool empty() const { return p_ >= end_; }
  // Near the end it copies just the bytes that are left over a zeroed value, so missing bytes read
  // as 0.
  uint32_t U32() {
    uint32_t v = 0;
    const size_t n = std::min<size_t>(4, end_ - p_);
    std::memcpy(&v, p_, n);
    p_ += n;
    return v;
  }
  uint8_t U8() { return p_ < end_ ? *p_++ : 0; }
  // Mostly small coordinates, sometimes the limits.
  int32_t Coord() {
    // Five bytes are taken whatever the kind, so changing the kind does not shift later reads.
    // Past the end of the input the kind is 0, which makes the coordinate INT32_MAX.
    const uint8_t kind = U8();
    const int32_t v = static_cast<int32_t>(U32());
    switch (kind % 8) {
      case 0:
        return INT32_MAX;
      case 1:
        return INT32_MIN;
      case 2:
        return v;
      default:
        // The remainder keeps the sign: -250001 becomes -50001.
        return v % 100000;
    }
  }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader r(data, size);
  const int op = r.U8();
  // From 0 to 199 nodes; 0 is kept, so the calls below must also cope with empty arrays.
  const int n = r.U8() % 200;
  std::vector<PolyNode> nodes(static_cast<size_t>(n));
  for (PolyNode& node : nodes) node = {r.U8() & 0xFFu, r.Coord(), r.Coord()};
  std::vector<POINT> pts(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) pts[i] = {nodes[i].x, nodes[i].y};

  // Subpath counts that add up to the node count.
  std::vector<int> counts;
  // Each count is 1 to 16, cut to what is left. With n = 20 and bytes 15 and 9 the counts are 16
  // and 4; with n = 0 there are none.
  for (int left = n; left > 0;) {
    const int c = std::min(left, 1 + r.U8() % 16);
    counts.push_back(c);
    left -= c;
  }
  const int subpaths = static_cast<int>(counts.size());

  switch (op % 6) {
    case 0: {
      // The flatteners are not told these sizes, so the buffers must hold the most they can write.
      // For 199 nodes that is 7166 points.
      std::vector<POINT> out(static_cast<size_t>(n) * 36 + 2);
      std::vector<int> index(static_cast<size_t>(n) + 1);
      std::vector<int> pc(static_cast<size_t>(subpaths) + 1);
      const int level = r.U8() % 10;
      FlattenPath(out.data(), index.data(), nodes.data(), n, level);
      FlattenPathIndexed(out.data(), index.data(), nodes.data(), n, level);
      RECT b;
      ResetBounds(&b);
      FlattenSubpaths(out.data(), pc.data(), nodes.data(), subpaths, counts.data(), &b);
      FlattenSubpathsAdaptive(out.data(), pc.data(), nodes.data(), subpaths, counts.data(), &b);
      int total = 0;
      // The flag calls come last, so a change they make to the nodes cannot reach the flatteners
      // above.
      SetSubpathFlags(nodes.data(), subpaths, &total, counts.data());
      if (n > 0) NormalizeSubpathFlags(nodes.data(), n);
      break;
    }
    case 1: {
      const int x = r.Coord(), y = r.Coord();
      RECT b{0, 0, 0, 0};
      PtInPath(nodes.data(), n, subpaths, counts.data(), x, y, &b);
      PtInPolygon(pts.data(), static_cast<WORD>(n), x, y, &b);
      // The tolerance runs from -999 to 999, so negative ones are tried too; INT32_MIN gives -648.
      HitTestPolyline(n, pts.data(), x, y, r.Coord() % 1000, nullptr);
      ChordDeviation(pts.data(), n, r.U8());
      // The calls below index the first four points, so shorter inputs skip them.
      if (n >= 4) {
        POINT at;
        SegmentIntersect(pts[0], pts[1], pts[2], pts[3], &at);
        VertexAngle(pts[0], pts[1], pts[2], 1);
        SignedVertexAngle(pts[1], pts[2], pts[3]);
        TurnDirection(pts[0], pts[1], pts[2], pts[3]);
        IsBezierFlat(pts[0], pts[1], pts[2], pts[3]);
        PointAlongSegment(pts[0], pts[1], static_cast<int32_t>(r.U32()), &at);
        RotatePoint(pts[0].x, pts[0].y, pts[1].x, pts[1].y, static_cast<int32_t>(r.U32()) * 1e-6, &at);
        std::vector<POINT> out(120);
        BezierLength(nodes.data(), 1.0, 1.0);
        FlattenBezierAdaptive(nullptr, out.data(), nodes.data(), FALSE);
        FlattenBezierTol(out.data(), nodes.data(), r.U8() % 9, r.Coord(), r.Coord());
      }
      break;
    }
    case 2: {
      // The sides are read independently and not sorted, so left may exceed right and a rectangle
      // may have no width.
      const RECT s{r.Coord(), r.Coord(), r.Coord(), r.Coord()};
      const RECT d{r.Coord(), r.Coord(), r.Coord(), r.Coord()};
      MapPointsRect(s, d, nodes.data(), n);
      POINT poly[129];
      MakeEllipsePolygon(s.left, s.top, s.right, s.bottom, poly);
      PolyNode e[13];
      MakeEllipsePath(e, d.left, d.top, d.right, d.bottom);
      POINT star[73];
      MakeStarPolygon(star, s.left, s.top, s.right, s.bottom, r.U8() % 40, r.U8() & 1, r.U8());
      LineToBezier(star, s.left, s.top, s.right, s.bottom);
      CCoordMapper m;
      // Scales run from 0 to 0.255 and the zoom from 0 to 25.5, so a zero factor reaches both
      // mappings.
      m.m_pixelsPerUnitX = r.U8() * 1e-3;
      m.m_pixelsPerUnitY = r.U8() * 1e-3;
      m.m_zoom = r.U8() * 0.1;
      m.m_originX = r.Coord();
      m.m_originY = r.Coord();
      m.m_bDeviceOrigin = r.U8() & 1;
      m.m_bWindowOrigin = r.U8() & 1;
      // The second mapping starts from what the first left in rc; s itself stays unchanged.
      RECT rc = s;
      m.DocToDeviceRect(rc);
      m.DeviceToDocRect(rc);
      break;
    }
    case 3: {
      std::vector<PolyNode> out;
      // The tolerance is 0.5 to 7.5 and never 0; byte 13 gives 5.5.
      FitPolylineToBeziers(pts.data(), n, out, 0.5 + r.U8() % 8);
      break;
    }
    case 4: {
      std::vector<PolyNode> out;
      // The two end points are passed apart from the run between them, hence the need for two.
      // With n = 2 the run is 1 to 0, which is empty.
      if (n >= 2)
        FitPointRun(pts[0].x, pts[0].y, pts.data(), 1, n - 2, pts[n - 1].x, pts[n - 1].y, out,
                    static_cast<int32_t>(r.U32() % 20000), 2.0);
      PolyNode cubic[4] = {};
      if (n >= 1) cubic[0] = nodes[0];
      FitPathToCubic(nodes.data(), n, cubic);
      break;
    }
    default: {
      std::vector<DPoint> d;
      // A double holds every 32-bit coordinate exactly, the limits included.
      for (const POINT& p : pts) d.push_back({double(p.x), double(p.y)});
      POINT out[4];
      FitSingleCubic(out, d.data(), n, r.U8());
      break;
    }
  }
  return 0;
}
