// The caret of a text edited in place: its moves to the line above and below, the caret index a
// click gives, and the XOR marks of the caret, the frame and the selected characters.
#include <algorithm>
#include <memory>

#include "model/coord_mapper.h"
#include "model/geometry/numeric.h"
#include "model/geometry/primitives.h"
#include "platform/framework/paint_dc.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_const.h"
#include "shell/main_frame.h"
#include "text/obj_text.h"
#include "view/draw_view.h"

namespace {

// Positions along the line, relative to the anchor.
LONG Start(const CObjText& t, int c) { return t.m_bVertical ? t.CharAt(c).y : t.CharAt(c).x; }
LONG End(const CObjText& t, int c) {
  const TextChar& ch = t.CharAt(c);
  return ClampToInt(t.m_bVertical ? int64_t{ch.y} + ch.boxHeight : int64_t{ch.x} + ch.boxWidth);
}
// The boundary after character c of the line ending at last.
LONG Boundary(const CObjText& t, int c, int last) {
  if (t.m_charGap == 0 || c == last || c + 1 >= t.m_charCount) return End(t, c);
  return Start(t, c + 1);
}

// The caret's own position along its line.
LONG CaretPosition(const CObjText& t) {
  const int c = std::clamp(t.m_caret, 0, t.m_charCount);
  if (c == 0) return 0;
  if (t.m_charGap != 0 && c < t.m_charCount && !IsLineFeed(t.CharAt(c)) && !IsLineFeed(t.CharAt(c - 1)))
    return Start(t, c);
  return End(t, c - 1);
}

// The caret index on the line of characters first to last that lies nearest to the position p
// along the line: after the character whose boundary p is, else before or after the character p
// falls in by its half.
int NearestCaret(const CObjText& t, int first, int last, LONG p) {
  for (int c = first; c <= last; ++c) {
    const LONG e = Boundary(t, c, last);
    if (e == p) return c + 1;
    if (e < p) continue;
    if (c == first) return first + 1;
    const LONG s = Start(t, c);
    return p < static_cast<LONG>((int64_t{s} + e) / 2) ? c : c + 1;
  }
  return last + 1;
}

POINT Mid(POINT a, POINT b) {
  return POINT{static_cast<LONG>((int64_t{a.x} + b.x) / 2), static_cast<LONG>((int64_t{a.y} + b.y) / 2)};
}

bool InQuad(const POINT* q, int x, int y) {
  const POINT closed[5] = {q[0], q[1], q[2], q[3], q[0]};
  RECT bounds{0, 0, 0, 0};
  return IsPointInPolygon(closed, 5, x, y, &bounds) != FALSE;
}

// Where the marks go: the active drawing view's own paint context when the text is drawn by a
// repaint of that view (its screen mapper with it), so that a mark is drawn only inside the area
// the repaint erased; otherwise a client context of the view, prepared as the view paints.
struct ViewDC {
  CDrawView* pView = GetActiveDrawView();
  CDC* pDC = nullptr;
  std::unique_ptr<CClientDC> own;
  ViewDC(CDC* pGiven, const CCoordMapper* pMapper) {
    if (!pView || !pView->GetSafeHwnd()) return;
    if (pGiven && pMapper == &pView->m_screenMapper) {
      pDC = pGiven;
      return;
    }
    own = std::make_unique<CClientDC>(pView);
    pView->OnPrepareDC(own.get());
    pDC = own.get();
  }
};

}  // namespace

void CObjText::GetHitLineQuad(int i, POINT* q) const {
  const TextChar& c = CharAt(i);
  std::copy(std::begin(c.lineQuad), std::end(c.lineQuad), q);
  if (m_charGap == 0 || i + 1 >= m_charCount || IsLineFeed(CharAt(i + 1))) return;
  const TextChar& n = CharAt(i + 1);
  if (m_bVertical) {
    q[2] = n.lineQuad[1];
    q[3] = n.lineQuad[0];
  } else {
    q[1] = n.lineQuad[0];
    q[2] = n.lineQuad[3];
  }
}

// ---- moves between lines -------------------------------------------------------------------------

BOOL CObjText::CaretToPrevLine(int* pIndex) const {
  if (m_caret <= 0 || m_charCount == 0) return FALSE;
  const int caret = std::min(m_caret, m_charCount);
  const LONG p = CaretPosition(*this);
  int k = caret - 1;
  while (k >= 0 && !IsLineFeed(CharAt(k))) --k;
  if (k < 0) return FALSE;
  const int last = k - 1;
  if (last < 0 || IsLineFeed(CharAt(last))) {
    *pIndex = last + 1;
    return TRUE;
  }
  int first = last - 1;
  while (first > 0 && !IsLineFeed(CharAt(first))) --first;
  first = std::max(first, 0);
  if (p >= End(*this, last)) {
    *pIndex = last + 1;
    return TRUE;
  }
  if (first == 0 && Start(*this, 0) >= p) {
    *pIndex = 0;
    return TRUE;
  }
  *pIndex = NearestCaret(*this, first, last, p);
  return TRUE;
}

BOOL CObjText::CaretToNextLine(int* pIndex) const {
  if (m_charCount == 0) return FALSE;
  const int caret = std::clamp(m_caret, 0, m_charCount);
  const LONG p = caret == 0 ? 0 : CaretPosition(*this);
  int k = caret;
  while (k < m_charCount && !IsLineFeed(CharAt(k))) ++k;
  if (k >= m_charCount) return FALSE;
  if (k == m_charCount - 1) {
    *pIndex = m_charCount;
    return TRUE;
  }
  // The next line's last character; the line feed itself when the line holds nothing else.
  int last = k;
  while (last + 1 < m_charCount && !IsLineFeed(CharAt(last + 1))) ++last;
  if (last == k) {
    *pIndex = k + 1;
    return TRUE;
  }
  if (End(*this, last) <= p) {
    *pIndex = last + 1;
    return TRUE;
  }
  *pIndex = NearestCaret(*this, k, last, p);
  return TRUE;
}

// ---- the mouse ------------------------------------------------------------------------------------

int CObjText::HitTestChar(int x, int y) const {
  for (int i = 0; i < m_charCount; ++i) {
    if (IsLineFeed(CharAt(i))) continue;
    POINT q[4];
    GetHitLineQuad(i, q);
    POINT a[4], b[4];
    if (m_bVertical) {
      const POINT M = Mid(q[0], q[3]), N = Mid(q[1], q[2]);
      a[0] = q[0], a[1] = q[1], a[2] = N, a[3] = M;
      b[0] = M, b[1] = N, b[2] = q[2], b[3] = q[3];
    } else {
      const POINT M = Mid(q[0], q[1]), N = Mid(q[3], q[2]);
      a[0] = q[0], a[1] = M, a[2] = N, a[3] = q[3];
      b[0] = M, b[1] = q[1], b[2] = q[2], b[3] = N;
    }
    if (InQuad(a, x, y)) return i;
    if (InQuad(b, x, y)) return i + 1;
  }
  return -1;
}

// ---- marks ----------------------------------------------------------------------------------------

void CObjText::GetCaretLine(POINT* pA, POINT* pB) const {
  POINT A{0, 0}, B{0, 0};
  if (m_charCount > 0 || m_charCapacity > 0) {
    const int c = std::clamp(m_caret, 0, m_charCount);
    if (c == 0) {
      const TextChar& ch = CharAt(0);
      A = ch.cellQuad[0];
      B = ch.cellQuad[m_bVertical ? 1 : 3];
    } else if (m_charGap != 0 && c < m_charCount && !IsLineFeed(CharAt(c))) {
      A = CharAt(c).cellQuad[0];
      B = CharAt(c).cellQuad[m_bVertical ? 1 : 3];
    } else {
      const TextChar& ch = CharAt(c - 1);
      A = ch.cellQuad[m_bVertical ? 3 : 1];
      B = ch.cellQuad[2];
    }
  } else {
    CSize size(8000, 8000);
    if (CMainFrame* pFrame = GetMainFrame()) pFrame->GetFontSize(&size);
    const LONG h = size.cy;
    if (m_bWrap && m_bVertical) {
      A = POINT{ClampToInt(int64_t{m_frame.right} - h), m_frame.top};
      B = POINT{m_frame.right, m_frame.top};
    } else {
      A = m_frame.TopLeft();
      B = m_bVertical ? POINT{ClampToInt(int64_t{A.x} + h), A.y} : POINT{A.x, ClampToInt(int64_t{A.y} + h)};
    }
  }
  *pA = A;
  *pB = B;
}

void CObjText::DrawCaret(CDC* pDC, CCoordMapper* pMapper) {
  ViewDC view(pDC, pMapper);
  if (!view.pDC) return;
  POINT A{0, 0}, B{0, 0};
  GetCaretLine(&A, &B);
  view.pView->DocToClient(A);
  view.pView->DocToClient(B);
  CPen pen(static_cast<int>(PS_SOLID), 2, COLORREF{0});
  CPen* pOld = view.pDC->SelectObject(&pen);
  const int rop = view.pDC->SetROP2(R2_NOTXORPEN);
  view.pDC->MoveTo(A);
  view.pDC->LineTo(B);
  view.pDC->SetROP2(rop);
  view.pDC->SelectObject(pOld);
}

void CObjText::DrawFrame(CDC* pDC, CCoordMapper* pMapper) {
  if (!pDC || !pMapper) return;
  POINT q[4];
  for (int k = 0; k < 4; ++k) {
    q[k] = m_frameQuad[k];
    pMapper->DocToDevicePoint(q[k]);
  }
  CPen pen(static_cast<int>(PS_SOLID), 1, COLORREF{255});
  CPen* pOld = pDC->SelectObject(&pen);
  const int rop = pDC->SetROP2(R2_NOTXORPEN);
  for (int k = 0; k < 4; ++k) {
    pDC->MoveTo(q[k]);
    pDC->LineTo(q[(k + 1) % 4]);
  }
  pDC->SetROP2(rop);
  pDC->SelectObject(pOld);
}

void CObjText::DrawCharHighlight(CDC* pDC, int index, CCoordMapper* pMapper) {
  if (m_charCount == 0 || index < 0 || index >= m_charCount || IsLineFeed(CharAt(index))) return;
  ViewDC view(pDC, pMapper);
  if (!view.pDC) return;
  POINT q[4];
  GetHitLineQuad(index, q);
  for (POINT& p : q) view.pView->DocToClient(p);
  CRgn rgn;
  rgn.CreatePolygonRgn(q, 4, WINDING);
  CBrush brush(COLORREF{0});
  const int rop = view.pDC->SetROP2(R2_NOTXORPEN);
  view.pDC->FillRgn(&rgn, &brush);
  view.pDC->SetROP2(rop);
}

void CObjText::DrawSelectedChars(CDC* pDC, CCoordMapper* pMapper) {
  for (int i = 0; i < m_charCount; ++i)
    if (CharAt(i).selected == 1) DrawCharHighlight(pDC, i, pMapper);
}

int CObjText::GetSelectedCount() const {
  int n = 0;
  for (int i = 0; i < m_charCount; ++i)
    if (CharAt(i).selected == 1) ++n;
  return n;
}

void CObjText::ClearSelection() {
  for (int i = 0; i < m_charCount; ++i) CharAt(i).selected = 0;
}
