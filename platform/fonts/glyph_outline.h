// The outline of a glyph written as the TrueType outline buffer of GetGlyphOutline(GGO_NATIVE), and
// walked as line and curve segments for drawing.
#pragma once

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

// The same buffer for a caller that knows every point of `glyph` to fit a FIXED, written into
// memory of at least NativeOutlineBound(glyph) bytes; returns its size, or 0 when a record would
// hold more than 65535 points.
size_t NativeOutlineBound(const GlyphData& glyph);
size_t WriteNativeOutline(const GlyphData& glyph, BYTE* out);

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
