// The glyph outlines of the characters drawn recently, kept between draws: each outline flattened
// in font units, as the font gave it for the character's face and code, with its metrics. Texts
// ask here before the font; what is kept is what the font would give again, so drawing from it
// shows the same pixels. The store is bounded: past its size the outlines used longest ago go.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/types.h"
#include "text/text_char.h"

// One character's outline: one polygon per contour (font units, y down from the top of the cell),
// the glyph box (the horizontal cell increment's width), the cell increment, the ascent (font
// ascent + external leading) and the smallest and largest coordinates of its points.
struct GlyphOutline {
  std::vector<POINT> points;
  std::vector<int> counts;
  RECT box{};
  RECT extent{};  // left/top the least x and y of the points, right/bottom the greatest
  POINT cellInc{};
  LONG ascent = 0;
  int Contours() const { return static_cast<int>(counts.size()); }
};

// The outline of the character's glyph (its face, or the fallback face when that has none),
// flattened as the drawing flattens while printing or not; null when the outline cannot be had.
// It stays valid for as long as the caller holds it, also when the store lets it go.
std::shared_ptr<const GlyphOutline> KeptGlyphOutline(const TextChar& ch);

// Drops every outline kept from earlier draws, so that the next ones are asked from the fonts.
void ForgetCachedGlyphOutlines();

// The bytes the kept outlines take, and the most they may take.
size_t KeptGlyphOutlineBytes();
constexpr size_t kMaxKeptGlyphOutlineBytes = size_t{24} << 20;
