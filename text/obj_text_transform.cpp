// The text's answers to the select tool, the node-edit tool and the shape commands: moving,
// mapping between rectangles, rotation and slant, the object hit test, the characters as nodes,
// and the re-layout along a path. All of them change positions and settings; the characters'
// geometry follows through regeneration.
#include <algorithm>
#include <cmath>

#include "model/coord_mapper.h"
#include "model/fit_along_path.h"
#include "model/geometry/gdi_utils.h"
#include "model/geometry/numeric.h"
#include "model/geometry/primitives.h"
#include "model/obj_poly.h"
#include "platform/framework/messages.h"
#include "text/glyph_outline.h"
#include "text/obj_text.h"
#include "text/text_layout.h"
#include "view/draw_view.h"
#include "view/tool.h"

// The select tool hands its key flags on: Ctrl scales the characters.
static_assert(kScaleCharacters == MK_CONTROL);

namespace {

bool IsNormal(const RECT& r) { return r.left < r.right && r.top < r.bottom; }

RECT Offset(const RECT& r, int64_t dx, int64_t dy) {
  return RECT{ClampToInt(r.left + dx), ClampToInt(r.top + dy), ClampToInt(r.right + dx),
              ClampToInt(r.bottom + dy)};
}

// The bounds a rotation or slant emptied for the next regeneration to grow.
bool IsEmptied(const RECT& r) { return r.left > r.right || r.top > r.bottom; }

RECT Mapped(const RECT& from, const RECT& to, RECT r) {
  MapRectRect(from, to, &r);
  return r;
}

bool InQuad(const POINT* q, int x, int y) {
  const POINT closed[5] = {q[0], q[1], q[2], q[3], q[0]};
  RECT bounds{0, 0, 0, 0};
  return IsPointInPolygon(closed, 5, x, y, &bounds) != FALSE;
}

// A document length in client pixels of the view (of a plain screen without one).
LONG ClientLength(CDrawView* pView, int64_t length) {
  LONG l = ClampToInt(length);
  if (pView) return pView->DocToClientLength(l);
  return DefaultScreenMapper()->DocToDeviceLength(l);
}

}  // namespace

CCoordMapper* TextScreenMapper() {
  CCoordMapper* pMapper = ActiveScreenMapper();
  return pMapper ? pMapper : DefaultScreenMapper();
}

// ---- moving -------------------------------------------------------------------------------------

void CObjText::MoveBy(LONG dx, LONG dy) {
  if (!IsEmptied(m_position)) m_position = Offset(m_position, dx, dy);
  m_frame = Offset(m_frame, dx, dy);
  m_anchor = CPoint(ClampToInt(int64_t{m_anchor.x} + dx), ClampToInt(int64_t{m_anchor.y} + dy));
  m_rotationCentre = CPoint(kCentreUnset, kCentreUnset);
  if (m_pPath) {
    m_pPath->SetRect(Offset(m_pPath->m_position, dx, dy));
    m_pPath->RecalcBounds();
  }
}

void CObjText::SetRect(const RECT& rect) {
  // A rotation or slant left the bounds to the next regeneration; the move is measured from the
  // bounds the text really has.
  if (IsEmptied(m_position) && m_charCount > 0) {
    CGlyphReportScope report;
    RegenerateGlyphs(TextScreenMapper());
  }
  if (IsEmptied(m_position)) return;
  MoveBy(ClampToInt(int64_t{rect.left} - m_position.left), ClampToInt(int64_t{rect.top} - m_position.top));
}

// ---- mapping between rectangles ----------------------------------------------------------------

void CObjText::MapCharsToRect(const RECT& from, const RECT& to) {
  CCoordMapper* pMapper = TextScreenMapper();
  CGlyphReportScope report;
  const CRect frame = m_frame;
  const RECT N = Mapped(from, to, frame);
  for (int i = 0; i < m_charCount; ++i) {
    TextChar& c = CharAt(i);
    const int64_t left = int64_t{frame.left} + c.x, top = int64_t{frame.top} + c.y;
    const RECT cell = Mapped(
        from, to,
        RECT{ClampToInt(left), ClampToInt(top), ClampToInt(left + c.width), ClampToInt(top + c.height)});
    c.width = ClampToInt(int64_t{cell.right} - cell.left);
    c.height = ClampToInt(int64_t{cell.bottom} - cell.top);
    c.x = ClampToInt(int64_t{cell.left} - N.left);
    c.y = ClampToInt(int64_t{cell.top} - N.top);
  }
  RegenerateGlyphs(pMapper);
  m_frame = N;
  if (m_bVertical && !m_bFitted && m_charCount > 0) {
    const RECT& line = CharAt(0).lineRect;
    m_anchor = CPoint(ClampToInt(int64_t{m_frame.right} - (int64_t{line.right} - line.left)), m_frame.top);
  } else {
    m_anchor = m_frame.TopLeft();
  }
  RegenerateGlyphs(pMapper);
}

void CObjText::ScalePathToRect(const RECT& from, const RECT& to) {
  const CRect F(from), T(to);
  const double sx = F.Width() != 0 ? double(T.Width()) / F.Width() : 1.0;
  const double sy = F.Height() != 0 ? double(T.Height()) / F.Height() : 1.0;
  const CRect P = m_pPath->m_position;
  CRect Q = P;
  const LONG w = TruncToInt(P.Width() * sx), h = TruncToInt(P.Height() * sy);
  // The path keeps the edge of the frame that stays put.
  if (F.left == T.left)
    Q.right = ClampToInt(int64_t{P.left} + w);
  else
    Q.left = ClampToInt(int64_t{P.right} - w);
  if (F.top == T.top)
    Q.bottom = ClampToInt(int64_t{P.top} + h);
  else
    Q.top = ClampToInt(int64_t{P.bottom} - h);
  m_pPath->Transform(P, Q);
  LayoutOnPath();
}

void CObjText::FlowIntoRect(const RECT& from, const RECT& to, RECT* pUsed) {
  CRect T(to);
  const SIZE largest = GetMaxCharSize(*this);
  // The frame never becomes narrower or lower than the largest character.
  if (largest.cx > T.Width()) T.right = ClampToInt(int64_t{T.left} + largest.cx);
  if (largest.cy > T.Height()) {
    if (CTool::s_nSelectHandle > 4)
      T.bottom = ClampToInt(int64_t{T.top} + largest.cy);
    else if (CTool::s_nSelectHandle < 4)
      T.top = ClampToInt(int64_t{T.bottom} - largest.cy);
  }
  m_position = Mapped(from, T, m_position);
  m_frame = Mapped(from, T, m_frame);
  CGlyphReportScope report;
  RegenerateGlyphs(TextScreenMapper());
  *pUsed = T;
}

void CObjText::Transform(const RECT& oldFrame, const RECT& newFrame) {
  if (!IsNormal(newFrame)) return;
  m_rotation %= 360;
  const CRect F(oldFrame), T(newFrame);
  if (m_rotation != 0 && (F.Width() == T.Width() || F.Height() == T.Height())) return;
  RECT used = newFrame;
  if (m_pPath)
    ScalePathToRect(F, T);
  else if (m_bWrap)
    FlowIntoRect(F, T, &used);
  else
    MapCharsToRect(F, T);
  m_rotationCentre = CPoint(kCentreUnset, kCentreUnset);
  if (m_pImage) m_pImage->ScaleWithRect(F, CRect(used));
}

void CObjText::ScaleToRect(const RECT& oldFrame, const RECT& newFrame, UINT nFlags) {
  if (!IsNormal(newFrame)) return;
  const CRect F(oldFrame), T(newFrame);
  if (m_rotation != 0 && (F.Width() == T.Width() || F.Height() == T.Height())) return;
  if (!m_pPath && !(nFlags & kScaleCharacters)) {
    Transform(F, T);
    return;
  }
  if (!m_pPath) MapCharsToRect(F, T);
  m_rotationCentre = CPoint(kCentreUnset, kCentreUnset);
  if (m_pImage) m_pImage->ScaleWithRect(F, T);
}

// ---- rotation and slant ---------------------------------------------------------------------------

void CObjText::Rotate(double angle) {
  m_rotation = ClampToInt(int64_t{m_rotation} + TruncToInt(angle));
  m_position = CRect(kTextBoundsLow, kTextBoundsLow, kTextBoundsHigh + 1, kTextBoundsHigh + 1);
  m_rotationCentre = CPoint(kCentreUnset, kCentreUnset);
  if (!m_pPath) return;
  // The characters follow their path by being laid along it again: turned as a whole about the
  // path's old centre they would leave a path whose bounds' centre moved with the turn.
  m_pPath->Rotate(angle);
  LayoutOnPath();
}

void CObjText::Slant(double angle) {
  m_rotationCentre = CPoint(kCentreUnset, kCentreUnset);
  m_position = CRect(kTextBoundsLow, kTextBoundsLow, kTextBoundsHigh + 1, kTextBoundsHigh + 1);
  if (!m_pPath) {
    m_slant = ClampToInt(int64_t{m_slant} + TruncToInt(angle));
    return;
  }
  m_pPath->Slant(angle);
  LayoutOnPath();
}

// ---- the object hit test ------------------------------------------------------------------------

BOOL CObjText::HitTest(int x, int y, CDrawView* pView, BOOL bGroupMember) {
  if (m_bGrouped && !bGroupMember) return FALSE;
  if (!CDrawObj::HitTest(x, y, pView, bGroupMember)) return FALSE;
  const bool textTool = pView && pView->m_toolMode == kToolText;
  for (int i = 0; i < m_charCount; ++i) {
    POINT q[4];
    if (textTool)
      GetHitLineQuad(i, q);
    else
      std::copy(std::begin(CharAt(i).glyphQuad), std::end(CharAt(i).glyphQuad), q);
    if (InQuad(q, x, y)) return TRUE;
  }
  return FALSE;
}

// ---- the characters as nodes ----------------------------------------------------------------------

BOOL CObjText::GetCharNodePoint(int index, POINT* pOut) const {
  if (index < 0 || index >= m_charCount || IsControlOrSpace(CharAt(index))) return FALSE;
  *pOut = CharAt(index).cellQuad[3];
  return TRUE;
}

BOOL CObjText::SnapToNode(POINT point, CDrawView* pView, POINT* pOut) {
  for (int i = 0; i < m_charCount; ++i) {
    POINT node;
    if (!GetCharNodePoint(i, &node)) continue;
    const LONG dx = ClientLength(pView, std::llabs(int64_t{node.x} - point.x));
    const LONG dy = ClientLength(pView, std::llabs(int64_t{node.y} - point.y));
    if (dx < 4 && dy < 4) {
      *pOut = node;
      return TRUE;
    }
  }
  return FALSE;
}

void CObjText::DrawNodeSegments(CDC* pDC, CDrawView* pView) {
  if (!pDC || !pView) return;
  for (UINT index : pView->m_textNodeSelection) {
    if (index >= static_cast<UINT>(m_charCount)) continue;
    POINT q[4];
    std::copy(std::begin(CharAt(static_cast<int>(index)).cellQuad),
              std::end(CharAt(static_cast<int>(index)).cellQuad), q);
    for (POINT& p : q) pView->DocToClient(p);
    DrawRubberPolygon(pDC, q, 4);
  }
}

void CObjText::MoveSelectedNodes(POINT from, POINT to, CDrawView* pView) {
  if (!pView) return;
  const int64_t dx = int64_t{to.x} - from.x, dy = int64_t{to.y} - from.y;
  for (UINT index : pView->m_textNodeSelection) {
    if (index >= static_cast<UINT>(m_charCount)) continue;
    TextChar& c = CharAt(static_cast<int>(index));
    c.x = ClampToInt(c.x + dx);
    c.y = ClampToInt(c.y + dy);
  }
}

// ---- along the path, fitted texts ---------------------------------------------------------------

void CObjText::LayoutOnPath(CCoordMapper* pMapper) {
  if (!m_pPath) return;
  if (!pMapper) pMapper = TextScreenMapper();
  CGlyphReportScope report;
  m_rotation = m_slant = 0;
  for (int i = 0; i < m_charCount; ++i) CharAt(i).angle = CharAt(i).slant = 0;
  LayoutTextLines(*this);
  RegenerateGlyphs(pMapper);
  FitTextToPath(this, m_pPath.get(), m_pathDirection, m_pathFitLength, m_pathStartOff, m_pathAlign,
                m_pathGap);
  RegenerateGlyphs(pMapper);
}

void CObjText::SyncFittedPosition(CDrawView* pView) {
  if (!m_bFitted) return;
  const CPoint corner = m_frame.TopLeft();
  if (m_anchor == corner) return;
  const int64_t dx = int64_t{m_anchor.x} - corner.x, dy = int64_t{m_anchor.y} - corner.y;
  for (int i = 0; i < m_charCount; ++i) {
    CharAt(i).x = ClampToInt(CharAt(i).x + dx);
    CharAt(i).y = ClampToInt(CharAt(i).y + dy);
  }
  m_anchor = corner;
  CGlyphReportScope report;
  RegenerateGlyphs(pView ? &pView->m_screenMapper : TextScreenMapper());
}

// ---- following the path the text was converted from ----------------------------------------------
// The path moves, maps, turns and slants its nodes; the text it keeps does the same with its own
// settings, so that the path rebuilt from the text later lies where the path is.

void CObjText::FollowPathMap(const RECT& oldFrame, const RECT& newFrame) {
  // A text cannot be mirrored: a mirrored path takes its text to its new place unmirrored. The
  // text is mapped where it stands and then moved, since a target wholly beside the old frame
  // would mirror the characters' cells.
  CRect from(oldFrame), to(newFrame);
  from.NormalizeRect();
  to.NormalizeRect();
  const CRect inPlace(from.left, from.top, ClampToInt(int64_t{from.left} + to.Width()),
                      ClampToInt(int64_t{from.top} + to.Height()));
  if (inPlace != from) Transform(from, inPlace);
  MoveBy(ClampToInt(int64_t{to.left} - from.left), ClampToInt(int64_t{to.top} - from.top));
}

void CObjText::FollowPathRotation(double angle, POINT centre) {
  // The text turns about its own centre; the turn of the path takes that centre elsewhere, and the
  // text follows it there.
  m_rotationCentre = CPoint(kCentreUnset, kCentreUnset);
  const POINT own = TextRotationCentre(*this, std::tan(m_slant * kDegToRad));
  Rotate(angle);
  POINT moved;
  RotatePoint(own.x, own.y, centre.x, centre.y, angle * 3.1415926535 / 180, &moved);
  MoveBy(ClampToInt(int64_t{moved.x} - own.x), ClampToInt(int64_t{moved.y} - own.y));
  CGlyphReportScope report;
  RegenerateGlyphs(TextScreenMapper());
}

void CObjText::FollowPathSlant(double angle, LONG bottom) {
  // The text slants about the bottom of its frame (of its own path), the path about its bottom.
  const LONG own = m_pPath ? m_pPath->m_position.bottom : m_frame.bottom;
  Slant(angle);
  MoveBy(TruncToInt((double(bottom) - own) * std::tan(angle * 3.1415926535 / 180)), 0);
  CGlyphReportScope report;
  RegenerateGlyphs(TextScreenMapper());
}
