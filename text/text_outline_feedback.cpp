/*
 * Draws one selected text's outline for drag feedback, in client coordinates and with a pen mode
 * that inverts itself when repeated. The edit frame strokes the text as it stands, while the
 * rotate and slant frames work on a temporary clone. Both routes end in one drawing routine, which
 * prefers the path over the frame quad.
 */
#include "text/text_outline_feedback.h"

#include <memory>
#include <vector>

#include "model/geometry/bezier.h"
#include "model/geometry/numeric.h"
#include "model/obj_poly.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_const.h"
#include "platform/gdi/pen.h"
#include "text/obj_text.h"
#include "view/draw_view.h"

namespace {

// COLORREF keeps red in its low byte.
constexpr COLORREF kFeedbackRed = 0x0000FF;

// The size test comes first because front() on an empty list is undefined; the view keeps
// ownership of the result.
CObjText* SingleSelectedText(CDrawView* pView) {
  if (!pView || pView->m_selection.size() != 1) return nullptr;
  CDrawObj* pObj = pView->m_selection.front();
  return pObj && pObj->IsKindOf(RUNTIME_CLASS(CObjText)) ? static_cast<CObjText*>(pObj) : nullptr;
}

void StrokePathOutline(CDC* pDC, CDrawView* pView, const CObjPoly& path) {
  const int subpaths = path.SubpathCount();
  if (subpaths < 1 || path.m_nodes.empty()) return;
  // Room for 11 points per node, so 4 nodes get 44; the returned total then trims the rest.
  std::vector<POINT> points(path.m_nodes.size() * 11);
  std::vector<int> counts(static_cast<size_t>(subpaths));
  const int total = FlattenSubpaths(points.data(), counts.data(), path.m_nodes.data(), subpaths,
                                    path.m_counts.data(), nullptr);
  points.resize(static_cast<size_t>(total));
  for (POINT& p : points) pView->DocToClient(p);
  const std::vector<DWORD> lineCounts(counts.begin(), counts.end());
  pDC->BeginPath();
  pDC->PolyPolyline(points.data(), lineCounts.data(), subpaths);
  pDC->EndPath();
  pDC->StrokePath();
}

// The text's outline: its path's, or the four sides of its frame quad.
void DrawOutline(CDC* pDC, CDrawView* pView, const CObjText& text) {
  CPen pen(PS_SOLID, 1, kFeedbackRed);
  CPen* pOldPen = pDC->SelectObject(&pen);
  const int oldRop = pDC->SetROP2(R2_NOTXORPEN);
  if (text.m_pPath) {
    StrokePathOutline(pDC, pView, *text.m_pPath);
  } else {
    POINT q[4];
    for (int k = 0; k < 4; ++k) {
      q[k] = text.m_frameQuad[k];
      pView->DocToClient(q[k]);
    }
    for (int k = 0; k < 4; ++k) {
      pDC->MoveTo(q[k]);
      pDC->LineTo(q[(k + 1) % 4].x, q[(k + 1) % 4].y);
    }
  }
  // The pen is local, so it must leave the context before it is destroyed.
  pDC->SetROP2(oldRop);
  pDC->SelectObject(pOldPen);
}

// The outline of a copy of the selected text turned (or slanted) by the angle in whole degrees;
// the text itself does not change.
void DrawChangedCopy(CDC* pDC, CDrawView* pView, double radians, bool slant) {
  CObjText* pText = SingleSelectedText(pView);
  if (!pDC || !pText) return;
  // For example, 0.36 radians is about 20.63 degrees, plus 0.5 gives 21.13, hence 21.
  const LONG degrees = TruncToInt(radians * 180 / 3.1415926535 + 0.5);
  std::unique_ptr<CObjText> copy(static_cast<CObjText*>(pText->Clone(nullptr, TRUE)));
  // A path is drawn directly, so changing it is enough; the frame quad needs the glyphs
  // regenerated from the new angle.
  if (copy->m_pPath) {
    if (slant)
      copy->m_pPath->Slant(degrees);
    else
      copy->m_pPath->Rotate(degrees);
  } else {
    (slant ? copy->m_slant : copy->m_rotation) += degrees;
    CGlyphReportScope report;
    copy->RegenerateGlyphs(&pView->m_screenMapper);
  }
  DrawOutline(pDC, pView, *copy);
}

}  // namespace

void DrawTextEditFrame(CDC* pDC, CDrawView* pView) {
  CObjText* pText = SingleSelectedText(pView);
  if (pDC && pText) DrawOutline(pDC, pView, *pText);
}

void DrawTextRotateFrame(CDC* pDC, CDrawView* pView, double angle, int, int) {
  DrawChangedCopy(pDC, pView, angle, false);
}

// The angle adds to the text's own slant, and the last two arguments are ignored.
void DrawTextSlantFrame(CDC* pDC, CDrawView* pView, double angle, int, int) {
  DrawChangedCopy(pDC, pView, angle, true);
}
