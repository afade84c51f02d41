// One glyph of a realized font: its metrics and its outline in device units, as the glyph cache
// keeps it for GetGlyphOutline, the text extents and text drawing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/fonts/font_types.h"

// Point kinds of a glyph outline (the TrueType point flags).
enum class OutlineTag : uint8_t {
  kConic = 0,  // off-curve control point of a quadratic segment
  kOn = 1,     // on-curve point
  kCubic = 2,  // off-curve control point of a cubic segment
};

struct OutlinePoint {
  int32_t x;  // 26.6 fixed point device units, y growing upwards, origin at the pen position
  int32_t y;
};

struct GlyphData {
  GLYPHMETRICS metrics;
  bool metricsValid = true;  // false when a metric does not fit its field (fonts above 32767 pixels)
  int32_t advance = 0;       // pen advance in whole device units (gmCellIncX before narrowing)

  // The contours one after another; contourEnds holds the index of each contour's last point.
  // Every contour has at least two points.
  std::vector<OutlinePoint> points;
  std::vector<OutlineTag> tags;
  std::vector<uint32_t> contourEnds;

  // The GGO_NATIVE buffer; nativeValid is false when a coordinate does not fit a FIXED.
  std::vector<BYTE> native;
  bool nativeValid = true;

  size_t Bytes() const {
    return sizeof(GlyphData) + points.size() * sizeof(OutlinePoint) + tags.size() + contourEnds.size() * 4 +
           native.size();
  }
};
