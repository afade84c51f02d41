/*
 * Lets the user choose how objects line up on each axis and previews the pair of choices with
 * three shapes. A click on a radio button reads both groups into m_nVertical and m_nHorizontal and
 * invalidates the sample, whose owner-draw call then paints from those two members. No object is
 * moved here: the choices stay in the members, and ComputeEqualGap separately works out the
 * spacing that equal gaps need.
 */
#include "dialogs/align_objects_dlg.h"

#include <cmath>
#include <cstdint>

#include "platform/framework/data_exchange.h"
#include "platform/framework/owner_draw.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_const.h"
#include "platform/gdi/pen.h"
#include "view/tool_select.h"

namespace {

// Rounds a positive coordinate of the sample.
int Round(double v) { return static_cast<int>(v + 0.5); }

// Fills with its own brush but takes its outline from the pen DrawSample has selected, as the next
// two shapes do. The old brush goes back before the local one is destroyed, because a GDI object
// must not be deleted while a DC holds it.
void DrawTriangle(CDC* pDC, POINT c) {
  CBrush brush(RGB(255, 0, 0));
  CBrush* pOld = pDC->SelectObject(&brush);
  const POINT points[] = {{c.x, c.y - 18}, {c.x + 18, c.y + 18}, {c.x - 18, c.y + 18}};
  pDC->Polygon(points, 3);
  pDC->SelectObject(pOld);
}

void DrawEllipse(CDC* pDC, POINT c) {
  CBrush brush(RGB(255, 255, 0));
  CBrush* pOld = pDC->SelectObject(&brush);
  pDC->Ellipse(c.x - 18, c.y - 18, c.x + 18, c.y + 18);
  pDC->SelectObject(pOld);
}

void DrawSquare(CDC* pDC, POINT c) {
  CBrush brush(RGB(0, 0, 255));
  CBrush* pOld = pDC->SelectObject(&brush);
  pDC->Rectangle(c.x - 18, c.y - 18, c.x + 18, c.y + 18);
  pDC->SelectObject(pOld);
}

}  // namespace

VEL_BEGIN_COMMAND_TABLE(CAlignObjectsDlg, CDialog)
VEL_ON_BN_CLICKED(1300, OnChoiceClicked)
VEL_ON_BN_CLICKED(1858, OnChoiceClicked)
VEL_ON_BN_CLICKED(1321, OnChoiceClicked)
VEL_ON_BN_CLICKED(1327, OnChoiceClicked)
VEL_ON_BN_CLICKED(1332, OnChoiceClicked)
VEL_ON_BN_CLICKED(1322, OnChoiceClicked)
VEL_ON_BN_CLICKED(1323, OnChoiceClicked)
VEL_ON_BN_CLICKED(1324, OnChoiceClicked)
VEL_ON_BN_CLICKED(1326, OnChoiceClicked)
VEL_ON_BN_CLICKED(1333, OnChoiceClicked)
VEL_END_COMMAND_TABLE()

CAlignObjectsDlg::CAlignObjectsDlg() : CDialog(IDD) {}

BOOL CAlignObjectsDlg::OnInitDialog() {
  m_nVertical = kNoChange;
  m_nHorizontal = kNoChange;
  return CDialog::OnInitDialog();  // its data exchange puts the choices into the buttons
}

void CAlignObjectsDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // The member receives the index of the checked button within its group, so the values of Choice
  // must follow the order of the buttons.
  DDX_Radio(pDX, IDC_VERTICAL, m_nVertical);
  DDX_Radio(pDX, IDC_HORIZONTAL, m_nHorizontal);
}

void CAlignObjectsDlg::OnChoiceClicked() {
  UpdateData(TRUE);
  // No erase is needed, since DrawSample fills the whole area first.
  if (CWnd* pSample = GetDlgItem(IDC_SAMPLE)) pSample->Invalidate(FALSE);
}

void CAlignObjectsDlg::OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDIS) {
  if (nIDCtl != static_cast<int>(IDC_SAMPLE) || !lpDIS) {
    CDialog::OnDrawItem(nIDCtl, lpDIS);
    return;
  }
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  if (!pDC) return;
  const CRect& rc = lpDIS->rcItem;
  DrawSample(pDC, rc.right - rc.left, rc.bottom - rc.top, m_nHorizontal, m_nVertical);
}

void CAlignObjectsDlg::DrawSample(CDC* pDC, int W, int H, int horizontal, int vertical) {
  pDC->FillSolidRect(0, 0, W, H, RGB(255, 255, 255));
  {
    CPen dotted(PS_DOT, 1, RGB(192, 192, 192));
    CPen* pOld = pDC->SelectObject(&dotted);
    pDC->MoveTo(0, H / 2);
    pDC->LineTo(W, H / 2);
    pDC->MoveTo(W / 2, 0);
    pDC->LineTo(W / 2, H);
    pDC->SelectObject(pOld);
  }
  // Indexed by kFirstEdge, kCentre and kLastEdge: a width of 120 gives the columns 20, 60 and 100.
  const int xs[] = {Round(W / 6.0), Round(W / 2.0), Round(5.0 * W / 6.0)};
  const int ys[] = {Round(H / 6.0), Round(H / 2.0), Round(5.0 * H / 6.0)};
  // At home the three lie on a diagonal from the lower left to the upper right.
  POINT triangle{xs[2], ys[0]}, ellipse{xs[1], ys[1]}, square{xs[0], ys[2]};
  // Equal gaps and no change lie outside this range and keep the diagonal, whose shapes are evenly
  // spaced already. Horizontal 0 with vertical 4 stacks all three in the left column at their
  // three heights.
  if (horizontal >= kFirstEdge && horizontal <= kLastEdge) triangle.x = ellipse.x = square.x = xs[horizontal];
  if (vertical >= kFirstEdge && vertical <= kLastEdge) triangle.y = ellipse.y = square.y = ys[vertical];

  CPen outline(PS_SOLID, 2, RGB(0, 0, 0));
  CPen* pOld = pDC->SelectObject(&outline);
  // The order decides which shape lies on top when they overlap: the square here, the triangle
  // once the shapes share a row.
  if (vertical == kEqualGaps || vertical == kNoChange) {
    DrawTriangle(pDC, triangle);
    DrawEllipse(pDC, ellipse);
    DrawSquare(pDC, square);
  } else {
    DrawSquare(pDC, square);
    DrawEllipse(pDC, ellipse);
    DrawTriangle(pDC, triangle);
  }
  pDC->SelectObject(pOld);
}

BOOL ComputeEqualGap(const CDrawObjList& objects, POINT* pGap) {
  const size_t n = objects.size();
  if (n < 2 || !pGap) return FALSE;
  CRect bounds;
  UnionObjectBounds(objects, bounds);
  // Summed in 64 bits, as the widths of many objects can exceed an int.
  int64_t widths = 0, heights = 0;
  for (const CDrawObj* pObj : objects) {
    widths += pObj->m_position.Width();
    heights += pObj->m_position.Height();
  }
  const double gaps = static_cast<double>(n - 1);
  // Three objects with widths totalling 395 in a union 1000 wide leave 605 for two gaps: 302.5,
  // plus 0.5, gives 303.
  pGap->x = static_cast<LONG>(std::trunc((bounds.Width() - widths) / gaps + 0.5));
  pGap->y = static_cast<LONG>(std::trunc((bounds.Height() - heights) / gaps + 0.5));
  return TRUE;
}
