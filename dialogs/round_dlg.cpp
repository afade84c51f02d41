/*
 * Previews corner rounding on a private copy of the first selected path. The slider and the edit
 * both set m_nRatio and call RebuildPreview, which drops the old copy, clones the path afresh,
 * rounds it and moves it to the origin. Invalidating the preview button then leads through
 * OnDrawItem to DrawPreview. The dialog leaves the selected path itself as it was.
 */
#include "dialogs/round_dlg.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "model/coord_mapper.h"
#include "model/geometry/node_edit.h"
#include "model/obj_poly.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/owner_draw.h"
#include "platform/framework/scroll_bar.h"
#include "platform/framework/slider_ctrl.h"
#include "platform/framework/spin_button_ctrl.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_const.h"
#include "view/draw_view.h"

VEL_BEGIN_COMMAND_TABLE(CRoundDlg, CDialog)
VEL_ON_EN_UPDATE(1282, OnRatioUpdate)
VEL_END_COMMAND_TABLE()

BOOL RoundPathCorners(CObjPoly* pPath, double factor) {
  if (!pPath || pPath->m_nodes.empty()) return FALSE;
  NodeSelection corners;
  for (int i = 0; i < pPath->NodeCount(); ++i) {
    const DWORD type = pPath->m_nodes[static_cast<size_t>(i)].flags & NODE_TYPE_MASK;
    // Bezier control points are not corners; only the indexes of the other nodes are passed on.
    if (type != NODE_BEZIER1 && type != NODE_BEZIER2) corners.push_back(i);
  }
  NodePath rounded = RoundCorners(NodePath{pPath->m_nodes, pPath->m_counts}, corners, factor);
  // The result is tested before it is moved in, so a failed rounding leaves nodes and counts as
  // they were.
  if (rounded.nodes.empty()) return FALSE;
  pPath->m_nodes = std::move(rounded.nodes);
  pPath->m_counts = std::move(rounded.counts);
  // RebuildPreview reads m_position right after this, so the bounds must match the new nodes.
  pPath->RecalcBounds();
  return TRUE;
}

CRoundDlg::CRoundDlg(CDrawView* pView, CWnd* pParent) : CDialog(IDD, pParent), m_pView(pView) {}

CRoundDlg::~CRoundDlg() { FreePreview(); }

void CRoundDlg::FreePreview() {
  if (m_pPreview) m_pPreview->Delete();
  // Clearing the pointer lets OnOK or OnCancel and then the destructor both call this.
  m_pPreview = nullptr;
}

BOOL CRoundDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // While set, OnRatioUpdate ignores the updates that filling the controls raises.
  m_bInitialising = TRUE;
  auto* pSlider = static_cast<CSliderCtrl*>(GetDlgItem(IDC_SLIDER));
  auto* pSpin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_SPIN));
  if (pSlider) pSlider->SetRange(0, 50);
  if (pSpin) pSpin->SetRange(0, 50);
  m_nRatio = 0;
  if (pSlider) pSlider->SetPos(0);
  if (pSpin) pSpin->SetPos(0);
  UpdateData(FALSE);
  // Without a selection the flag stays set, so typing rebuilds nothing.
  if (!m_pView || m_pView->m_selection.empty()) return TRUE;
  RebuildPreview();
  m_bInitialising = FALSE;
  m_editRatio.Attach(IDC_RATIO, this, CUnitEdit::kNoUnit | CUnitEdit::kDigits);
  m_editRatio.SetRange(0.0, 50.0);
  return TRUE;
}

void CRoundDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_RATIO, m_nRatio);
}

void CRoundDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  auto* pSlider = static_cast<CSliderCtrl*>(GetDlgItem(IDC_SLIDER));
  if (!pSlider || !pScrollBar || static_cast<CWnd*>(pScrollBar)->GetSafeHwnd() != pSlider->GetSafeHwnd()) {
    CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
    return;
  }
  m_nRatio = pSlider->GetPos();
  UpdateData(FALSE);
  RebuildPreview();
}

void CRoundDlg::OnRatioUpdate() {
  if (m_bInitialising) return;
  m_editRatio.Validate();
  const std::string text = m_editRatio.GetWindowText().substr(0, 32);
  // Text without a leading number counts as 0, and 75 becomes 50.
  m_nRatio = std::clamp(std::atoi(text.c_str()), 0, 50);
  if (auto* pSlider = static_cast<CSliderCtrl*>(GetDlgItem(IDC_SLIDER))) pSlider->SetPos(m_nRatio);
  RebuildPreview();
}

void CRoundDlg::RebuildPreview() {
  FreePreview();
  if (!m_pView || m_pView->m_selection.empty()) return;
  auto* pFirst = dynamic_cast<CObjPoly*>(m_pView->m_selection.front());
  if (!pFirst) return;
  // Each ratio starts from the unrounded path, so 10 followed by 20 shows 20 % and not one
  // rounding on top of another.
  m_pPreview = static_cast<CObjPoly*>(pFirst->Clone(nullptr, FALSE));
  if (!m_pPreview) return;
  // The percentage becomes a factor: 25 gives 0.25, and the top of the range 0.5. At 0 the clone
  // is shown as it is.
  if (m_nRatio >= 1) RoundPathCorners(m_pPreview, m_nRatio / 100.0);
  const CRect bounds = m_pPreview->m_position;
  m_nPreviewWidth = bounds.Width();
  m_nPreviewHeight = bounds.Height();
  CRect atOrigin = bounds;
  atOrigin.OffsetRect(-bounds.left, -bounds.top);
  // DrawPreview only scales and shifts, so the copy has to begin at (0, 0).
  if (atOrigin != bounds) m_pPreview->Transform(bounds, atOrigin);
  if (CWnd* pButton = GetDlgItem(IDC_PREVIEW)) pButton->Invalidate(FALSE);
}

void CRoundDlg::DrawPreview(CDC* pDC, int W, int H, CObjPoly* pCopy) {
  pDC->FillSolidRect(0, 0, W, H, RGB(255, 255, 255));
  if (!pCopy) return;
  const double w = pCopy->m_position.Width(), h = pCopy->m_position.Height();
  // A copy with neither width nor height has nothing to show, and none to divide by.
  if (w <= 0.0 && h <= 0.0) return;
  CDC screen;
  screen.CreateCompatibleDC(nullptr);
  const double ppuX = screen.GetDeviceCaps(LOGPIXELSX) * kInchPerDocUnit;
  const double ppuY = screen.GetDeviceCaps(LOGPIXELSY) * kInchPerDocUnit;
  CCoordMapper mapper;
  mapper.m_bWindowOrigin = TRUE;
  mapper.m_pixelsPerUnitX = ppuX;
  mapper.m_pixelsPerUnitY = ppuY;
  mapper.m_visibleRect = CRect(0, 0, W, H);
  int left = 5, top = 5;
  // For a copy five times as wide as high in a 110 x 60 area, filled is 100, the drawn height 20
  // and top (60 - 20 + 1) / 2 = 20.
  if (w >= h) {  // a line with no height is centred across
    const double filled = W - 10;
    mapper.m_zoom = filled / (w * ppuX);
    top = static_cast<int>((H - filled * h / w + 1) / 2);
  } else {
    const double filled = H - 10;
    mapper.m_zoom = filled / (h * ppuY);
    left = static_cast<int>((W - filled * w / h + 1) / 2);
  }
  // A negative window origin moves the drawing right by left and down by top; the old origin goes
  // back afterwards.
  const CPoint oldOrigin = pDC->SetWindowOrg(-left, -top);
  pCopy->Draw(pDC, &mapper);
  pDC->SetWindowOrg(oldOrigin);
}

void CRoundDlg::OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDIS) {
  if (nIDCtl != static_cast<int>(IDC_PREVIEW) || !lpDIS) {
    CDialog::OnDrawItem(nIDCtl, lpDIS);
    return;
  }
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  if (!pDC) return;
  const CRect& rc = lpDIS->rcItem;
  DrawPreview(pDC, rc.Width(), rc.Height(), m_pPreview);
}

void CRoundDlg::OnOK() {
  // A repaint after this finds no copy and draws plain white.
  FreePreview();
  CDialog::OnOK();
}

void CRoundDlg::OnCancel() {
  FreePreview();
  CDialog::OnCancel();
}
