/*
 * Edits a polygon's corner count and depth, and asks for a new preview as usable values come in.
 * The depth has two controls, an edit and a slider: a change in either one sets m_nDepth and then
 * brings the other into line. While m_bInitialising is set, the edits' change handlers do nothing,
 * so code can fill the controls without its own writes coming back as input.
 */
#include "dialogs/star_dlg.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/geometry/shape_makers.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/owner_draw.h"
#include "platform/framework/scroll_bar.h"
#include "platform/framework/slider_ctrl.h"
#include "platform/framework/spin_button_ctrl.h"
#include "platform/gdi/dc.h"
#include "platform/system/profile.h"

namespace {

constexpr const char* kSection = "Stardlg Section";
constexpr const char* kCornersKey = "StarnPoly";
constexpr const char* kDepthKey = "StarLength";

// The number an edit's text starts with (its first 32 characters).
int ValueOf(const CWnd& edit) { return std::atoi(edit.GetWindowText().substr(0, 32).c_str()); }

}  // namespace

VEL_BEGIN_COMMAND_TABLE(CStarDlg, CDialog)
VEL_ON_EN_CHANGE(1282, OnCornersChange)
VEL_ON_EN_CHANGE(1283, OnDepthChange)
VEL_END_COMMAND_TABLE()

BOOL CStarDlg::OnInitDialog() {
  // Set before any control is touched: a change notice raised halfway through would make a handler
  // read an unfinished edit back into its member.
  m_bInitialising = TRUE;
  m_nCorners =
      std::clamp(static_cast<int>(GetProfileInt(kSection, kCornersKey, 5)), kMinCorners, kMaxCorners);
  m_nDepth = std::clamp(static_cast<int>(GetProfileInt(kSection, kDepthKey, 0)), 0, 100);
  if (auto* pSpin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_SPIN))) {
    pSpin->SetRange(kMinCorners, kMaxCorners);
    pSpin->SetPos(m_nCorners);
  }
  if (auto* pSlider = static_cast<CSliderCtrl*>(GetDlgItem(IDC_SLIDER))) {
    pSlider->SetRange(0, 100);
    pSlider->SetPos(m_nDepth);
  }
  m_editCorners.Attach(IDC_CORNERS, this, CUnitEdit::kNoUnit | CUnitEdit::kDigits);
  m_editCorners.SetRange(kMinCorners, kMaxCorners);
  m_editDepth.Attach(IDC_DEPTH, this, CUnitEdit::kNoUnit | CUnitEdit::kDigits);
  m_editDepth.SetRange(0.0, 100.0);
  CDialog::OnInitDialog();  // fills the controls
  m_bInitialising = FALSE;
  return TRUE;
}

void CStarDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_CORNERS, m_nCorners);
  DDX_Text(pDX, IDC_DEPTH, m_nDepth);
}

void CStarDlg::OnDepthChange() {
  if (m_bInitialising) return;
  m_editDepth.Validate();
  // Text without a leading number counts as 0 and 250 becomes 100, so the slider and the preview
  // get a depth they can show.
  m_nDepth = std::clamp(ValueOf(m_editDepth), 0, 100);
  if (auto* pSlider = static_cast<CSliderCtrl*>(GetDlgItem(IDC_SLIDER))) pSlider->SetPos(m_nDepth);
  RedrawPreview();
}

void CStarDlg::OnCornersChange() {
  if (m_bInitialising) return;
  // Kept as typed, not clamped: on the way to 12 the edit holds 1. OK is then disabled and no
  // redraw is asked for until the next digit brings the count back into range.
  m_nCorners = ValueOf(m_editCorners);
  const bool inRange = m_nCorners >= kMinCorners && m_nCorners <= kMaxCorners;
  if (CWnd* pOK = GetDlgItem(IDOK)) pOK->EnableWindow(inRange);
  if (inRange)
    RedrawPreview();
  else
    m_editCorners.SetFocus();
}

void CStarDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  auto* pSlider = static_cast<CSliderCtrl*>(GetDlgItem(IDC_SLIDER));
  // Notices from other scroll bars go to the base class. The handles are compared because two
  // wrapper objects may stand for the same window.
  if (!pSlider || !pScrollBar || static_cast<CWnd*>(pScrollBar)->GetSafeHwnd() != pSlider->GetSafeHwnd()) {
    CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
    return;
  }
  m_nDepth = pSlider->GetPos();
  // Filling the controls writes the corners back too; they must not count as the user's typing.
  m_bInitialising = TRUE;
  UpdateData(FALSE);
  m_bInitialising = FALSE;
  RedrawPreview();
}

void CStarDlg::RedrawPreview() {
  if (CWnd* pButton = GetDlgItem(IDC_PREVIEW)) pButton->Invalidate(FALSE);
}

void CStarDlg::DrawPreview(CDC* pDC, int W, int H, int corners, int depth) {
  pDC->FillSolidRect(0, 0, W, H, RGB(255, 255, 255));
  // What the edit holds may be any number until OK: the point buffer is only made for a count
  // the polygon can have.
  if (corners < kMinCorners || corners > kMaxCorners) return;
  // Two points per corner and one more: 5 corners give 11 entries, 36 give 73. The count
  // MakeStarPolygon returns, not this size, limits the drawing loop.
  std::vector<POINT> points(static_cast<size_t>(2 * corners + 1));
  // The flag before the depth is 0 only for depth 0, the same test by which OnOK sets m_bStar.
  const int n = MakeStarPolygon(points.data(), 10, 10, W - 10, H - 10, corners, depth != 0 ? 1 : 0, depth);
  if (n < 2) return;
  pDC->MoveTo(points[0]);
  for (int i = 1; i < n; ++i) pDC->LineTo(points[static_cast<size_t>(i)]);
}

void CStarDlg::OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDIS) {
  if (nIDCtl != static_cast<int>(IDC_PREVIEW) || !lpDIS) {
    CDialog::OnDrawItem(nIDCtl, lpDIS);
    return;
  }
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  if (!pDC) return;
  const CRect& rc = lpDIS->rcItem;
  DrawPreview(pDC, rc.Width(), rc.Height(), m_nCorners, m_nDepth);
}

void CStarDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // The two values are treated differently: a corner count out of range keeps the dialog open with
  // nothing stored, while a depth out of range is pulled to the nearest limit and accepted.
  if (m_nCorners < kMinCorners || m_nCorners > kMaxCorners) return;  // OK is unavailable then
  m_nDepth = std::clamp(m_nDepth, 0, 100);
  WriteProfileInt(kSection, kCornersKey, m_nCorners);
  WriteProfileInt(kSection, kDepthKey, m_nDepth);
  m_bStar = m_nDepth != 0;
  EndDialog(IDOK);
}
