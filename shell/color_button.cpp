/*
 * Edits a gradient's colour stops with the mouse on an owner-drawn button. The stops sit in one
 * array with a count and a current index. SetStripRect supplies the scale by which StopY and
 * PositionAt turn percent into pixels and back, so it must run before a click can add a stop or a
 * drag can move one. A press picks or adds the current stop, a drag changes its position, and the
 * release sorts the array before the parent is told and reads the result.
 */
#include "shell/color_button.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numeric>

#include "model/gradation.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/sys_color.h"

VEL_IMPLEMENT_DYNAMIC(CColorButton, CWnd)

namespace {

constexpr int kHitDistance = 6;  // pixels above or below a marker that still hit it
constexpr int kBandHalf = 20;    // pixels above and below a changed marker that are repainted
constexpr int kMinDragged = 3;   // an inner stop stays between 3 % and 97 %
constexpr int kMaxDragged = 97;

int Trunc(double v) { return static_cast<int>(std::trunc(v)); }

}  // namespace

CColorButton::CColorButton() {
  // The slots past the count are filled as well; the two stops in use at the start are white at 0
  // % and black at 100 %.
  for (Stop& s : m_stops) s = {0, 100};
  m_stops[0] = {0xFFFFFF, 0};
  m_stops[1] = {0, 100};
}

BOOL CColorButton::Attach(UINT nID, CWnd* pParent) { return SubclassDlgItem(nID, pParent); }

void CColorButton::SetStripRect(const RECT* pScreenRect) {
  if (!pScreenRect) return;
  CRect window;
  GetWindowRect(&window);
  m_nStripOffset = pScreenRect->top - window.top;
  m_nStripHeight = pScreenRect->bottom - pScreenRect->top;
}

BOOL CColorButton::SetColorStops(const GradationRecord* pRecord, int count) {
  // The range is checked before the first write, since m_stops has room for just kMaxStops
  // entries. A count of 0 passes and leaves no stops.
  if (!pRecord || count < 0 || count > kMaxStops) return FALSE;
  for (int i = 0; i < count; ++i)
    m_stops[i] = {static_cast<COLORREF>(pRecord->stops[i].colour), pRecord->stops[i].position};
  m_nStops = count;
  return TRUE;
}

BOOL CColorButton::GetColorStops(GradationRecord* pRecord) const {
  if (!pRecord) return FALSE;
  for (int i = 0; i < m_nStops; ++i)
    pRecord->stops[i] = {static_cast<int32_t>(m_stops[i].colour), m_stops[i].position};
  pRecord->stopCount = m_nStops;
  return TRUE;
}

COLORREF CColorButton::GetStopColor() const { return m_stops[m_nCurrent].colour; }
void CColorButton::SetStopColor(COLORREF colour) { m_stops[m_nCurrent].colour = colour; }
int CColorButton::GetStopPosition() const { return m_stops[m_nCurrent].position; }
void CColorButton::SetStopPosition(int position) { m_stops[m_nCurrent].position = position; }

int CColorButton::StopY(int position) const {
  // The 0.5 rounds to the nearest pixel: on a strip 200 high at offset 10, position 25 gives 50 +
  // 10 = 60, and PositionAt(60) gives 25 again.
  return Trunc(m_nStripHeight * position * 0.01 + 0.5) + m_nStripOffset;
}

int CColorButton::PositionAt(int y) const {
  // Without a strip no place of the button has a position.
  if (m_nStripHeight <= 0) return -1;
  return Trunc((y - m_nStripOffset) * 100.0 / m_nStripHeight + 0.5);
}

BOOL CColorButton::AddStop(COLORREF colour, int y) {
  if (m_nStops >= kMaxStops) return FALSE;
  const int p = PositionAt(y);
  // Keeps a new stop off both ends of the strip, and also refuses the -1 that PositionAt returns
  // without a strip.
  if (p < 1 || p >= 100) return FALSE;
  m_stops[m_nStops++] = {colour, p};
  std::stable_sort(m_stops, m_stops + m_nStops,
                   [](const Stop& a, const Stop& b) { return a.position < b.position; });
  // The sort has moved the appended stop, so its index is looked up by position: 40 added to 0 and
  // 100 gives 0, 40, 100 and index 1.
  for (int i = 0; i < m_nStops; ++i)
    if (m_stops[i].position == p) {
      m_nCurrent = i;
      break;
    }
  return TRUE;
}

BOOL CColorButton::RemoveStop(int i) {
  if (i < 0 || i >= m_nStops) return FALSE;
  // The later stops move down one slot; the ranges overlap, which std::copy allows because the
  // target starts before the source.
  std::copy(m_stops + i + 1, m_stops + m_nStops, m_stops + i);
  // The index now names the stop that followed the removed one. OnRButtonDown passes inner stops
  // only, so there is one.
  m_nCurrent = i;
  --m_nStops;
  return TRUE;
}

int CColorButton::HitStop(int y) const {
  // Where markers overlap, the lower index wins. A distance of 5 pixels hits, 6 does not.
  for (int i = 0; i < m_nStops; ++i)
    if (std::abs(StopY(m_stops[i].position) - y) < kHitDistance) return i;
  return -1;
}

void CColorButton::SortStops() {
  // The dragged stop stays the current one wherever the sorting puts it.
  std::array<int, kMaxStops> order{};
  // Indices are sorted instead of stops, so the current stop can be traced: positions 0, 70, 50,
  // 100 with current 1 give the order 0, 2, 1, 3, and current becomes 2.
  std::iota(order.begin(), order.begin() + m_nStops, 0);
  std::stable_sort(order.begin(), order.begin() + m_nStops,
                   [this](int a, int b) { return m_stops[a].position < m_stops[b].position; });
  Stop sorted[kMaxStops];
  int current = m_nCurrent;
  for (int i = 0; i < m_nStops; ++i) {
    sorted[i] = m_stops[order[static_cast<size_t>(i)]];
    if (order[static_cast<size_t>(i)] == m_nCurrent) current = i;
  }
  std::copy(sorted, sorted + m_nStops, m_stops);
  m_nCurrent = current;
}

void CColorButton::InvalidateBand(int y) {
  CRect client;
  GetClientRect(&client);
  const CRect band(client.left, y - kBandHalf, client.right, y + kBandHalf);
  InvalidateRect(&band, TRUE);
}

void CColorButton::NotifyClicked() {
  if (CWnd* pParent = GetParent())
    pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED),
                         reinterpret_cast<LPARAM>(m_hWnd));
}

void CColorButton::OnLButtonDblClk(UINT, CPoint) {
  if (CWnd* pParent = GetParent())
    pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_DOUBLECLICKED),
                         reinterpret_cast<LPARAM>(m_hWnd));
}

void CColorButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
  if (!pDC) return;
  const CRect item = lpDrawItemStruct->rcItem;
  CBrush face(GetSysColor(COLOR_BTNFACE));
  pDC->FillRect(&item, &face);
  CPen outline(PS_SOLID, 1, RGB(0, 0, 0));
  CPen* pOldPen = pDC->SelectObject(&outline);
  for (int i = 0; i < m_nStops; ++i) {
    const int y = StopY(m_stops[i].position);
    if (i == m_nCurrent) {
      const CRect focus(0, y - 7, 26, y + 7);
      pDC->DrawFocusRect(&focus);
    }
    // An arrow pointing left at the stop's place.
    const POINT marker[5] = {{3, y}, {8, y - 4}, {23, y - 4}, {23, y + 4}, {8, y + 4}};
    CBrush fill(m_stops[i].colour);
    CBrush* pOldBrush = pDC->SelectObject(&fill);
    pDC->Polygon(marker, 5);
    // The brush has to leave the device context before it is destroyed at the end of this pass.
    pDC->SelectObject(pOldBrush);
  }
  pDC->SelectObject(pOldPen);
}

void CColorButton::OnLButtonDown(UINT nFlags, CPoint point) {
  const int hit = HitStop(point.y);
  if (hit >= 0) {
    m_nCurrent = hit;
    // An end stop becomes current, so its colour can be read and set, but IsInner keeps it from
    // being dragged.
    if (IsInner(hit)) SetCapture();
    CButton::OnLButtonDown(nFlags, point);
    return;
  }
  if (!AddStop(0xFFFFFF, point.y)) return;
  // The new stop can be dragged at once.
  if (IsInner(m_nCurrent)) SetCapture();
  Invalidate(TRUE);
  CButton::OnLButtonDown(nFlags, point);
}

void CColorButton::OnMouseMove(UINT nFlags, CPoint point) {
  if (GetCapture() == this) {
    // A stop is dragged: the button's own pressed look has nothing to follow meanwhile.
    if ((nFlags & MK_LBUTTON) && IsInner(m_nCurrent)) DragCurrentStop(point.y);
    return;
  }
  CButton::OnMouseMove(nFlags, point);
}

void CColorButton::DragCurrentStop(int y) {
  if (m_nStripHeight > 0) {
    const int p = Trunc((y - m_nStripOffset) * 100.0 / m_nStripHeight + 0.05);
    // The marker is painted away where it was and anew where it is, however far the mouse went.
    const int oldY = StopY(m_stops[m_nCurrent].position);
    // A mouse beyond the strip is held at the limit, so 120 becomes 97. The array is not sorted
    // here: the stop may pass its neighbours, and m_nCurrent stays valid until the release.
    m_stops[m_nCurrent].position = std::clamp(p, kMinDragged, kMaxDragged);
    InvalidateBand(oldY);
    InvalidateBand(StopY(m_stops[m_nCurrent].position));
    InvalidateBand(y);
  }
}

void CColorButton::OnLButtonUp(UINT nFlags, CPoint point) {
  if (GetCapture() == this) {
    ReleaseCapture();
    // Sorting comes before NotifyClicked because the parent handles that message at once and must
    // find the stops in order and the right one current.
    SortStops();
    InvalidateBand(point.y);
  }
  NotifyClicked();
  CButton::OnLButtonUp(nFlags, point);
}

void CColorButton::OnRButtonDown(UINT nFlags, CPoint point) {
  const int hit = HitStop(point.y);
  if (hit < 0) return;
  if (IsInner(hit)) {
    RemoveStop(hit);
    // The removed marker lies at most 5 pixels from the click and its focus frame reaches 7
    // further, so the band of 20 covers it.
    InvalidateBand(point.y);
    NotifyClicked();
  }
  CButton::OnRButtonDown(nFlags, point);
}
