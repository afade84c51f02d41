// The outline of a glyph written as the TrueType outline buffer of GetGlyphOutline(GGO_NATIVE), and
// walked as line and curve segments for drawing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/fonts/glyph_data.h"

// Writes the outline of `glyph` (points, tags, contourEnds) in the published buffer format: per
// contour a TTPOLYGONHEADER (cb = bytes of the contour with its header, dwType = TT_POLYGON_TYPE,
// pfxStart = the first on-curve point) followed by TTPOLYCURVE records. Runs of on-curve points
// become TT_PRIM_LINE records; a run of quadratic control points with the on-curve point that ends
// it becomes one TT_PRIM_QSPLINE record (the on-curve midpoints between consecutive control points
// stay implicit); cubic segments become TT_PRIM_CSPLINE records. The closing line back to pfxStart
// is implicit; a closing curve ends at pfxStart. Coordinates are 16.16 FIXED values.
// Returns false (and leaves `out` empty) when a coordinate does not fit a FIXED or a record would
// hold more than 65535 points.
bool BuildNativeOutline(const GlyphData& glyph, std::vector<BYTE>& out);

// The box of some points of an outline in 26.6 units; empty while x0 > x1.
struct PointBox {
  int32_t x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
  bool Empty() const { return x0 > x1; }
  void Add(OutlinePoint p) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  void Add(const PointBox& b) {
    x0 = std::min(x0, b.x0), y0 = std::min(y0, b.y0), x1 = std::max(x1, b.x1), y1 = std::max(y1, b.y1);
  }
  bool Contains(const PointBox& b) const { return b.x0 >= x0 && b.y0 >= y0 && b.x1 <= x1 && b.y1 <= y1; }
};

// Whether every point of the box fits a FIXED (an empty box does).
bool FitsFixed(const PointBox& box);

// The same buffer written into memory of at least NativeOutlineBound(glyph) bytes, without
// checking the coordinates against the range of a FIXED; returns its size, or 0 when a record
// would hold more than 65535 points. With `on` and `off` it also measures the boxes of the
// on-curve points and of the control points it writes (all points of the contours), which a
// caller that has the points from elsewhere would otherwise go over once more for.
size_t NativeOutlineBound(const GlyphData& glyph);
size_t WriteNativeOutline(const GlyphData& glyph, BYTE* out, PointBox* on = nullptr, PointBox* off = nullptr);

// Receives the segments of an outline in device units (y growing upwards).
class OutlineSink {
 public:
  virtual ~OutlineSink() = default;
  virtual void MoveTo(double x, double y) = 0;
  virtual void LineTo(double x, double y) = 0;
  virtual void QuadTo(double cx, double cy, double x, double y) = 0;
  virtual void CubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) = 0;
  virtual void Close() = 0;
};

// Walks every contour of `glyph` as MoveTo, segments and Close, the segments that the buffer of
// BuildNativeOutline describes: from the glyph's buffer when it has one, else from its points.
void DecomposeOutline(const GlyphData& glyph, OutlineSink& sink);
