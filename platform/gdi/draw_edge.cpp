// Three-dimensional edges and frame controls, drawn with plain fills in the system colours so that
// they come out the same, pixel for pixel, on every context.
#include "platform/gdi/draw_edge.h"

#include <algorithm>

#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/sys_color.h"

namespace {

void Fill(CDC& dc, int l, int t, int r, int b, COLORREF c) {
  if (r <= l || b <= t) return;
  CBrush brush(c);
  const RECT rc{l, t, r, b};
  dc.FillRect(&rc, &brush);
}

// One ring of an edge: the top and left sides in one colour, the right and bottom sides in the other
// (they take the top-right and bottom-left corners); the rectangle shrinks by the sides drawn.
void Ring(CDC& dc, CRect& r, UINT sides, COLORREF topLeft, COLORREF bottomRight) {
  if (sides & BF_TOP) Fill(dc, r.left, r.top, r.right - 1, r.top + 1, topLeft);
  if (sides & BF_LEFT) Fill(dc, r.left, r.top, r.left + 1, r.bottom - 1, topLeft);
  if (sides & BF_RIGHT) Fill(dc, r.right - 1, r.top, r.right, r.bottom, bottomRight);
  if (sides & BF_BOTTOM) Fill(dc, r.left, r.bottom - 1, r.right, r.bottom, bottomRight);
  if (sides & BF_TOP) ++r.top;
  if (sides & BF_LEFT) ++r.left;
  if (sides & BF_RIGHT) --r.right;
  if (sides & BF_BOTTOM) --r.bottom;
}

// A filled triangle pointing in the direction of the scroll arrow, centred in r.
void Arrow(CDC& dc, const CRect& r, UINT direction, int dx, int dy, COLORREF c) {
  const int s = std::min(r.Width(), r.Height());
  if (s <= 0) return;
  const int n = std::max(1, (s + 4) / 4);  // rows; the base is 2n - 1 pixels
  const bool vertical = direction == DFCS_SCROLLUP || direction == DFCS_SCROLLDOWN;
  const int across = vertical ? r.Width() : r.Height();
  const int along = vertical ? r.Height() : r.Width();
  const int a0 = (across - (2 * n - 1)) / 2;
  const int b0 = (along - n) / 2;
  for (int i = 0; i < n; ++i) {
    // Row i from the arrow's base (down, right) or from its tip (up, left).
    const bool fromBase = direction == DFCS_SCROLLDOWN || direction == DFCS_SCROLLRIGHT;
    const int half = fromBase ? n - 1 - i : i;
    const int lo = a0 + (n - 1) - half, hi = a0 + n + half;
    const int b = b0 + i;
    if (vertical)
      Fill(dc, r.left + lo + dx, r.top + b + dy, r.left + hi + dx, r.top + b + 1 + dy, c);
    else
      Fill(dc, r.left + b + dx, r.top + lo + dy, r.left + b + 1 + dx, r.top + hi + dy, c);
  }
}

}  // namespace

BOOL CDC::DrawEdge(RECT* rect, UINT edge, UINT flags) {
  if (rect == nullptr) return FALSE;
  const UINT outer = edge & BDR_OUTER, inner = edge & BDR_INNER;
  if (outer == BDR_OUTER || inner == BDR_INNER) return FALSE;  // raised and sunken at once
  CRect r(*rect);
  const UINT sides = flags & BF_RECT;
  if (flags & (BF_FLAT | BF_MONO)) {
    const bool mono = (flags & BF_MONO) != 0;
    const COLORREF o = GetSysColor(mono ? COLOR_WINDOWFRAME : COLOR_BTNSHADOW);
    const COLORREF i = GetSysColor(mono ? COLOR_WINDOW : COLOR_BTNFACE);
    if (outer) Ring(*this, r, sides, o, o);
    if (inner) Ring(*this, r, sides, i, i);
  } else {
    if (outer == BDR_RAISEDOUTER)
      Ring(*this, r, sides, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    if (outer == BDR_SUNKENOUTER)
      Ring(*this, r, sides, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    if (inner == BDR_RAISEDINNER)
      Ring(*this, r, sides, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    if (inner == BDR_SUNKENINNER)
      Ring(*this, r, sides, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
  }
  if (flags & BF_MIDDLE)
    Fill(*this, r.left, r.top, r.right, r.bottom,
         GetSysColor((flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE));
  if (flags & BF_ADJUST) *rect = r;
  return TRUE;
}

BOOL CDC::DrawFrameControl(RECT* rect, UINT type, UINT state) {
  if (rect == nullptr || type != DFC_SCROLL) return FALSE;
  const UINT direction = state & 0xF;
  if (direction > DFCS_SCROLLRIGHT) return FALSE;
  CRect r(*rect);
  // A pressed or flat button has a flat frame, and a pressed arrow moves a pixel down and right.
  const bool pushed = (state & DFCS_PUSHED) != 0;
  const UINT look = (pushed || (state & DFCS_FLAT)) ? BF_FLAT : 0;
  DrawEdge(&r, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST | look);
  const int shift = pushed ? 1 : 0;
  if (state & DFCS_INACTIVE) {
    Arrow(*this, r, direction, shift + 1, shift + 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    Arrow(*this, r, direction, shift, shift, GetSysColor(COLOR_BTNSHADOW));
  } else {
    Arrow(*this, r, direction, shift, shift, GetSysColor(COLOR_BTNTEXT));
  }
  return TRUE;
}
