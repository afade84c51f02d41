// One character's TrueType outline: the font it is asked from (a cell height of 5000 units, the
// character's own face, the gothic face when that face has no glyph for it), the conversion of the
// native outline into line and cubic nodes and polygons, and the placing of the outline into the
// character's cell with its slants and rotations and those of the whole text.
//
// Outline coordinates are font units with y pointing down and 0 at the top of the font cell
// (y = font ascent - outline y); only the integer part of every outline coordinate is used.
#pragma once

#include <vector>

#include "model/geometry/poly_node.h"
#include "platform/base/types.h"
#include "platform/fonts/font_types.h"
#include "text/text_char.h"

class CCoordMapper;
class CDC;
class CObjText;

// The em height every outline is requested at.
constexpr int kGlyphEm = 5000;

// 1: the character's glyph comes from TrueType, which it does for every character.
BOOL UseTrueTypeGlyphs(const TextChar& ch);

// The size of the outline: its contour count, the nodes the conversion makes of it and the points
// to reserve for flattening it. FALSE when the outline cannot be had: a control code, a font that
// cannot be made, a character neither face holds. A character its face holds as an empty glyph
// (the ideographic space) measures as 0 contours and succeeds.
BOOL MeasureGlyphOutline(const TextChar& ch, CDC* pDC, int* pContours, int* pNodes, int* pPointCapacity);

// The outline flattened into one polygon per contour (font units): the points one contour after
// another, each contour's point count in counts. Gives the em height (5000), the glyph box (left =
// glyph origin x, top = ascent - glyph origin y, right = left + horizontal cell increment, bottom =
// top + black-box height), the cell increment and the ascent (font ascent + external leading).
// Returns the contour count; -1 when the outline cannot be had (0 for an empty glyph).
int GetGlyphPath(const TextChar& ch, CDC* pDC, std::vector<POINT>& points, std::vector<int>& counts,
                 int* pTotal, int* pEm, RECT* pBox, POINT* pCellInc, LONG* pAscent);

// The same outline as nodes for the conversion of text into paths: every contour's first node is
// 0x41 and its last carries 0xA0 besides its type; the box's right is left + black-box width.
// Returns the contour count; -1 when the outline cannot be had.
int GetGlyphNodes(const TextChar& ch, CDC* pDC, std::vector<PolyNode>& nodes, std::vector<int>& counts,
                  int* pTotal, int* pEm, RECT* pBox, POINT* pCellInc);

// Builds the outline of character index of the text into points (device pixels, one polygon per
// contour, counts per contour) and fills the character's boxes and quads, growing the text's
// position rectangle. Without a mapper only the boxes are computed. Returns the contour count
// (also in *pContours); -1 on failure, with nothing written.
int OutlineGlyphToPath(CObjText* pText, int index, CDC* pDC, int* pContours, std::vector<POINT>& points,
                       std::vector<int>& counts, CCoordMapper* pMapper);

// What placing a character's boxes leaves for placing its outline points: the tangents of the
// character's and the text's slant, and the centres and turns of their rotations.
struct GlyphPlacement {
  double charTan = 0.0, textTan = 0.0;
  POINT charCentre{0, 0}, textCentre{0, 0};
  double charCos = 1.0, charSin = 0.0, textCos = 1.0, textSin = 0.0;
};

// The slant tangents, rotation centres and turns of character index, whose advance gives its
// centre; negative angles of the character and the text are normalised and stored back.
void ComputeGlyphPlacement(CObjText* pText, int index, LONG advance, GlyphPlacement* pOut);

// How outline points (font units) scale into a character's cell: the factors, and the left side
// bearing and (half-width characters of vertical text) the ink top, in document units.
struct OutlineScale {
  double hf = 0.0, vf = 0.0;
  LONG shiftX = 0, shiftY = 0;
};
// One outline point in the document where the drawn glyph has it: scaled, at the pen position, moved
// up by the ink top, slanted and turned with the character about its pen-side cell, then turned
// with the text; the left side bearing is kept.
POINT PlaceOutlinePoint(const CObjText& text, const TextChar& ch, POINT pt, const OutlineScale& scale,
                        const GlyphPlacement& place);

// The line cell, character cell and glyph box of character index from its glyph box relative to
// the pen (box) and its advance for the slant centre; with withQuads also their quads in the
// document, slanted and rotated with the character and the text.
void PlaceGlyphBoxes(CObjText* pText, int index, const RECT& box, LONG advance, bool withQuads,
                     GlyphPlacement* pOut);
// The centre the whole text turns about: its own when set, else the centre of the path it
// follows, else the centre of its frame (with the slant's shift, slantTan the slant's tangent).
POINT TextRotationCentre(const CObjText& text, double slantTan);
// Grows the text's position rectangle by the character's line quad, or by the frame quad in wrap
// mode.
void GrowTextBounds(CObjText* pText, int index);

// The corners (left, top), (right, top), (right, bottom), (left, bottom).
void MakeRectCorners(POINT* corners, LONG left, LONG top, LONG right, LONG bottom);
// Both diagonal entries 1.0, the others 0.
void SetIdentityMat2(MAT2* m);
// A quadratic (p0, q, p2) as the three nodes of a cubic (types 2, 3 and 4).
void QuadToCubic(std::vector<PolyNode>& out, POINT p0, POINT q, POINT p2);
// A quadratic B-spline b[0..n-1] (n >= 2, the last point on the curve) from the last node of out,
// as n - 1 cubics.
void QSplineToCubics(std::vector<PolyNode>& out, const POINT* b, int n);

// The device context glyphs are measured through: outlines depend on the font alone.
CDC* GlyphMeasureDC();
