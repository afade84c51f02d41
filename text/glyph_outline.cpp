#include "text/glyph_outline.h"

#include <cmath>
#include <cstring>
#include <string>

#include "model/coord_mapper.h"
#include "model/geometry/bezier.h"
#include "model/geometry/numeric.h"
#include "model/geometry/primitives.h"
#include "model/obj_poly.h"
#include "platform/base/codec.h"
#include "platform/gdi/dc.h"
#include "shell/res_string.h"
#include "text/obj_text.h"
#include "text/placed_glyphs.h"
#include "text/text_layout.h"

namespace {

// The face a character falls back to when its own face has no glyph for it.
constexpr UINT IDS_FALLBACK_FACE = 59444;
constexpr DWORD kGlyphError = static_cast<DWORD>(GDI_ERROR);
// An outline this large is taken as a failure of the face that gave it.
constexpr DWORD kMaxOutlineBytes = 10000000;
// Factor of the baseline of a glyph whose font reports an ascent too large for its cell.
constexpr double kBaselineFactor = 0.8759;

// One character's outline as the font gave it.
struct NativeGlyph {
  std::vector<BYTE> buffer;
  GLYPHMETRICS gm;
  TEXTMETRIC tm;  // of the character's own face, also when the outline came from the fallback
};

// The code the font is asked for: lead byte x 256 + trail byte, or the single byte; 0 for a
// control code or a space.
UINT CharCode(const TextChar& ch) {
  if (ch.code[0] < 33) return 0;
  if (IsLeadByte(ch.code[0])) return ch.code[0] * 256u + ch.code[1];
  return ch.code[0];
}

// The face name of the field in the code page as the font calls take it.
const std::string& FaceUtf8(const TextChar& ch) {
  // Neighbouring characters mostly share their face: the last conversion is kept.
  static std::string lastBytes, lastUtf8;
  const std::string_view bytes = FaceNameOf(ch);
  if (bytes != lastBytes) {
    lastBytes.assign(bytes);
    lastUtf8 = Cp932ToUtf8(bytes);
  }
  return lastUtf8;
}

bool CreateOutlineFont(CFont& font, const std::string& face) {
  return font.CreateFont(kGlyphEm, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                         CLIP_TT_ALWAYS, DEFAULT_QUALITY, 0, face) != FALSE;
}

// Asks the font for the character's outline: the character's face, then the fallback face when
// that one has no glyph for it. A glyph its face holds without contours (a full-width space) is
// taken as it is: an empty outline with its metrics.
bool FetchNativeGlyph(const TextChar& ch, CDC* pDC, NativeGlyph* pOut) {
  const UINT code = CharCode(ch);
  if (code == 0 || !pDC) return false;
  MAT2 mat;
  SetIdentityMat2(&mat);
  CFont font;
  if (!CreateOutlineFont(font, FaceUtf8(ch))) return false;
  CFont* pOld = pDC->SelectObject(&font);
  pDC->GetTextMetrics(&pOut->tm);
  DWORD size = pDC->GetGlyphOutline(code, GGO_NATIVE, &pOut->gm, 0, nullptr, &mat);
  CFont fallback;
  if (size == kGlyphError || size > kMaxOutlineBytes) {
    pDC->SelectObject(pOld);
    if (!CreateOutlineFont(fallback, LoadResString(IDS_FALLBACK_FACE))) return false;
    pOld = pDC->SelectObject(&fallback);
    size = pDC->GetGlyphOutline(code, GGO_NATIVE, &pOut->gm, 0, nullptr, &mat);
    if (size == kGlyphError || size > kMaxOutlineBytes) {
      pDC->SelectObject(pOld);
      return false;
    }
  }
  pOut->buffer.resize(size);
  bool ok = true;
  if (size > 0)
    ok = pDC->GetGlyphOutline(code, GGO_NATIVE, &pOut->gm, size, pOut->buffer.data(), &mat) == size;
  pDC->SelectObject(pOld);
  return ok;
}

// The node conversion of a native outline: per contour a line node at its start, the curves'
// nodes, and a closing line node when the last curve does not end on the start.
class NativeReader {
 public:
  NativeReader(const std::vector<BYTE>& buffer, LONG ascent) : buf_(buffer), ascent_(ascent) {}

  // Walks every contour; returns false for a buffer that does not read as the format says.
  template <class OnContour>
  bool Walk(OnContour onContour) const {
    size_t pos = 0;
    while (pos < buf_.size()) {
      if (buf_.size() - pos < sizeof(TTPOLYGONHEADER)) return false;
      TTPOLYGONHEADER h;
      std::memcpy(&h, buf_.data() + pos, sizeof h);
      if (h.cb < sizeof h || h.cb > buf_.size() - pos) return false;
      if (!onContour(h, pos + sizeof h, pos + h.cb)) return false;
      pos += h.cb;
    }
    return true;
  }

  POINT Point(const POINTFX& p) const { return POINT{p.x.value, ascent_ - p.y.value}; }

  // The curve records of the contour in [at, end): f(type, points, count).
  template <class OnCurve>
  bool Curves(size_t at, size_t end, OnCurve onCurve) const {
    std::vector<POINT> pts;
    while (at < end) {
      if (end - at < 4) return false;
      WORD head[2];
      std::memcpy(head, buf_.data() + at, sizeof head);
      at += 4;
      const size_t bytes = size_t(head[1]) * sizeof(POINTFX);
      if (bytes > end - at) return false;
      pts.resize(head[1]);
      for (WORD k = 0; k < head[1]; ++k) {
        POINTFX p;
        std::memcpy(&p, buf_.data() + at + k * sizeof(POINTFX), sizeof p);
        pts[k] = Point(p);
      }
      at += bytes;
      onCurve(head[0], pts.data(), static_cast<int>(head[1]));
    }
    return true;
  }

 private:
  const std::vector<BYTE>& buf_;
  LONG ascent_;
};

void AppendNode(std::vector<PolyNode>& out, DWORD type, POINT p) { out.push_back(PolyNode{type, p.x, p.y}); }

// The nodes of every contour, their counts per contour; false for an unreadable buffer.
bool ConvertOutline(const NativeGlyph& glyph, std::vector<PolyNode>& nodes, std::vector<int>& counts) {
  nodes.clear();
  counts.clear();
  const NativeReader reader(glyph.buffer, glyph.tm.tmAscent);
  return reader.Walk([&](const TTPOLYGONHEADER& h, size_t at, size_t end) {
    const size_t first = nodes.size();
    const POINT start = reader.Point(h.pfxStart);
    AppendNode(nodes, NODE_LINE, start);
    POINT last = start;
    const bool ok = reader.Curves(at, end, [&](WORD type, const POINT* p, int n) {
      if (n == 0) return;
      if (n == 1) {
        AppendNode(nodes, NODE_LINE, p[0]);
      } else if (type == TT_PRIM_LINE) {
        for (int k = 0; k < n; ++k) AppendNode(nodes, NODE_LINE, p[k]);
      } else if (type == TT_PRIM_QSPLINE) {
        QSplineToCubics(nodes, p, n);
      } else if (type == TT_PRIM_CSPLINE && n % 3 == 0) {
        // Outlines of cubic fonts: their segments are taken as they are.
        for (int k = 0; k < n; k += 3) {
          AppendNode(nodes, NODE_BEZIER1, p[k]);
          AppendNode(nodes, NODE_BEZIER2, p[k + 1]);
          AppendNode(nodes, NODE_BEZIER_END, p[k + 2]);
        }
      } else {
        return;
      }
      last = p[n - 1];
    });
    if (!ok) return false;
    if (last.x != start.x || last.y != start.y) AppendNode(nodes, NODE_LINE, start);
    counts.push_back(static_cast<int>(nodes.size() - first));
    return true;
  });
}

// The glyph box of the outline in font units (y down), with the cell increment's width or the
// ink width.
RECT GlyphBox(const NativeGlyph& glyph, bool inkWidth) {
  const GLYPHMETRICS& gm = glyph.gm;
  RECT box;
  box.left = gm.gmptGlyphOrigin.x;
  box.top = glyph.tm.tmAscent - gm.gmptGlyphOrigin.y;
  box.right = box.left + (inkWidth ? static_cast<LONG>(gm.gmBlackBoxX) : gm.gmCellIncX);
  box.bottom = box.top + static_cast<LONG>(gm.gmBlackBoxY);
  return box;
}

// Flattens every contour into points, one polygon after another.
int FlattenContours(const std::vector<PolyNode>& nodes, const std::vector<int>& counts,
                    std::vector<POINT>& points, std::vector<int>& pointCounts) {
  points.resize(nodes.size() * 12 + 66);
  pointCounts.assign(counts.size(), 0);
  int total = 0;
  size_t start = 0;
  for (size_t c = 0; c < counts.size(); ++c) {
    const int n = FlattenPath(points.data() + total, nullptr, nodes.data() + start, counts[c], 0);
    pointCounts[c] = n;
    total += n;
    start += static_cast<size_t>(counts[c]);
  }
  points.resize(static_cast<size_t>(total));
  return total;
}

// Rotation about the centre, rounded by +0.5 and truncation.
POINT Rotated(POINT p, POINT centre, double cosr, double sinr) {
  const double cx = centre.x, cy = centre.y;
  const double dx = p.x - cx, dy = p.y - cy;
  return POINT{TruncToInt(dx * cosr - dy * sinr + cx + 0.5), TruncToInt(dx * sinr + dy * cosr + cy + 0.5)};
}

RECT Moved(RECT rc, LONG dx, LONG dy) {
  return RECT{ClampToInt(int64_t{rc.left} + dx), ClampToInt(int64_t{rc.top} + dy),
              ClampToInt(int64_t{rc.right} + dx), ClampToInt(int64_t{rc.bottom} + dy)};
}

// A negative angle becomes (angle + 360) mod 360.
template <class T>
T NormalisedAngle(T angle) {
  return angle < 0 ? static_cast<T>((angle + 360) % 360) : angle;
}

void GrowRect(RECT& rc, POINT p) {
  rc.left = std::min(rc.left, p.x);
  rc.top = std::min(rc.top, p.y);
  rc.right = std::max(rc.right, p.x);
  rc.bottom = std::max(rc.bottom, p.y);
}

// The bounds in the document of the outline's points as PlaceOutlinePoint places them. Unslanted
// and unturned, a placed x follows the outline's x alone and a placed y its y alone, each never
// going back (scaled, rounded, shifted and clamped), so the extreme coordinates of the outline
// give the extreme placed ones; otherwise every point is placed.
RECT PlacedOutlineBounds(const CObjText& text, const TextChar& ch, const GlyphOutline& glyph,
                         const OutlineScale& scale, const GlyphPlacement& place) {
  if (ch.slant == 0 && text.m_slant == 0 && ch.angle == 0 && text.m_rotation == 0) {
    const RECT& e = glyph.extent;
    const POINT a = PlaceOutlinePoint(text, ch, POINT{e.left, e.top}, scale, place);
    const POINT b = PlaceOutlinePoint(text, ch, POINT{e.right, e.bottom}, scale, place);
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }
  RECT bounds{kTextBoundsLow, kTextBoundsLow, kTextBoundsHigh, kTextBoundsHigh};
  for (const POINT& p : glyph.points) GrowRect(bounds, PlaceOutlinePoint(text, ch, p, scale, place));
  return bounds;
}

}  // namespace

// ---- the operations ---------------------------------------------------------------------------

POINT TextRotationCentre(const CObjText& text, double slantTan) {
  if (text.m_rotationCentre.x != kCentreUnset || text.m_rotationCentre.y != kCentreUnset)
    return text.m_rotationCentre;
  if (text.m_pPath) {
    const CRect& pr = text.m_pPath->m_position;
    return POINT{static_cast<LONG>((int64_t{pr.left} + pr.right) / 2),
                 static_cast<LONG>((int64_t{pr.top} + pr.bottom) / 2)};
  }
  const CRect& f = text.m_frame;
  const LONG cy = static_cast<LONG>((int64_t{f.top} + f.bottom) / 2);
  if (text.m_slant != 0)
    return POINT{TruncToInt(((double(f.bottom) - f.top) * slantTan + f.right + f.left + 0.5) * 0.5), cy};
  return POINT{static_cast<LONG>((int64_t{f.left} + f.right) / 2), cy};
}

BOOL UseTrueTypeGlyphs(const TextChar&) { return TRUE; }

void SetIdentityMat2(MAT2* m) {
  *m = MAT2{};
  m->eM11.value = 1;
  m->eM22.value = 1;
}

void MakeRectCorners(POINT* corners, LONG left, LONG top, LONG right, LONG bottom) {
  corners[0] = POINT{left, top};
  corners[1] = POINT{right, top};
  corners[2] = POINT{right, bottom};
  corners[3] = POINT{left, bottom};
}

void QuadToCubic(std::vector<PolyNode>& out, POINT p0, POINT q, POINT p2) {
  AppendNode(out, NODE_BEZIER1, POINT{p0.x + 2 * (q.x - p0.x) / 3, p0.y + 2 * (q.y - p0.y) / 3});
  AppendNode(out, NODE_BEZIER2, POINT{p2.x + 2 * (q.x - p2.x) / 3, p2.y + 2 * (q.y - p2.y) / 3});
  AppendNode(out, NODE_BEZIER_END, p2);
}

void QSplineToCubics(std::vector<PolyNode>& out, const POINT* b, int n) {
  if (n < 2 || out.empty()) return;
  POINT p{out.back().x, out.back().y};
  for (int k = 0; k + 2 < n; ++k) {
    const POINT m{(b[k].x + b[k + 1].x) / 2, (b[k].y + b[k + 1].y) / 2};
    QuadToCubic(out, p, b[k], m);
    p = m;
  }
  QuadToCubic(out, p, b[n - 2], b[n - 1]);
}

CDC* GlyphMeasureDC() {
  static CDC dc;
  static const bool made = dc.CreateCompatibleDC(nullptr) != FALSE;
  return made ? &dc : nullptr;
}

BOOL MeasureGlyphOutline(const TextChar& ch, CDC* pDC, int* pContours, int* pNodes, int* pPointCapacity) {
  NativeGlyph glyph;
  if (!FetchNativeGlyph(ch, pDC, &glyph)) return FALSE;
  int contours = 0, nodes = 0;
  const NativeReader reader(glyph.buffer, glyph.tm.tmAscent);
  const bool ok = reader.Walk([&](const TTPOLYGONHEADER& h, size_t at, size_t end) {
    ++contours;
    int count = 1;
    const POINT start = reader.Point(h.pfxStart);
    POINT last = start;
    const bool read = reader.Curves(at, end, [&](WORD type, const POINT* p, int n) {
      if (n == 0) return;
      if (n == 1)
        count += 1;
      else if (type == TT_PRIM_LINE)
        count += n;
      else if (type == TT_PRIM_QSPLINE)
        count += 3 * (n - 1);
      else if (type == TT_PRIM_CSPLINE && n % 3 == 0)
        count += n;
      else
        return;
      last = p[n - 1];
    });
    if (last.x != start.x || last.y != start.y) ++count;
    nodes += count;
    return read;
  });
  if (!ok) return FALSE;
  *pContours = contours;
  *pNodes = nodes;
  *pPointCapacity = nodes * (g_bPrinting ? 11 : 12);
  return TRUE;
}

int GetGlyphPath(const TextChar& ch, CDC* pDC, std::vector<POINT>& points, std::vector<int>& counts,
                 int* pTotal, int* pEm, RECT* pBox, POINT* pCellInc, LONG* pAscent) {
  NativeGlyph glyph;
  std::vector<PolyNode> nodes;
  std::vector<int> nodeCounts;
  if (!FetchNativeGlyph(ch, pDC, &glyph) || !ConvertOutline(glyph, nodes, nodeCounts)) return -1;
  *pTotal = FlattenContours(nodes, nodeCounts, points, counts);
  *pEm = kGlyphEm;
  *pBox = GlyphBox(glyph, false);
  *pCellInc = POINT{glyph.gm.gmCellIncX, glyph.gm.gmCellIncY};
  *pAscent = glyph.tm.tmAscent + glyph.tm.tmExternalLeading;
  return static_cast<int>(counts.size());
}

int GetGlyphNodes(const TextChar& ch, CDC* pDC, std::vector<PolyNode>& nodes, std::vector<int>& counts,
                  int* pTotal, int* pEm, RECT* pBox, POINT* pCellInc) {
  NativeGlyph glyph;
  if (!FetchNativeGlyph(ch, pDC, &glyph) || !ConvertOutline(glyph, nodes, counts)) return -1;
  size_t start = 0;
  for (int n : counts) {
    nodes[start].flags = NODE_FIRST | NODE_LINE;
    nodes[start + n - 1].flags |= NODE_LAST | NODE_CLOSED;
    start += static_cast<size_t>(n);
  }
  *pTotal = static_cast<int>(nodes.size());
  *pEm = kGlyphEm;
  *pBox = GlyphBox(glyph, true);
  *pCellInc = POINT{glyph.gm.gmCellIncX, glyph.gm.gmCellIncY};
  return static_cast<int>(counts.size());
}

int OutlineGlyphToPath(CObjText* pText, int index, CDC* pDC, int* pContours, std::vector<POINT>& points,
                       std::vector<int>& counts, CCoordMapper* pMapper) {
  if (!pDC) return -1;
  PlacedGlyph slot;
  const int contours = PlaceCharOutline(pText, index, pMapper, false, slot);
  if (contours < 0) return -1;
  *pContours = contours;
  if (pMapper) {
    points.swap(slot.points);
    counts.swap(slot.counts);
  } else {
    points = slot.glyph->points;
    counts = slot.glyph->counts;
  }
  return contours;
}

int PlaceCharOutline(CObjText* pText, int index, CCoordMapper* pMapper, bool dropRepeats, PlacedGlyph& slot,
                     bool placeLater) {
  CObjText& text = *pText;
  TextChar& ch = text.CharAt(index);
  GlyphPlacementKey key;
  if (pMapper) MakeGlyphPlacementKey(text, index, *pMapper, dropRepeats, &key);
  // Nothing the points depend on changed: the kept outline, bounds and (once placed) points serve
  // again.
  const bool kept = pMapper && slot.valid && SamePlacement(slot.key, key);
  if (!kept) {
    slot.valid = false;
    slot.placed = false;
    slot.glyph = KeptGlyphOutline(ch);
    if (!slot.glyph) return -1;
  }
  const GlyphOutline& glyph = *slot.glyph;
  const int contours = glyph.Contours();
  ch.contours = static_cast<WORD>(std::min(contours, 0xFFFF));

  // 1. The boxes, scaled into the character's size.
  LONG ascent = glyph.ascent;
  const RECT& box = glyph.box;
  if (ascent > kGlyphEm - 1000) ascent = static_cast<LONG>(kGlyphEm * kBaselineFactor);
  const double hf = ch.width / static_cast<double>(kGlyphEm);
  const double vf = ch.height / static_cast<double>(kGlyphEm);
  LONG L = TruncToInt(box.left * hf + 0.5), T = TruncToInt(box.top * vf + 0.5);
  LONG R = TruncToInt(box.right * hf + 0.5), B = TruncToInt(box.bottom * vf + 0.5);
  ch.glyphRect = RECT{L, T, R, B};
  text.SetCharBaseline(index, TruncToInt(ascent * vf + 0.5));
  const LONG s = L;
  R = ClampToInt(int64_t{R} - s);
  L = 0;
  LONG v = 0;
  // Half-width characters in vertical writing are packed by their ink height.
  if (text.m_bVertical && IsSingleBytePrintable(ch)) {
    v = T;
    B = ClampToInt(int64_t{B} - T);
    T = 0;
  }
  ch.boxWidth = R;
  ch.boxHeight = ClampToInt(int64_t{B} - T);

  GlyphPlacement place;
  PlaceGlyphBoxes(&text, index, RECT{L, T, R, B}, IsSingleBytePrintable(ch) ? ch.boxWidth : ch.width,
                  pMapper != nullptr, &place);
  if (!pMapper) return contours;

  // 3. The outline points: scaled, placed, slanted and rotated as the quads, then made device
  // pixels. The boxes start at the pen; the drawn outline keeps its left side bearing.
  const OutlineScale scale{hf, vf, s, v};
  if (!kept && placeLater) {
    // Only the bounds of the points in the document; the draw places the points.
    slot.points.clear();
    slot.counts.clear();
    if (!glyph.points.empty()) slot.bounds = PlacedOutlineBounds(text, ch, glyph, scale, place);
    slot.key = key;
    slot.valid = true;
  } else if (!placeLater && !(kept && slot.placed)) {
    RECT bounds{kTextBoundsLow, kTextBoundsLow, kTextBoundsHigh, kTextBoundsHigh};
    slot.points.resize(glyph.points.size());
    slot.counts = glyph.counts;
    POINT* out = slot.points.data();
    const POINT* in = glyph.points.data();
    for (int& count : slot.counts) {
      POINT* const first = out;
      for (int k = 0; k < count; ++k) {
        POINT p = PlaceOutlinePoint(text, ch, *in++, scale, place);
        GrowRect(bounds, p);
        pMapper->DocToDevicePoint(p);
        if (dropRepeats && out != first && out[-1].x == p.x && out[-1].y == p.y) continue;
        *out++ = p;
      }
      const int remaining = static_cast<int>(out - first);
      if (remaining < count && remaining < 3) {
        // Too few would remain: the contour keeps every point.
        out = first;
        in -= count;
        for (int k = 0; k < count; ++k) {
          POINT p = PlaceOutlinePoint(text, ch, *in++, scale, place);
          pMapper->DocToDevicePoint(p);
          *out++ = p;
        }
      } else {
        count = remaining;
      }
    }
    slot.points.resize(static_cast<size_t>(out - slot.points.data()));
    slot.bounds = bounds;
    slot.key = key;
    slot.valid = true;
    slot.placed = true;
  }

  // 4. The text's bounds.
  GrowTextBounds(&text, index);
  if (!text.m_bWrap && !glyph.points.empty()) {
    GrowRect(text.m_position, POINT{slot.bounds.left, slot.bounds.top});
    GrowRect(text.m_position, POINT{slot.bounds.right, slot.bounds.bottom});
  }
  return contours;
}

void PlaceGlyphBoxes(CObjText* pText, int index, const RECT& box, LONG advance, bool withQuads,
                     GlyphPlacement* pOut) {
  CObjText& text = *pText;
  TextChar& ch = text.CharAt(index);
  const LONG L = box.left, T = box.top, R = box.right, B = box.bottom;
  // The line cell, the character cell and the glyph box relative to the pen.
  RECT lineCell, charCell;
  if (!text.m_bVertical) {
    const int64_t lineHeight = GetLineMaxHeight(text, index);
    const int64_t d = int64_t{GetLineMaxBaseline(text, index)} - ch.baseline;
    lineCell = RECT{L, ClampToInt(-d), R, ClampToInt(lineHeight - d)};
    charCell = RECT{L, 0, R, ch.height};
  } else {
    const int64_t colWidth = GetColumnMaxWidth(text, index);
    const LONG h = IsSingleBytePrintable(ch) ? ch.boxHeight : ch.height;
    const int64_t left = L - (colWidth - ch.boxWidth) / 2;
    lineCell = RECT{ClampToInt(left), 0, ClampToInt(left + colWidth), h};
    const int64_t m = (int64_t{ch.width} - ch.boxWidth) / 2;
    charCell = RECT{ClampToInt(L - m), 0, ClampToInt(R + m), h};
  }
  const RECT glyphBox = Moved(RECT{L, T, R, B}, ch.x, ch.y);
  lineCell = Moved(lineCell, ch.x, ch.y);
  charCell = Moved(charCell, ch.x, ch.y);
  ch.glyphRect = glyphBox;
  ch.lineRect = lineCell;
  if (!withQuads) return;

  // The quads in the document, slanted and rotated with the character and with the text.
  const LONG ax = text.m_anchor.x, ay = text.m_anchor.y;
  const RECT c = Moved(charCell, ax, ay), l = Moved(lineCell, ax, ay), g = Moved(glyphBox, ax, ay);
  MakeRectCorners(ch.cellQuad, c.left, c.top, c.right, c.bottom);
  MakeRectCorners(ch.lineQuad, l.left, l.top, l.right, l.bottom);
  MakeRectCorners(ch.glyphQuad, g.left, g.top, g.right, g.bottom);
  POINT* quads[3] = {ch.cellQuad, ch.lineQuad, ch.glyphQuad};
  auto forCorners = [&](auto fn) {
    for (POINT* q : quads)
      for (int k = 0; k < 4; ++k) fn(q[k], k);
  };

  GlyphPlacement& pl = *pOut;
  ComputeGlyphPlacement(pText, index, advance, &pl);
  if (ch.slant != 0)
    forCorners([&](POINT& p, int k) {
      if (k < 2) p.x = TruncToInt(p.x + ch.height * pl.charTan + 0.5);
    });
  const CRect& frame = text.m_frame;
  if (text.m_slant != 0)
    forCorners(
        [&](POINT& p, int) { p.x = TruncToInt(p.x + (double(frame.bottom) - p.y) * pl.textTan + 0.5); });
  if (ch.angle != 0)
    forCorners([&](POINT& p, int) { p = Rotated(p, pl.charCentre, pl.charCos, pl.charSin); });
  if (text.m_rotation != 0)
    forCorners([&](POINT& p, int) { p = Rotated(p, pl.textCentre, pl.textCos, pl.textSin); });
}

void ComputeGlyphPlacement(CObjText* pText, int index, LONG advance, GlyphPlacement* pOut) {
  CObjText& text = *pText;
  TextChar& ch = text.CharAt(index);
  const LONG ax = text.m_anchor.x, ay = text.m_anchor.y;
  GlyphPlacement& pl = *pOut;
  pl = GlyphPlacement{};
  if (ch.slant != 0) {
    pl.charTan = std::tan(ch.slant * kDegToRad);
    pl.charCentre.x = TruncToInt(((double(ch.x) + ax) * 2.0 + advance + ch.height * pl.charTan + 0.5) * 0.5);
  } else {
    pl.charCentre.x = ClampToInt(int64_t{advance / 2} + ch.x + ax);
  }
  pl.charCentre.y = ClampToInt(int64_t{ch.height / 2} + ch.y + ay);
  if (text.m_slant != 0) pl.textTan = std::tan(text.m_slant * kDegToRad);
  pl.textCentre = TextRotationCentre(text, pl.textTan);
  if (ch.angle != 0) {
    ch.angle = NormalisedAngle(ch.angle);
    const double r = ch.angle * kDegToRad;
    pl.charCos = std::cos(r);
    pl.charSin = std::sin(r);
  }
  if (text.m_rotation != 0) {
    text.m_rotation = NormalisedAngle(text.m_rotation);
    const double r = text.m_rotation * kDegToRad;
    pl.textCos = std::cos(r);
    pl.textSin = std::sin(r);
  }
}

POINT PlaceOutlinePoint(const CObjText& text, const TextChar& ch, POINT pt, const OutlineScale& scale,
                        const GlyphPlacement& place) {
  const LONG ax = text.m_anchor.x, ay = text.m_anchor.y;
  const LONG s = scale.shiftX;
  const LONG X0 = ClampToInt(int64_t{TruncToInt(pt.x * scale.hf + ch.x + ax + 0.5)} - s);
  const LONG Y = ClampToInt(int64_t{TruncToInt(pt.y * scale.vf + ch.y + ay + 0.5)} - scale.shiftY);
  double X = X0;
  if (ch.slant != 0) X = TruncToInt((double(ch.y) + ay + ch.height - Y) * place.charTan + X + 0.5);
  if (text.m_slant != 0) X = TruncToInt((double(text.m_frame.bottom) - Y) * place.textTan + X + 0.5);
  POINT p{static_cast<LONG>(X), Y};
  if (ch.angle != 0) p = Rotated(p, place.charCentre, place.charCos, place.charSin);
  p.x = ClampToInt(int64_t{p.x} + s);
  if (text.m_rotation != 0) p = Rotated(p, place.textCentre, place.textCos, place.textSin);
  return p;
}

void GrowTextBounds(CObjText* pText, int index) {
  const POINT* grow = pText->m_bWrap ? pText->m_frameQuad : pText->CharAt(index).lineQuad;
  for (int k = 0; k < 4; ++k) GrowRect(pText->m_position, grow[k]);
}
