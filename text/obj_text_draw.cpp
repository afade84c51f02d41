// Drawing a text and regenerating its characters' geometry: the object's draw operation, the
// glyph of one character with its fill and outline, the frame rectangle and the frame quad.
#include <algorithm>
#include <cmath>

#include "model/coord_mapper.h"
#include "model/geometry/numeric.h"
#include "model/obj_poly.h"
#include "platform/framework/message_box.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_const.h"
#include "shell/res_string.h"
#include "text/glyph_outline.h"
#include "text/line_metrics.h"
#include "text/obj_text.h"
#include "text/placed_glyphs.h"
#include "text/stroke_font.h"
#include "text/text_layout.h"
#include "view/draw_view.h"

namespace {

constexpr UINT IDS_FONT_FILE_NOT_FOUND = 59429;
constexpr double kEmptyBaselineFactor = 0.8759;

void GrowRect(RECT& rc, POINT p) {
  rc.left = std::min(rc.left, p.x);
  rc.top = std::min(rc.top, p.y);
  rc.right = std::max(rc.right, p.x);
  rc.bottom = std::max(rc.bottom, p.y);
}

void EmptyBounds(RECT& rc) { rc = RECT{kTextBoundsLow, kTextBoundsLow, kTextBoundsHigh, kTextBoundsHigh}; }

bool IsOutlineView(CDC* pDC, const CCoordMapper* pMapper) {
  return pMapper && pMapper->m_bOutline && !pDC->IsPrinting() && !pMapper->m_bWindowOrigin;
}

// The width in device pixels of the character's outline pen.
LONG OutlineWidth(const TextChar& ch, const CCoordMapper* pMapper, bool outlineView) {
  LONG width = ch.outlineWidth;
  pMapper->DocToDeviceLength(width);
  return outlineView || width < 1 ? 1 : width;
}

// Whether the outline of the character may be drawn without its repeated device points: a solid
// pen of one pixel, copied onto a context that is not a printer's, steps from every point to the
// next, and a step of none adds nothing; fills never see them. (Printers get every point.)
bool MayDropRepeats(const TextChar& ch, LONG width, bool printing, int rop) {
  return width == 1 && ch.penStyle == PS_SOLID && !printing && rop == R2_COPYPEN;
}

// The buffers one character's outline is built into, kept between characters.
struct GlyphBuffers {
  std::vector<POINT> points;
  std::vector<int> counts;
  std::vector<DWORD> lineCounts;
  std::vector<POINT> devicePoints;
};
GlyphBuffers& Buffers() {
  static GlyphBuffers buffers;
  return buffers;
}

// The outline of one character from the glyph source the switch chooses for it: a TrueType
// outline placed into the slot (kept from the last draw when nothing it depends on changed), a
// stroke-font glyph into the buffers. The points and counts are left in *ppPoints and *ppCounts;
// with placeLater a TrueType outline's device points are left to the draw (see PlaceCharOutline).
int BuildCharOutline(CObjText* pText, int index, CCoordMapper* pMapper, bool dropRepeats,
                     CPlacedGlyphs& placed, const std::vector<POINT>** ppPoints,
                     const std::vector<int>** ppCounts, bool placeLater = false) {
  if (!UseTrueTypeGlyphs(pText->CharAt(index))) {
    GlyphBuffers& b = Buffers();
    int contours = 0;
    *ppPoints = &b.points;
    *ppCounts = &b.counts;
    return StrokeGlyphToPath(pText, index, &contours, b.points, b.counts, pMapper);
  }
  PlacedGlyph& slot = placed.Slot(index);
  const int contours = PlaceCharOutline(pText, index, pMapper, dropRepeats, slot, placeLater);
  placed.Account(slot);
  *ppPoints = &slot.points;
  *ppCounts = &slot.counts;
  return contours;
}

// Whether the character's glyph or cell, as its last regeneration placed them, reaches into the
// clip box (device pixels of the mapper), its outline's width and a little more around it.
bool GlyphMayShow(const TextChar& c, const CCoordMapper* pMapper, const CRect& clip) {
  LONG l = 0x7FFFFFFF, t = 0x7FFFFFFF, r = static_cast<LONG>(0x80000000), b = static_cast<LONG>(0x80000000);
  for (const POINT* quad : {c.glyphQuad, c.cellQuad}) {
    for (int k = 0; k < 4; ++k) {
      POINT p = quad[k];
      pMapper->DocToDevicePoint(p);
      l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
    }
  }
  LONG margin = c.outlineWidth;
  pMapper->DocToDeviceLength(margin);
  margin = std::max<LONG>(margin, 0) + 4;
  return l - margin < clip.right && r + margin > clip.left && t - margin < clip.bottom &&
         b + margin > clip.top;
}

// ---- the draw operation ------------------------------------------------------------------------

int g_reportDepth = 0;
bool g_reported = false;

}  // namespace

CGlyphReportScope::CGlyphReportScope() {
  if (g_reportDepth++ == 0) g_reported = false;
}

CGlyphReportScope::~CGlyphReportScope() { --g_reportDepth; }

void CObjText::ReportGlyphFailure() {
  if (g_reportDepth > 0) {
    if (g_reported) return;
    g_reported = true;
  }
  AfxMessageBox(LoadResString(IDS_FONT_FILE_NOT_FOUND));
}

void CObjText::Draw(CDC* pDC, CCoordMapper* pMapper) {
  if (m_bGrouped || !pMapper || !pDC) return;
  // The regenerations of a draw report with it.
  CGlyphReportScope report;
  if (m_bLoaded) {
    RegenerateGlyphs(pMapper);
    m_bLoaded = FALSE;
  }
  if (m_bWrap) UpdateFrame();
  if (m_pGradation || m_pImage) RegenerateGlyphs(pMapper);

  // Tiled printing and label cells: the text stays inside the tile or cell, which the mapper
  // holds in the page's device pixels, before its origin moves them onto the sheet.
  const int saved = pMapper->m_bClip ? pDC->SaveDC() : 0;
  if (saved) {
    CRect cell = pMapper->m_clipRect;
    cell.OffsetRect(-pMapper->m_originX, -pMapper->m_originY);
    pDC->IntersectClipRect(&cell);
  }
  // While the text is edited in place the typing keeps every character's cell up to date, so a
  // repaint of part of it (one line of a long text) builds only the glyphs inside that part.
  CRect clip;
  const bool cull = m_bEditing && m_fillKind == kTextFillPlain && !m_pGradation && !m_pImage &&
                    !pDC->IsPrinting() && !pMapper->m_bWindowOrigin && pDC->GetClipBox(&clip) != ERROR;
  PlacedGlyphs().Fit(m_charCount);
  {
    CLineMetricsScope metrics(*this);
    for (int i = 0; i < m_charCount; ++i) {
      if (cull && !IsControlOrSpace(CharAt(i)) && !GlyphMayShow(CharAt(i), pMapper, clip)) continue;
      if (!DrawText(pDC, i, pMapper)) {
        ReportGlyphFailure();
        break;
      }
    }
  }
  if (saved) pDC->RestoreDC(saved);

  // The caret, the frame and the highlights are marks of the screen.
  if (!pDC->IsPrinting() && !pMapper->m_bWindowOrigin) {
    if (m_bEditing) {
      DrawCaret(pDC, pMapper);
      if (m_bWrap) DrawFrame(pDC, pMapper);
    }
    DrawSelectedChars(pDC, pMapper);
  }
  FinishBounds();
}

void CObjText::FinishBounds() {
  if (!m_bWrap) {
    CalcTextRect();
    UpdateFrame();
    for (const POINT& p : m_frameQuad) GrowRect(m_position, p);
  }
  if (m_pPath) {
    GrowRect(m_position, m_pPath->m_position.TopLeft());
    GrowRect(m_position, m_pPath->m_position.BottomRight());
  }
}

// ---- regeneration ------------------------------------------------------------------------------

void CObjText::Refresh() { RegenerateGlyphs(ActiveScreenMapper()); }

CPlacedGlyphs& CObjText::PlacedGlyphs() {
  if (!m_pPlacedGlyphs) m_pPlacedGlyphs = std::make_unique<CPlacedGlyphs>();
  return *m_pPlacedGlyphs;
}

void CObjText::RegenerateGlyphs(CCoordMapper* pMapper) {
  if (m_bGrouped || !pMapper) return;
  if (m_bWrap) {
    // The soft breaks of the last layout go and the lines are wrapped anew. The caret stays after
    // the same characters: removing and inserting the breaks would otherwise move it.
    if (!m_bLoaded && !m_pPath && !m_bFitted) {
      const int caret = m_caret;
      const bool inside = caret >= 0 && caret <= m_charCount;
      const bool lineStart = inside && caret > 0 && IsSoftBreak(CharAt(caret - 1));
      int before = 0;
      for (int i = 0; inside && i < caret; ++i) before += IsSoftBreak(CharAt(i)) ? 0 : 1;
      RemoveSoftBreaks();
      LayoutTextLines(*this);
      m_caret = caret;
      if (inside) {
        int at = 0;
        for (int seen = 0; at < m_charCount && seen < before; ++at) seen += IsSoftBreak(CharAt(at)) ? 0 : 1;
        while (lineStart && at < m_charCount && IsSoftBreak(CharAt(at))) ++at;
        m_caret = at;
      }
    }
    UpdateFrame();
  }
  PlacedGlyphs().Fit(m_charCount);
  {
    CLineMetricsScope metrics(*this);
    for (int i = 0; i < m_charCount; ++i)
      if (!GenerateCharGlyph(i, pMapper)) {
        ReportGlyphFailure();
        break;
      }
  }
  FinishBounds();
}

void CObjText::RegenerateCharRange(int first, int last, CCoordMapper* pMapper) {
  if (m_bGrouped || !pMapper) return;
  first = std::max(first, 0);
  last = std::min(last, m_charCount - 1);
  const CRect keep = m_position;
  {
    CLineMetricsScope metrics(*this);
    for (int i = first; i <= last; ++i)
      if (!GenerateCharGlyph(i, pMapper)) {
        ReportGlyphFailure();
        break;
      }
  }
  // The first character starts the bounds afresh: the other characters' part comes back.
  if (keep.left <= keep.right && keep.top <= keep.bottom) {
    GrowRect(m_position, keep.TopLeft());
    GrowRect(m_position, keep.BottomRight());
  }
  FinishBounds();
}

BOOL CObjText::GenerateCharGlyph(int index, CCoordMapper* pMapper) {
  if (index <= 0) EmptyBounds(m_position);
  if (index < 0 || index >= m_charCount) return FALSE;
  if (IsControlOrSpace(CharAt(index))) {
    BuildEmptyGlyph(index);
    return TRUE;
  }
  const std::vector<POINT>* points = nullptr;
  const std::vector<int>* counts = nullptr;
  // The boxes and the bounds now, the device points when a draw first needs them: a change to
  // many texts at once redraws only those in view. The draw compares everything the points depend
  // on, so it places them just as they would have been placed here.
  const TextChar& ch = CharAt(index);
  const bool drop = pMapper && MayDropRepeats(ch, OutlineWidth(ch, pMapper, false), false, R2_COPYPEN);
  return BuildCharOutline(this, index, pMapper, drop, PlacedGlyphs(), &points, &counts, true) >= 0;
}

void CObjText::BuildEmptyGlyph(int index) {
  TextChar& ch = CharAt(index);
  const bool space = IsSpace(ch);
  RECT box{0, 0, ch.width, ch.height};
  if (m_bVertical)
    box.bottom = space ? ch.height / 4 : 0;
  else
    box.right = space ? ch.width / 4 : 0;
  SetCharBaseline(index, TruncToInt(ch.height * kEmptyBaselineFactor));
  ch.boxWidth = box.right;
  ch.boxHeight = box.bottom;
  ch.contours = 0;
  GlyphPlacement place;
  PlaceGlyphBoxes(this, index, box, space ? ch.width / 4 : 0, true, &place);
  std::copy(std::begin(ch.cellQuad), std::end(ch.cellQuad), ch.glyphQuad);
  GrowTextBounds(this, index);
}

// ---- one character's glyph ------------------------------------------------------------------

BOOL CObjText::DrawText(CDC* pDC, int index, CCoordMapper* pMapper) {
  if (index < 0 || index >= m_charCount) return FALSE;
  TextChar& ch = CharAt(index);
  if (IsControlOrSpace(ch)) {
    BuildEmptyGlyph(index);
    return TRUE;
  }
  // The pen's width decides whether repeated points are kept.
  const LONG width = pMapper && pDC ? OutlineWidth(ch, pMapper, IsOutlineView(pDC, pMapper)) : 1;
  const bool drop = pMapper && pDC && MayDropRepeats(ch, width, pDC->IsPrinting(), pDC->GetROP2());
  CPlacedGlyphs& placed = PlacedGlyphs();
  const std::vector<POINT>* points = nullptr;
  const std::vector<int>* counts = nullptr;
  if (BuildCharOutline(this, index, pMapper, drop, placed, &points, &counts) < 0) return FALSE;
  if (!pMapper) return TRUE;

  const bool outline = IsOutlineView(pDC, pMapper);
  // A wrapped text shows only the characters whose line cell lies inside its frame.
  if (m_bWrap) {
    CRect frame = m_frame;
    frame.InflateRect(1, 1);
    const CRect cell = ch.lineRect;
    const POINT corners[4] = {
        {cell.left, cell.top}, {cell.right, cell.top}, {cell.right, cell.bottom}, {cell.left, cell.bottom}};
    for (const POINT& c : corners) {
      const CPoint p(ClampToInt(int64_t{c.x} + m_anchor.x), ClampToInt(int64_t{c.y} + m_anchor.y));
      if (!frame.PtInRect(p)) return TRUE;
    }
  }
  if (points->empty()) return TRUE;

  // The text's pens and brushes serve every character of their style. A text whose line was taken
  // away is drawn without outlines (its outline view still shows them).
  const bool stroke = outline || m_bPen;
  CGdiObject* pOldPen =
      stroke ? pDC->SelectObject(static_cast<CGdiObject*>(placed.Pen(static_cast<int>(ch.penStyle), width,
                                                                     ch.outlineColor)))
             : pDC->SelectStockObject(NULL_PEN);
  CGdiObject* pOldBrush = ch.fillOn == 1
                              ? pDC->SelectObject(static_cast<CGdiObject*>(placed.Brush(ch.fillColor)))
                              : pDC->SelectStockObject(NULL_BRUSH);
  const int polys = static_cast<int>(counts->size());

  if (ch.fillOn == 1 && !outline) {
    pDC->PolyPolygon(points->data(), counts->data(), polys);
  } else {
    GlyphBuffers& b = Buffers();
    if ((m_pGradation || m_pImage) && ch.fillColor != 0xFFFFFF && !outline) {
      // The fill of the whole text shows through the glyph's shape.
      b.devicePoints = *points;
      if (pMapper->m_bWindowOrigin) {
        const CPoint org = pDC->GetWindowOrg();
        for (POINT& p : b.devicePoints) p.x -= org.x, p.y -= org.y;
      } else if (!pMapper->m_bDeviceOrigin) {
        pDC->LPtoDP(b.devicePoints.data(), static_cast<int>(b.devicePoints.size()));
      }
      CRgn rgn;
      rgn.CreatePolyPolygonRgn(b.devicePoints.data(), counts->data(), polys, ALTERNATE);
      if (pMapper->m_bWindowOrigin) {
        CRgn visible;
        visible.CreateRectRgnIndirect(&pMapper->m_visibleRect);
        rgn.CombineRgn(&rgn, &visible, RGN_AND);
      }
      const int level = pDC->SaveDC();
      pDC->ExtSelectClipRgn(&rgn, RGN_AND);
      CRect fillRect = m_position;
      pMapper->DocToDeviceRect(fillRect);
      if (m_pGradation) {
        FillGradation(pDC, *m_pGradation, fillRect.left, fillRect.top, fillRect.right, fillRect.bottom,
                      pMapper);
      } else {
        // A picture with an alpha channel is laid over what lies below the text.
        const CImageBitmap* pPicture = m_pImage->GetBitmap();
        if (m_pImage->m_bAlphaEffect && pPicture && pPicture->HasAlpha())
          FillTextWithImage(pDC, fillRect, pMapper);
        else
          m_pImage->Draw(pDC, fillRect, pMapper);
      }
      pDC->RestoreDC(level);
    }
    if (stroke) {
      b.lineCounts.assign(counts->begin(), counts->end());
      pDC->PolyPolyline(points->data(), b.lineCounts.data(), polys);
    }
  }
  pDC->SelectObject(pOldPen);
  pDC->SelectObject(pOldBrush);
  return TRUE;
}

// ---- frame ------------------------------------------------------------------------------------

void CObjText::CalcTextRect() {
  if (m_charCapacity <= 0) return;
  RECT rc;
  EmptyBounds(rc);
  for (int i = 0; i < m_charCount; ++i) {
    const RECT& r = CharAt(i).lineRect;
    GrowRect(rc, POINT{ClampToInt(int64_t{r.left} + m_anchor.x), ClampToInt(int64_t{r.top} + m_anchor.y)});
    GrowRect(rc,
             POINT{ClampToInt(int64_t{r.right} + m_anchor.x), ClampToInt(int64_t{r.bottom} + m_anchor.y)});
  }
  m_frame = rc;
}

void CObjText::UpdateFrame() {
  if (m_charCapacity <= 0) return;
  const CRect& f = m_frame;
  MakeRectCorners(m_frameQuad, f.left, f.top, f.right, f.bottom);
  const double t = std::tan(m_slant * kDegToRad);
  const double height = double(f.bottom) - f.top;
  double cx = 0, cy = 0;
  if (m_rotationCentre.x != kCentreUnset || m_rotationCentre.y != kCentreUnset) {
    cx = m_rotationCentre.x;
    cy = m_rotationCentre.y;
  } else if (m_pPath) {
    const CRect& pr = m_pPath->m_position;
    cx = static_cast<double>((int64_t{pr.left} + pr.right) / 2);
    cy = static_cast<double>((int64_t{pr.top} + pr.bottom) / 2);
  } else {
    cx = TruncToInt((height * t + f.right + f.left + 0.5) * 0.5);
    cy = static_cast<double>((int64_t{f.top} + f.bottom) / 2);
  }
  const LONG d = TruncToInt(height * t);
  for (int k = 0; k < 2; ++k) m_frameQuad[k].x = ClampToInt(int64_t{m_frameQuad[k].x} + d);
  if (m_rotation == 0) return;
  if (m_rotation < 0) m_rotation = (m_rotation + 360) % 360;
  const double r = m_rotation * kDegToRad;
  const double c = std::cos(r), s = std::sin(r);
  for (POINT& p : m_frameQuad) {
    const double x = p.x, y = p.y;
    p = POINT{TruncToInt((x - cx) * c + cx - (y - cy) * s + 0.5),
              TruncToInt((y - cy) * c + (x - cx) * s + cy + 0.5)};
  }
}
