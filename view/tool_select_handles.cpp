// The select tool's handles: where they are, what a drag of each does (resize, mirror, rotate,
// slant), the feedback while it runs and what the release makes of it.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/draw_doc.h"
#include "model/geometry/numeric.h"
#include "model/geometry/primitives.h"
#include "platform/framework/cursor.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_const.h"
#include "platform/gdi/pen.h"
#include "res/cursors.h"
#include "text/obj_text.h"
#include "text/obj_text_fit.h"
#include "text/text_outline_feedback.h"
#include "view/draw_view.h"
#include "view/tool_select.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577951471995;  // 180 / 3.1415926535
constexpr double kPiApprox = 3.1415926535;
constexpr COLORREF kRotateColor = 0xC0C0C0;
constexpr COLORREF kSlantColor = 0xFF0000;  // blue
// Feedback coordinates are kept within this many pixels (a slant near a quarter turn runs off
// towards infinity).
constexpr double kFeedbackLimit = 1 << 20;

// The four corners of a rectangle: top left, top right, bottom right, bottom left.
void CornersOf(const CRect& r, POINT* corners) {
  corners[0] = {r.left, r.top};
  corners[1] = {r.right, r.top};
  corners[2] = {r.right, r.bottom};
  corners[3] = {r.left, r.bottom};
}

// The closed outline, the line from the centre to the point and the square there, by NOT-XOR.
void DrawDragOutline(CDC* pDC, COLORREF color, const POINT* corners, CPoint center, CPoint at,
                     void (*square)(CDC*, CPoint)) {
  CPen pen(PS_SOLID, 1, color);
  CPen* pOldPen = pDC->SelectObject(&pen);
  const int oldRop = pDC->SetROP2(R2_NOTXORPEN);
  pDC->MoveTo(corners[0]);
  for (int i = 1; i <= 4; ++i) pDC->LineTo(corners[i % 4]);
  pDC->MoveTo(center);
  pDC->LineTo(at);
  square(pDC, at);
  pDC->SetROP2(oldRop);
  pDC->SelectObject(pOldPen);
}

// A resize of a rectangle without width or height cannot keep its proportions: a corner then
// moves its two edges freely.
bool HasNoProportions(const CRect& o) { return o.right == o.left || o.bottom == o.top; }

// A dragged corner: its vertical edge x and horizontal edge y, the same edges of the starting
// rectangle, the pointer, and the sign that ties the edges on the diagonal of the starting
// proportions. The pointer's coordinate along the shorter side decides (x for a square); a line's
// corner (or a point's) moves both edges as the pointer says.
void ResizeCorner(LONG& ex, LONG& ey, LONG ox, LONG oy, int x, int y, int sign, const CRect& o) {
  if (HasNoProportions(o)) {
    ex = x, ey = y;
    return;
  }
  const double w = std::abs(double(o.right) - o.left), ht = std::abs(double(o.top) - o.bottom);
  if (w < ht) {
    const double ratio = w / ht;
    ey = y, ex = TruncToInt(ox + sign * (double(y) - oy) * ratio);
  } else {
    const double ratio = ht / w;
    ex = x, ey = TruncToInt(oy + sign * (double(x) - ox) * ratio);
  }
}

// A snapped corner: its vertical edge x and horizontal edge y, the snap distances found at them,
// and the sign that ties the two on the proportional diagonal the resize keeps (the edge the
// first distance moves wins). Without width or height there is no diagonal, and each edge snaps
// by itself.
void SnapCorner(LONG& x, LONG& y, LONG dx, LONG dy, int sign, bool free, double w, double ht) {
  if (free) {
    x += dx, y += dy;
  } else if (dx != 0) {
    x += dx, y += sign * TruncToInt(dx * ht / w);
  } else if (dy != 0) {
    y += dy, x += sign * TruncToInt(dy * w / ht);
  }
}

}  // namespace

// ---- geometry ----------------------------------------------------------------------------------

CPoint CToolSelect::GetHandlePoint(int handle, const CRect& r) {
  if (handle == 1) m_ptCenter = CPoint(r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2);
  switch (handle) {
    case 2:
      return CPoint(m_ptCenter.x, r.top);
    case 3:
      return CPoint(r.right, r.top);
    case 4:
      return CPoint(r.right, m_ptCenter.y);
    case 5:
      return CPoint(r.right, r.bottom);
    case 6:
      return CPoint(m_ptCenter.x, r.bottom);
    case 7:
      return CPoint(r.left, r.bottom);
    case 8:
      return CPoint(r.left, m_ptCenter.y);
    case 9:
      return CPoint(r.right + 26, m_ptCenter.y);
    case 10:
      return CPoint(m_ptCenter.x, r.top - 20);
    default:
      return CPoint(r.left, r.top);
  }
}

int CToolSelect::HitHandle(int x, int y, const CRect& rect) {
  for (int h = 1; h <= 10; ++h) {
    const CPoint p = GetHandlePoint(h, rect);
    if (std::abs(p.x - x) < 4 && std::abs(p.y - y) < 4) return h;
  }
  return 0;
}

HCURSOR CToolSelect::GetHandleCursor(int handle) {
  switch (handle) {
    case 1:
    case 5:
      return LoadCursorResource(IDC_SIZE_NWSE);
    case 3:
    case 7:
      return LoadCursorResource(IDC_SIZE_NESW);
    case 2:
    case 6:
      return LoadCursorResource(IDC_SIZE_NS);
    case 4:
    case 8:
      return LoadCursorResource(IDC_SIZE_WE);
    case 9:
      return LoadCursorResource(IDC_ROTATE_HANDLE);
    case 10:
      return LoadCursorResource(IDC_SLANT_HANDLE);
    default:
      return LoadStandardCursor(IDC_ARROW);
  }
}

void CToolSelect::ResizeRect(int h, int x, int y, const CRect& o, CRect& r) {
  switch (h) {
    case 2:
      r.top = y;
      break;
    case 4:
      r.right = x;
      break;
    case 6:
      r.bottom = y;
      break;
    case 8:
      r.left = x;
      break;
    case 1:
      ResizeCorner(r.left, r.top, o.left, o.top, x, y, 1, o);
      break;
    case 3:
      ResizeCorner(r.right, r.top, o.right, o.top, x, y, -1, o);
      break;
    case 5:
      ResizeCorner(r.right, r.bottom, o.right, o.bottom, x, y, 1, o);
      break;
    case 7:
      ResizeCorner(r.left, r.bottom, o.left, o.bottom, x, y, -1, o);
      break;
    default:
      break;
  }
}

void CToolSelect::MirrorRect(int h, int x, int y, const CRect& o, CRect& r) {
  r = o;
  const LONG flipLeft = ClampToInt(2 * int64_t{o.right} - o.left);   // left edge over the right one
  const LONG flipRight = ClampToInt(2 * int64_t{o.left} - o.right);  // right edge over the left one
  const LONG flipTop = ClampToInt(2 * int64_t{o.bottom} - o.top);
  const LONG flipBottom = ClampToInt(2 * int64_t{o.top} - o.bottom);
  switch (h) {
    case 2:
      if (y > o.bottom) r.top = flipTop;
      break;
    case 6:
      if (y < o.top) r.bottom = flipBottom;
      break;
    case 4:
      if (x < o.left) r.right = flipRight;
      break;
    case 8:
      if (x > o.right) r.left = flipLeft;
      break;
    case 1:
      if (x > o.right && y > o.bottom) r.left = flipLeft, r.top = flipTop;
      break;
    case 3:
      if (x < o.left && y > o.bottom) r.right = flipRight, r.top = flipTop;
      break;
    case 5:
      if (x < o.left && y < o.top) r.right = flipRight, r.bottom = flipBottom;
      break;
    case 7:
      if (x > o.right && y < o.top) r.left = flipLeft, r.bottom = flipBottom;
      break;
    default:
      break;
  }
}

BOOL CDrawView::SnapResizeRect(int h, const CRect& o, CRect& r) {
  LONG dL = 0, dR = 0, dT = 0, dB = 0;
  if (m_bSnapToGuides) {
    dL = GuideSnapDelta(1, r.left);
    dR = GuideSnapDelta(1, r.right);
    dT = GuideSnapDelta(0, r.top);
    dB = GuideSnapDelta(0, r.bottom);
  }
  if (m_bSnapToGrid) {
    if (dL == 0) dL = GridSnapDelta(r.left);
    if (dR == 0) dR = GridSnapDelta(r.right);
    if (dT == 0) dT = GridSnapDelta(r.top);
    if (dB == 0) dB = GridSnapDelta(r.bottom);
  }
  if (dL == 0 && dR == 0 && dT == 0 && dB == 0) return FALSE;
  const double w = std::abs(double(o.right) - o.left), ht = std::abs(double(o.top) - o.bottom);
  const bool free = HasNoProportions(o);
  switch (h) {
    case 1:
      SnapCorner(r.left, r.top, dL, dT, 1, free, w, ht);
      break;
    case 3:
      SnapCorner(r.right, r.top, dR, dT, -1, free, w, ht);
      break;
    case 5:
      SnapCorner(r.right, r.bottom, dR, dB, 1, free, w, ht);
      break;
    case 7:
      SnapCorner(r.left, r.bottom, dL, dB, -1, free, w, ht);
      break;
    case 2:
      r.top += dT;
      break;
    case 4:
      r.right += dR;
      break;
    case 6:
      r.bottom += dB;
      break;
    case 8:
      r.left += dL;
      break;
    default:
      break;
  }
  return TRUE;
}

int AngleToOctant(int degrees) {
  const unsigned d = static_cast<unsigned>(degrees);
  if (d <= 22 || (d >= 338 && d <= 359)) return 0;
  if (d <= 67) return 1;
  if (d <= 112) return 2;
  if (d <= 157) return 3;
  if (d <= 202) return 4;
  if (d <= 247) return 5;
  if (d <= 292) return 6;
  if (d <= 337) return 7;
  return -1;
}

// ---- resize and mirror -------------------------------------------------------------------------

void CToolSelect::DragResize(CDrawView* pView, UINT nFlags, CPoint point) {
  const int h = s_nSelectHandle;
  CPoint d = point;
  pView->ClientToDoc(d);
  if ((nFlags & MK_CONTROL) && !SingleSelectedText(pView->m_selection)) {
    MirrorRect(h, point.x, point.y, pView->m_rectPressed, pView->m_rectSelection);
    MirrorRect(h, d.x, d.y, pView->m_rectDocPressed, pView->m_rectDoc);
    return;
  }
  ResizeRect(h, point.x, point.y, pView->m_rectPressed, pView->m_rectSelection);
  ResizeRect(h, d.x, d.y, pView->m_rectDocPressed, pView->m_rectDoc);
  if (pView->SnapResizeRect(h, pView->m_rectDocPressed, pView->m_rectDoc)) {
    pView->m_rectSelection = pView->m_rectDoc;
    pView->DocToClientRect(pView->m_rectSelection);
  }
}

void CToolSelect::FinishResize(CDrawView* pView, UINT nFlags) {
  const CRect from = pView->m_rectDocPressed, to = pView->m_rectDoc;
  m_ptHandle = CPoint(to.TopLeft() - from.TopLeft());
  if (from == to || s_nSelectHandle == 0) return;
  // A frame pressed flat (no width or no height) cannot be stretched back out of it: such a
  // resize changes nothing.
  if ((to.right == to.left && from.right != from.left) || (to.bottom == to.top && from.bottom != from.top))
    return;
  if (!ResizeSingleText(pView, nFlags)) {
    // Mirrors and resizes with Shift are recorded too.
    pView->DoAction(4);
    for (CDrawObj* pObj : pView->m_selection)
      if (!pObj->IsLocked()) pObj->Transform(from, to);
  }
  pView->m_rectSelection.NormalizeRect();
  pView->InvalClientRect(pView->m_rectPressed, 50);
  pView->InvalClientRect(pView->m_rectSelection, 50);
}

bool CToolSelect::ResizeSingleText(CDrawView* pView, UINT nFlags) {
  CObjText* pText = SingleSelectedText(pView->m_selection);
  if (!pText) return false;
  if (pText->IsLocked()) return true;
  const bool bShift = (nFlags & MK_SHIFT) != 0, bCtrl = (nFlags & MK_CONTROL) != 0;
  if (!bShift && !bCtrl) return nFlags != 0;  // another mouse button held: the text stays
  const CRect from = pView->m_rectDocPressed, to = pView->m_rectDoc;
  if (pText->m_bWrap) {
    CDrawObj* pCopy = pText->Clone(pView->GetDocument(), FALSE);
    if (bShift) {
      // The copy is fitted to the frame; Undo shows the text as it was.
      FitTextToRect(static_cast<CObjText*>(pCopy), to, TRUE);
      pView->RecordReplaceObject(81, pText, pCopy);
    } else {
      // The text itself is scaled (with Ctrl character by character); the copy keeps it as it was.
      pText->ScaleToRect(from, to, nFlags);
      pView->RecordReplaceObject(82, pCopy, pText);
    }
  } else if (bShift && pView->DoAction(30)) {
    FitTextToRect(pText, to, TRUE);
  }
  return true;
}

// ---- rotate and slant --------------------------------------------------------------------------

std::function<void(CDC*)> CToolSelect::RotateFeedback(CDrawView* pView, double a, CPoint at) const {
  POINT corners[4];
  CornersOf(pView->m_rectSelection, corners);
  const CPoint c = m_ptCenter;
  for (POINT& p : corners) RotatePoint(p.x, p.y, c.x, c.y, a, &p);
  return [=](CDC* pDC) {
    DrawDragOutline(pDC, kRotateColor, corners, c, at, &CToolSelect::DrawHandleSquare);
    DrawTextRotateFrame(pDC, pView, a, at.x, at.y);
  };
}

std::function<void(CDC*)> CToolSelect::SlantFeedback(CDrawView* pView, double a, CPoint at) const {
  POINT corners[4];
  CornersOf(pView->m_rectSelection, corners);
  const double t = std::tan(a);
  const LONG bottom = pView->m_rectSelection.bottom;
  for (POINT& p : corners)
    p.x = TruncToInt(std::clamp(p.x + (double(bottom) - p.y) * t + 0.5, -kFeedbackLimit, kFeedbackLimit));
  const CPoint c = m_ptCenter;
  return [=](CDC* pDC) {
    DrawDragOutline(pDC, kSlantColor, corners, c, at, &CToolSelect::DrawHandleSquare);
    DrawTextSlantFrame(pDC, pView, a, at.x, at.y);
  };
}

void CToolSelect::DrawRotateFeedback(CDC* pDC, CDrawView* pView, double angle, int x, int y) {
  RotateFeedback(pView, angle, CPoint(x, y))(pDC);
}

void CToolSelect::DrawSlantFeedback(CDC* pDC, CDrawView* pView, double angle, int x, int y) {
  SlantFeedback(pView, angle, CPoint(x, y))(pDC);
}

void CToolSelect::StartRotate(CDrawView* pView, UINT nFlags) {
  s_nSelectMode = kDragRotate;
  m_ptHandle = GetHandlePoint(9, pView->m_rectSelection);
  m_dAngle = 0.0;
  m_nLastOctantAngle = 0;
  pView->ShowFeedback(nullptr, RotateFeedback(pView, 0.0, (nFlags & MK_SHIFT) ? m_ptCenter : m_ptHandle));
}

void CToolSelect::StartSlant(CDrawView* pView) {
  s_nSelectMode = kDragSlant;
  m_ptHandle = GetHandlePoint(10, pView->m_rectSelection);
  m_dAngle = 0.0;
  pView->ShowFeedback(nullptr, SlantFeedback(pView, 0.0, m_ptHandle));
}

void CToolSelect::DragRotate(CDrawView* pView, UINT nFlags, CPoint point) {
  if (nFlags & MK_SHIFT) {
    // In steps of 45 degrees, shown at the centre.
    const double a = SignedVertexAngle(m_ptHandle, m_ptCenter, point);
    const int d = -TruncToInt(a * kDegreesPerRadian);
    const int k = AngleToOctant(d);
    if (k >= 0) {
      m_dAngle = -k * kPiApprox / 4;
      pView->ShowFeedback(nullptr, RotateFeedback(pView, m_dAngle, m_ptCenter));
    }
    m_nLastOctantAngle = d;
    return;
  }
  m_dAngle = SignedVertexAngle(m_ptHandle, m_ptCenter, point);
  pView->ShowFeedback(nullptr, RotateFeedback(pView, m_dAngle, point));
  s_ptLast = point;
}

void CToolSelect::DragSlant(CDrawView* pView, CPoint point) {
  m_dAngle = SignedVertexAngle(m_ptHandle, m_ptCenter, point);
  pView->ShowFeedback(nullptr, SlantFeedback(pView, m_dAngle, point));
  s_ptLast = point;
}

int RotateDegreesOf(double radians) {
  int g = TruncToInt(radians * kDegreesPerRadian);
  if (g > 180) g -= 360;
  return g;
}

int SlantDegreesOf(double radians) {
  int g = TruncToInt(radians * kDegreesPerRadian + 0.5);
  if (g < 0) g += 360 * ((359 - g) / 360);
  if (g > 180) g -= 360;
  return g;
}

void CToolSelect::FinishRotate(CDrawView* pView) {
  s_nAngle = RotateDegreesOf(m_dAngle);
  if (s_nAngle != 0) pView->DoAction(15);  // a turn of nothing is no step
}

void CToolSelect::FinishSlant(CDrawView* pView) {
  s_nAngle = SlantDegreesOf(m_dAngle);
  if (s_nAngle != 0) pView->DoAction(16);
}
