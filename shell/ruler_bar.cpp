/*
 * Paints a ruler's scale and guide markers and turns mouse actions on it into marker changes.
 * DoPaint sets m_rcScale, which the coordinate conversions, DrawMarker and the mouse handlers then
 * rely on, so they work from the layout of the last paint. Markers are kept in document units and
 * go through m_pMapper and the scroll offset whenever they are drawn or hit, so zooming and
 * scrolling leave the list untouched. A press adds a marker or starts a drag, moves update it, and
 * the release fixes its final place; the view is told through DrawViewGuide.
 */
#include "shell/ruler_bar.h"

#include <cstdio>

#include "model/coord_mapper.h"
#include "platform/framework/paint_dc.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_const.h"
#include "platform/gdi/sys_color.h"
#include "platform/system/profile.h"
#include "shell/res_string.h"
#include "view/draw_view.h"

namespace {

constexpr int kThickness = 15;

enum class Tick { kLong, kMedium, kShort };
// The subdivisions drawn after a tick: none, the ten tenths (a medium one at the half), the even
// tenths, the fifths or the half, all short but the medium half.
enum class Sub { kNone, kTenths, kEvenTenths, kFifths, kHalf };

// Rows sharing a minPixels form a band. Inside a band the larger multiples must come first,
// because the search stops at the first match and a multiple of 1 matches every major step.
struct TickRow {
  int minPixels;  // pixels per major step from which the row applies
  int multiple;   // the tick stands at multiples of this many major steps
  Tick tick;      // long ticks carry the label
  Sub sub;
};

// The rows tried in order for a position: the first whose multiple divides it applies.
constexpr TickRow kRows[] = {
    {54, 1, Tick::kLong, Sub::kTenths}, {40, 1, Tick::kLong, Sub::kEvenTenths},
    {24, 2, Tick::kLong, Sub::kFifths}, {24, 1, Tick::kMedium, Sub::kFifths},
    {18, 2, Tick::kLong, Sub::kHalf},   {18, 1, Tick::kMedium, Sub::kHalf},
    {10, 5, Tick::kLong, Sub::kHalf},   {10, 1, Tick::kMedium, Sub::kHalf},
    {7, 5, Tick::kLong, Sub::kNone},    {7, 1, Tick::kShort, Sub::kNone},
    {5, 10, Tick::kLong, Sub::kNone},   {5, 5, Tick::kMedium, Sub::kNone},
    {5, 1, Tick::kShort, Sub::kNone},   {4, 10, Tick::kLong, Sub::kNone},
    {4, 2, Tick::kShort, Sub::kNone},   {3, 20, Tick::kLong, Sub::kNone},
    {3, 10, Tick::kMedium, Sub::kNone}, {3, 2, Tick::kShort, Sub::kNone},
    {2, 20, Tick::kLong, Sub::kNone},   {2, 10, Tick::kMedium, Sub::kNone},
    {2, 5, Tick::kShort, Sub::kNone},   {1, 50, Tick::kLong, Sub::kNone},
    {1, 10, Tick::kMedium, Sub::kNone}, {1, 5, Tick::kShort, Sub::kNone},
    {0, 50, Tick::kLong, Sub::kNone},   {0, 10, Tick::kShort, Sub::kNone},
};

// The band of rows for a number of pixels per major step: every row with the largest minimum
// not above it.
int BandOf(int pixels) {
  // The table runs from the largest minimum down, so the first hit is the band: 30 pixels skips 54
  // and 40 and gives 24.
  for (const TickRow& row : kRows)
    if (pixels >= row.minPixels) return row.minPixels;
  return 0;
}

}  // namespace

CRulerBar::CRulerBar(int) {
  // DrawScale treats values other than 1 and 2 as centimetres.
  m_nUnit = static_cast<int>(::GetProfileInt("SetUp Setion", "Unit", 0));
  m_fontHorz.CreateFont(-10, 0, 0, 0, 0, 0, 0, 0, 128, 0, 0, 0, 0, "Arial");
  // The 900 is the escapement in tenths of a degree, so this text runs upwards.
  m_fontVert.CreateFont(-10, 0, 900, 0, 0, 0, 0, 0, 128, 0, 0, 0, 0, "Arial");
}

CRulerBar::~CRulerBar() = default;

BOOL CRulerBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  if (!CreateBar(pParentWnd, dwStyle, nID)) return FALSE;
  m_penFrame.CreatePen(PS_SOLID, 0, GetSysColor(COLOR_WINDOWFRAME));
  m_brushBack.CreateSolidBrush(GetSysColor(COLOR_WINDOW));
  const bool horz = IsHorizontal();
  // The pictures differ by orientation and are loaded once, here; changing m_nOrientation later
  // would leave the wrong ones in place.
  m_bmpMarker.LoadBitmap(horz ? 189 : 203);
  m_bmpMask.LoadBitmap(horz ? 190 : 191);
  BITMAP info{};
  if (m_bmpMarker.GetBitmap(&info)) m_sizeMarker = CSize(info.bmWidth, info.bmHeight);
  if (m_bmpMask.GetBitmap(&info)) m_sizeMask = CSize(info.bmWidth, info.bmHeight);
  // The vertical ruler counts its marker three pixels larger both ways.
  if (!horz) {
    m_sizeMarker += CSize(3, 3);
    m_sizeMask += CSize(3, 3);
  }
  return TRUE;
}

CSize CRulerBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  // Orientation 1 or 2 overrides the caller's bHorz, which counts just for other values.
  const bool horizontal = m_nOrientation == 1 || (m_nOrientation != 2 && bHorz);
  CSize size = CControlBar::CalcFixedLayout(bStretch, horizontal);
  (horizontal ? size.cy : size.cx) = kThickness + m_cyTopBorder + m_cyBottomBorder;
  return size;
}

// ---- coordinates --------------------------------------------------------------------------------

CPoint CRulerBar::DocToRuler(POINT doc) const {
  // Example for the horizontal ruler: device x 300, scale start 14 and scroll offset 100 give
  // ruler x 214. RulerToDoc undoes the same steps in reverse order.
  POINT p = doc;
  if (m_pMapper) m_pMapper->DocToDevicePoint(p);
  if (IsHorizontal()) return CPoint(p.x + m_rcScale.left - m_nScrollOffset, 8);
  return CPoint(8, p.y - m_nScrollOffset);
}

CPoint CRulerBar::RulerToDoc(POINT ruler) const {
  POINT p = ruler;
  if (IsHorizontal())
    p.x += m_nScrollOffset - m_rcScale.left;
  else
    p.y += m_nScrollOffset;
  // The offset must be taken out before this call, since the mapper works on unscrolled device
  // coordinates.
  if (m_pMapper) m_pMapper->DeviceToDocPoint(p);
  if (IsHorizontal()) return CPoint(p.x, 8);
  return CPoint(8, p.y);
}

CRect CRulerBar::MarkerBox(POINT doc) const {
  // The box is centred on the marker along the ruler and widened by 5 pixels a side, so a near
  // miss still hits. Right-button removal also uses it as the area to repaint.
  const CPoint r = DocToRuler(doc);
  const int w = m_sizeMarker.cx, h = m_sizeMarker.cy;
  CRect box = IsHorizontal() ? CRect(r.x - w / 2, r.y - 5, r.x - w / 2 + w, r.y + h)
                             : CRect(r.x + 5, r.y - h / 2, r.x + w, r.y - h / 2 + h);
  box.InflateRect(5, 5);
  return box;
}

int CRulerBar::HitMarker(CPoint point) const {
  // Where boxes overlap, the marker with the lowest index wins.
  for (int i = 0; i < m_nMarkers; ++i)
    if (MarkerBox(m_markers[i]).PtInRect(point)) return i;
  return -1;
}

void CRulerBar::RemoveMarker(int index) {
  if (index < 0 || index >= m_nMarkers) return;
  if (m_nMarkers < 2) {
    m_nMarkers = 0;
    return;
  }
  // Closing the gap keeps the remaining markers in order, but indexes above the removed one
  // change.
  for (int i = index; i + 1 < m_nMarkers; ++i) m_markers[i] = m_markers[i + 1];
  --m_nMarkers;
}

// ---- painting -----------------------------------------------------------------------------------

void CRulerBar::DoPaint(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  m_rcScale = client;
  CPen* pOldPen = pDC->SelectObject(&m_penFrame);
  CBrush* pOldBrush = pDC->SelectObject(&m_brushBack);
  if (IsHorizontal()) {
    // The corner above the vertical ruler, as wide as this ruler is tall.
    m_rcScale.left = client.Height() - 1;
    // The right edge of a Rectangle is exclusive, so the + 1 makes the corner box and the scale
    // share one frame line.
    pDC->Rectangle(client.left, client.top, m_rcScale.left + 1, client.bottom);
  } else {
    // Starting one pixel above the client area hides the scale's top frame line.
    m_rcScale.top = client.top - 1;
  }
  pDC->Rectangle(&m_rcScale);
  pDC->SetBkColor(GetSysColor(COLOR_WINDOW));
  pDC->SelectObject(pOldBrush);
  // The ticks are drawn with the pen the DC came with, not the frame pen.
  pDC->SelectObject(pOldPen);
  if (m_pMapper) DrawScale(pDC);
  for (int i = 0; i < m_nMarkers; ++i) DrawMarker(pDC, i);
}

void CRulerBar::DrawScale(CDC* pDC) {
  const char* label = "cm";
  // There are 10000 document units to the centimetre and 25400 to the inch, so one unit is a
  // micrometre. Ten points are 10 / 72 inch, or 3527.8 units, cut to 3527.
  m_nMajorStep = 10000;
  if (m_nUnit == 1) {
    m_nMajorStep = 25400;
    label = "inch";
  } else if (m_nUnit == 2) {
    m_nMajorStep = 3527;  // ten points
    label = "10 point";
  }
  const LONG M = m_nMajorStep;
  LONG step = M;
  // P is the major step in whole pixels. It selects the band and spaces the subdivisions; the
  // major ticks are mapped one by one, so its rounding does not add up along the scale.
  const int P = static_cast<int>(m_pMapper->DocToDeviceLength(step));
  const bool horz = IsHorizontal();
  CFont* pOldFont = pDC->SelectObject(horz ? &m_fontHorz : &m_fontVert);
  pDC->SetBkMode(TRANSPARENT);
  const int S = m_nScrollOffset, L = m_rcScale.left, T = m_rcScale.top;
  // These are the visible ends as unscrolled device points, which the mapper then converts in
  // place to document units.
  POINT first{S, S}, last{S + m_rcScale.right, S + m_rcScale.bottom};
  m_pMapper->DeviceToDocPoint(first);
  m_pMapper->DeviceToDocPoint(last);
  const LONG firstDoc = horz ? first.x : first.y, lastDoc = horz ? last.x : last.y;
  const int band = BandOf(P);
  // Ticks start at the edge facing the drawing and grow outwards.
  const int inner = horz ? m_rcScale.bottom : m_rcScale.right;
  auto tickLength = [&](Tick t) {
    return t == Tick::kLong ? m_nLongTick : t == Tick::kMedium ? m_nMediumTick : m_nShortTick;
  };
  auto drawTick = [&](int p, int length) {
    if (horz) {
      pDC->MoveTo(p, inner);
      pDC->LineTo(p, inner - length);
    } else {
      pDC->MoveTo(inner, p);
      pDC->LineTo(inner - length, p);
    }
  };
  // Subdivision ticks lie beyond the scale's start only.
  const int start = horz ? L : T;
  auto drawSub = [&](int p, int i, int of, int length) {
    // Multiplying before dividing keeps the rounding small: with P = 54 the third tenth is 162 /
    // 10 = 16 pixels on, where 54 / 10 * 3 would give 15.
    const int at = p + (P * i) / of;
    if (at > start) drawTick(at, length);
  };
  auto drawSubs = [&](int p, Sub sub) {
    switch (sub) {
      case Sub::kTenths:
        for (int i = 1; i <= 9; ++i) drawSub(p, i, 10, i == 5 ? m_nMediumTick : m_nShortTick);
        break;
      case Sub::kEvenTenths:
        for (int i = 2; i <= 8; i += 2) drawSub(p, i, 10, m_nShortTick);
        break;
      case Sub::kFifths:
        for (int i = 1; i <= 4; ++i) drawSub(p, i, 5, m_nShortTick);
        break;
      case Sub::kHalf:
        drawSub(p, 1, 2, m_nShortTick);
        break;
      case Sub::kNone:
        break;
    }
  };
  bool bFirstDrawn = true;
  // Division cuts towards zero, so one more step back is needed to begin at or before the visible
  // edge: firstDoc -4000 with M 10000 gives 0 - 1, a start at -10000. On the vertical ruler the
  // tick before the edge also supplies the subdivisions of the first, partly visible unit.
  for (LONG t = (firstDoc / M - 1) * M; t <= lastDoc; t += M) {
    POINT d{t, t};
    m_pMapper->DocToDevicePoint(d);
    const int p = horz ? L - S + d.x + 1 : T - S + d.y + 1;
    // Ticks left of the scale would run into the corner box.
    if (horz && p < L) continue;
    const TickRow* pRow = nullptr;
    // In band 24, t = 40000 with M = 10000 matches multiple 2 and gets a long tick, while 30000
    // falls through to multiple 1 and a medium one.
    for (const TickRow& row : kRows)
      if (row.minPixels == band && t % (static_cast<LONG>(row.multiple) * M) == 0) {
        pRow = &row;
        break;
      }
    // Some bands leave steps bare: band 4 has multiples 10 and 2, so odd steps get no tick.
    if (!pRow) continue;
    // The unit before the first tick a paint draws gets its subdivisions too.
    if (horz && bFirstDrawn && band >= 40) {
      // The horizontal loop skipped the tick that would have drawn these, so they are counted back
      // from p. With p = L + 20 and P = 60, tenth 7 lands at L + 2 and is drawn, while tenth 6
      // lands at L - 4 and is not.
      for (int i = 1; i <= 9; ++i) {
        if (band == 40 && i % 2 != 0) continue;
        const int at = p + (P * i) / 10 - P;
        if (at > L) drawTick(at, band >= 54 && i == 5 ? m_nMediumTick : m_nShortTick);
      }
    }
    bFirstDrawn = false;
    drawTick(p, tickLength(pRow->tick));
    if (pRow->tick == Tick::kLong) {
      char text[16];
      // The label counts major steps, so with the point unit a 3 stands for 30 points.
      std::snprintf(text, sizeof text, "%d", static_cast<int>(t / M));
      if (!horz)
        pDC->TextOut(m_rcScale.left + 2, p - 1, text);
      else if (p > L + 48)
        pDC->TextOut(p + 2, m_rcScale.top + 1, text);
    }
    drawSubs(p, pRow->sub);
  }
  if (horz) {
    char caption[64];
    // Entry 59521 is used as the format, with the unit label as its argument. The caption sits at
    // the scale's start, which is why labels within 48 pixels of it are left out above.
    std::snprintf(caption, sizeof caption, LoadResString(59521).c_str(), label);
    pDC->TextOut(L + 1, m_rcScale.top + 1, caption);
  }
  pDC->SelectObject(pOldFont);
}

void CRulerBar::DrawMarker(CDC* pDC, int index) {
  if (!m_bmpMarker.GetSafeHandle() || !m_bmpMask.GetSafeHandle()) return;
  POINT d = m_markers[index];
  if (m_pMapper) m_pMapper->DocToDevicePoint(d);
  int left = 0, top = 0;
  if (IsHorizontal()) {
    // This centres the picture on the column where DrawScale puts a tick for the same coordinate.
    left = d.x + m_rcScale.left - m_sizeMarker.cx / 2 - m_nScrollOffset + 1;
    top = 8;
    // A marker scrolled into the corner is not drawn but stays in the list.
    if (left < m_rcScale.left) return;
  } else {
    left = 8;
    top = d.y + 2 - m_sizeMarker.cy / 2 - m_nScrollOffset;
  }
  CDC mem;
  mem.CreateCompatibleDC(pDC);
  CBitmap* pOld = mem.SelectObject(&m_bmpMask);
  // The AND with the mask comes first: its black pixels clear the background and its white ones
  // keep it. The XOR then puts the marker into the cleared shape.
  pDC->BitBlt(left, top, m_sizeMask.cx, m_sizeMask.cy, &mem, 0, 0, SRCAND);
  mem.SelectObject(&m_bmpMarker);
  pDC->BitBlt(left, top, m_sizeMarker.cx, m_sizeMarker.cy, &mem, 0, 0, SRCINVERT);
  mem.SelectObject(pOld);
}

// ---- mouse --------------------------------------------------------------------------------------

void CRulerBar::DrawViewGuide(POINT doc) {
  // The horizontal ruler's markers are vertical lines.
  if (m_pView) m_pView->DrawGuideline(IsHorizontal(), doc.x, doc.y);
}

void CRulerBar::OnLButtonDown(UINT, CPoint point) {
  m_bPressed = TRUE;
  // A press that adds a marker leaves this at -1, so moving on with the button held does not drag
  // the new one.
  m_nDragged = -1;
  if (!m_rcScale.PtInRect(point)) return;
  const int hit = HitMarker(point);
  if (hit >= 0) {
    m_nDragged = hit;
    m_lastGuide = m_markers[hit];
    m_bMoved = FALSE;
    // Capture keeps the moves and the release coming when the pointer leaves the ruler.
    SetCapture();
    return;
  }
  if (m_nMarkers >= kMaxAddedMarkers) return;
  const CPoint doc = RulerToDoc(point);
  m_markers[m_nMarkers++] = doc;
  {
    CClientDC dc(this);
    DrawMarker(&dc, m_nMarkers - 1);
  }
  m_lastGuide = doc;
  DrawViewGuide(doc);
}

void CRulerBar::OnMouseMove(UINT nFlags, CPoint point) {
  if (!(nFlags & MK_LBUTTON) || m_nDragged < 0 || !m_bPressed) return;
  // Beyond the scale along the ruler the marker stops following.
  if (IsHorizontal() ? (point.x < m_rcScale.left || point.x > m_rcScale.right)
                     : (point.y < m_rcScale.top || point.y > m_rcScale.bottom))
    return;
  // The old place comes from m_lastGuide, so it must be invalidated before that field is updated
  // below.
  const CPoint r = DocToRuler(m_lastGuide);
  CRect old(r.x, r.y, r.x + m_sizeMarker.cx, r.y + m_sizeMarker.cy);
  old.InflateRect(5, 5);
  InvalidateRect(&old);
  m_markers[m_nDragged] = RulerToDoc(point);
  {
    CClientDC dc(this);
    DrawMarker(&dc, m_nDragged);
  }
  m_bMoved = TRUE;
  // The view gets the old position first and then the new one, so m_lastGuide may change just
  // between the two calls.
  DrawViewGuide(m_lastGuide);
  m_lastGuide = m_markers[m_nDragged];
  DrawViewGuide(m_lastGuide);
}

void CRulerBar::OnLButtonUp(UINT, CPoint point) {
  m_bPressed = FALSE;
  if (GetCapture() == this) ReleaseCapture();
  // Without a move the marker keeps its exact value, so a plain click on it does not shift it to
  // the pointer.
  if (m_bMoved && m_nDragged >= 0 && m_nDragged < m_nMarkers) {
    m_markers[m_nDragged] = RulerToDoc(point);
    m_bMoved = FALSE;
  }
}

void CRulerBar::OnRButtonDown(UINT, CPoint point) {
  const int hit = HitMarker(point);
  if (hit < 0) return;
  // The box and the guide call need the marker's position, so both come before RemoveMarker, which
  // overwrites that slot.
  const CRect box = MarkerBox(m_markers[hit]);
  DrawViewGuide(m_markers[hit]);
  RemoveMarker(hit);
  InvalidateRect(&box);
}

LRESULT CRulerBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kMsgSetUnit) {
    // Markers are in document units and need no conversion; the major step follows at the repaint.
    m_nUnit = static_cast<int>(lParam);
    Invalidate();
    return 0;
  }
  return CControlBar::WindowProc(message, wParam, lParam);
}
