// What a text keeps between its draws: every character's outline as it was last placed, in device
// pixels, with everything the placing depended on (the glyph, the character's size, place, turn
// and slant, the text's anchor, turn, slant and centre, the mapper's scale and origin), and the
// pens and brushes its characters were drawn with. A character whose settings are unchanged is
// drawn from its kept points; any change places it anew, so what is drawn is always what placing
// it afresh gives. All texts together keep at most a fixed number of bytes of points; past it a
// text places the characters it has not kept at every draw.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/types.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/pen.h"
#include "text/glyph_outline_cache.h"

class CCoordMapper;
class CObjText;
struct TextChar;

// Everything a character's placed points depend on besides the outline's own points; compared
// byte by byte.
struct GlyphPlacementKey {
  char face[kFaceNameBytes];
  BYTE code[2];
  BYTE printing, vertical, dropRepeats;
  SHORT angle, slant;
  LONG x, y, width, height;
  LONG anchorX, anchorY;
  LONG textSlant, textRotation, frameBottom;
  POINT textCentre;
  LONG originX, originY;
  BOOL windowOrigin, deviceOrigin;
  double pixelsPerUnitX, pixelsPerUnitY, zoom;
};
// The key of character index as the text and the mapper stand now (the angles normalised as the
// placing stores them), with the choice of dropping repeated points.
void MakeGlyphPlacementKey(const CObjText& text, int index, const CCoordMapper& mapper, bool dropRepeats,
                           GlyphPlacementKey* pKey);
bool SamePlacement(const GlyphPlacementKey& a, const GlyphPlacementKey& b);

// One character's outline as last placed.
struct PlacedGlyph {
  GlyphPlacementKey key{};
  bool valid = false;   // the bounds belong to the key
  bool placed = false;  // and so do the points
  std::shared_ptr<const GlyphOutline> glyph;
  std::vector<POINT> points;  // device pixels, one polygon per contour
  std::vector<int> counts;
  RECT bounds{};  // of the points in document units
  size_t accounted = 0;
};

// Places character index: its boxes and quads, its outline's device points (kept in the slot and
// reused when nothing they depend on changed) and the text's bounds, as OutlineGlyphToPath does.
// Without a mapper only the boxes. With dropRepeats a device point equal to the one before it in
// its contour is left out (a contour keeps all its points when fewer than three would remain):
// a fill, and a solid one-pixel pen copied onto the screen, draw the same pixels without them.
// With placeLater the device points are left to the draw: a slot that still belongs to the key
// serves as it is; any other keeps only the bounds its points would give, and the next call
// without placeLater places them. Returns the contour count; -1 when the outline cannot be had.
int PlaceCharOutline(CObjText* pText, int index, CCoordMapper* pMapper, bool dropRepeats, PlacedGlyph& slot,
                     bool placeLater = false);

class CPlacedGlyphs {
 public:
  CPlacedGlyphs() = default;
  ~CPlacedGlyphs();
  CPlacedGlyphs(const CPlacedGlyphs&) = delete;
  CPlacedGlyphs& operator=(const CPlacedGlyphs&) = delete;

  // One slot per character of a text of count characters.
  void Fit(int count);
  // The slot of character index: its own, or, once all texts keep as much as they may, one that
  // keeps nothing and serves until the next call.
  PlacedGlyph& Slot(int index);
  // Counts what a slot holds after it was filled.
  void Account(PlacedGlyph& slot);
  // Pens and brushes of the characters' styles, made once.
  CPen* Pen(int style, int width, COLORREF colour);
  CBrush* Brush(COLORREF colour);

 private:
  std::vector<PlacedGlyph> slots_;
  size_t bytes_ = 0;
  struct PenEntry {
    int style, width;
    COLORREF colour;
    std::unique_ptr<CPen> pen;
  };
  struct BrushEntry {
    COLORREF colour;
    std::unique_ptr<CBrush> brush;
  };
  std::vector<PenEntry> pens_;
  std::vector<BrushEntry> brushes_;
};

// The bytes of points all texts keep together, and the most they may keep.
size_t PlacedGlyphBytes();
constexpr size_t kMaxPlacedGlyphBytes = size_t{64} << 20;
