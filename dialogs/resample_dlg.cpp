/*
 * Keeps the picture's width and height in step with two edits and two sliders. A slider move or a
 * typed number ends in SetWidth or SetHeight, which stores that side, derives the other while the
 * aspect check is on, and calls ShowValues to write the controls. m_bShowing is set during that
 * writing, so the change notices it raises are not taken for typing.
 */
#include "dialogs/resample_dlg.h"

#include <algorithm>
#include <cstdint>

#include "model/image_bitmap.h"
#include "model/image_data.h"
#include "model/obj_poly.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/scroll_bar.h"
#include "platform/framework/slider_ctrl.h"
#include "view/draw_view.h"

VEL_BEGIN_COMMAND_TABLE(CResampleDlg, CDialog)
VEL_ON_EN_CHANGE(1000, OnWidthChange)
VEL_ON_EN_CHANGE(1005, OnHeightChange)
VEL_ON_BN_CLICKED(1007, OnKeepAspect)
VEL_END_COMMAND_TABLE()

CResampleDlg::CResampleDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

int CResampleDlg::FollowingSide(int startThis, int startOther, int value, int current) {
  // Guards the division: with no starting size the other side stays as it is.
  if (startThis <= 0) return current;
  // From 400 x 300, a width of 201 gives 300 * 201 / 400 = 150, the fraction dropped. The 64-bit
  // product keeps large sides from overflowing.
  return static_cast<int>(int64_t{startOther} * value / startThis);
}

BOOL CResampleDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  for (UINT id : {IDC_WIDTH_SLIDER, IDC_HEIGHT_SLIDER})
    if (auto* pSlider = static_cast<CSliderCtrl*>(GetDlgItem(id))) pSlider->SetRange(0, kSliderMax);
  SetWindowText(m_strCaption);
  // Stays 0 x 0 unless the first selected object is a path with a loaded picture; the two sides
  // then no longer follow each other.
  m_nStartWidth = m_nStartHeight = 0;
  if (m_pView && !m_pView->m_selection.empty())
    if (auto* pPoly = dynamic_cast<CObjPoly*>(m_pView->m_selection.front()))
      if (pPoly->m_pPicture && pPoly->m_pPicture->GetBitmap()) {
        m_nStartWidth = pPoly->m_pPicture->GetBitmap()->GetWidth();
        m_nStartHeight = pPoly->m_pPicture->GetBitmap()->GetHeight();
      }
  m_nWidth = m_nStartWidth;
  m_nHeight = m_nStartHeight;
  ShowValues();
  return TRUE;
}

void CResampleDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_KEEP_ASPECT, m_bKeepAspect);
  DDX_Text(pDX, IDC_HEIGHT, m_nHeight);
  DDX_Text(pDX, IDC_WIDTH, m_nWidth);
}

void CResampleDlg::SetWidth(int width) {
  m_nWidth = width;
  // Derived from the starting size, not the present one, so rounding does not build up over many
  // changes.
  if (m_bKeepAspect) m_nHeight = FollowingSide(m_nStartWidth, m_nStartHeight, width, m_nHeight);
  ShowValues();
}

void CResampleDlg::SetHeight(int height) {
  m_nHeight = height;
  if (m_bKeepAspect) m_nWidth = FollowingSide(m_nStartHeight, m_nStartWidth, height, m_nWidth);
  ShowValues();
}

void CResampleDlg::ShowValues() {
  // Stops the writing below from re-entering through the edits' change handlers.
  if (m_bShowing) return;
  m_bShowing = true;
  // Only the slider is limited here; a typed width above kSliderMax stays in m_nWidth.
  if (auto* p = static_cast<CSliderCtrl*>(GetDlgItem(IDC_WIDTH_SLIDER)))
    p->SetPos(std::clamp(m_nWidth, 0, kSliderMax));
  if (auto* p = static_cast<CSliderCtrl*>(GetDlgItem(IDC_HEIGHT_SLIDER)))
    p->SetPos(std::clamp(m_nHeight, 0, kSliderMax));
  // An edit being typed in keeps its text (and caret) when it already reads the value.
  for (auto [id, value] : {std::pair{IDC_WIDTH, m_nWidth}, std::pair{IDC_HEIGHT, m_nHeight}}) {
    CWnd* pEdit = GetDlgItem(id);
    if (!pEdit) continue;
    BOOL bNumber = FALSE;
    const int shown = static_cast<int>(GetDlgItemInt(id, &bNumber, TRUE));
    if (!bNumber || shown != value) SetDlgItemInt(id, static_cast<UINT>(value), TRUE);
  }
  CheckDlgButton(IDC_KEEP_ASPECT, m_bKeepAspect ? 1 : 0);
  m_bShowing = false;
}

void CResampleDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  // Sliders are told apart by window handle; a scroll from elsewhere goes to the base class.
  const HWND hBar = pScrollBar ? static_cast<CWnd*>(pScrollBar)->GetSafeHwnd() : nullptr;
  auto* pWidth = static_cast<CSliderCtrl*>(GetDlgItem(IDC_WIDTH_SLIDER));
  auto* pHeight = static_cast<CSliderCtrl*>(GetDlgItem(IDC_HEIGHT_SLIDER));
  if (hBar && pWidth && hBar == pWidth->GetSafeHwnd())
    SetWidth(pWidth->GetPos());
  else if (hBar && pHeight && hBar == pHeight->GetSafeHwnd())
    SetHeight(pHeight->GetPos());
  else
    CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CResampleDlg::OnWidthChange() {
  if (m_bShowing) return;
  SetWidth(static_cast<int>(GetDlgItemInt(IDC_WIDTH, nullptr, TRUE)));
}

void CResampleDlg::OnHeightChange() {
  if (m_bShowing) return;
  SetHeight(static_cast<int>(GetDlgItemInt(IDC_HEIGHT, nullptr, TRUE)));
}

// Only the flag changes here; the sizes are matched again at the next change of a side.
void CResampleDlg::OnKeepAspect() { m_bKeepAspect = IsDlgButtonChecked(IDC_KEEP_ASPECT) ? TRUE : FALSE; }
