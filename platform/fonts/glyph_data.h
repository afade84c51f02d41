// One glyph of a realized font: its metrics and its outline in device units, as the glyph cache
// keeps it for GetGlyphOutline, the text extents and text drawing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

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

// The arrays are views: a glyph made by CopyGlyph owns them, one that a caller fills in itself
// views the caller's arrays.
struct GlyphData {
  GLYPHMETRICS metrics;
  bool metricsValid = true;  // false when a metric does not fit its field (fonts above 32767 pixels)
  int32_t advance = 0;       // pen advance in whole device units (gmCellIncX before narrowing)

  // The GGO_NATIVE buffer; nativeValid is false when a coordinate does not fit a FIXED.
  std::span<const BYTE> native;
  bool nativeValid = true;

  // The contours one after another; contourEnds holds the index of each contour's last point.
  // Every contour has at least two points. A glyph of the glyph cache keeps them only when they
  // do not fit the buffer, which holds the same outline in half the memory.
  std::span<const OutlinePoint> points;
  std::span<const OutlineTag> tags;
  std::span<const uint32_t> contourEnds;

  size_t Bytes() const {
    return sizeof(GlyphData) + points.size_bytes() + tags.size_bytes() + contourEnds.size_bytes() +
           native.size_bytes();
  }
};

// `glyph` with its own copies of the arrays it views, all in the one block of memory that the
// result owns: a glyph is made and dropped with one allocation.
std::shared_ptr<const GlyphData> CopyGlyph(const GlyphData& glyph);
