/*
 * Keeps three colour adjustments in step between sliders, number edits and members, and shows
 * their combined effect on a preview picture. Typing goes through TakeEdit, which sets the
 * matching slider; moving a slider goes through OnHScroll, which rewrites the edits. Both end in
 * Refresh, which reruns the effects on the preview copy and invalidates the button that OnDrawItem
 * paints. m_bInitialising mutes the edit handlers while the code itself writes text. m_pView has
 * to be set before the dialog opens, or there is no preview.
 */
#include "dialogs/hue_dlg.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/framework/button.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/cursor.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/owner_draw.h"
#include "platform/framework/scroll_bar.h"
#include "platform/framework/slider_ctrl.h"
#include "shell/doc_file_utils.h"

VEL_BEGIN_COMMAND_TABLE(CHueDlg, CDialog)
VEL_ON_EN_CHANGE(1545, OnHueChange)
VEL_ON_EN_CHANGE(1554, OnBrightnessChange)
VEL_ON_EN_CHANGE(1556, OnSaturationChange)
VEL_ON_BN_CLICKED(1822, OnPreviewCheck)
VEL_END_COMMAND_TABLE()

CHueDlg::CHueDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CHueDlg::~CHueDlg() = default;

BOOL CHueDlg::OnInitDialog() {
  // Filling the edits raises change notifications; with the flag set TakeEdit ignores them, so no
  // effect runs before the copies exist.
  m_bInitialising = TRUE;
  CDialog::OnInitDialog();
  struct Range {
    UINT id;
    int lo, hi, value;
  };
  for (const Range& r : {Range{IDC_HUE_SLIDER, m_nHueMin, m_nHueMax, m_nHue},
                         Range{IDC_BRIGHTNESS_SLIDER, m_nBrightnessMin, m_nBrightnessMax, m_nBrightness},
                         Range{IDC_SATURATION_SLIDER, m_nSaturationMin, m_nSaturationMax, m_nSaturation}})
    if (auto* pSlider = static_cast<CSliderCtrl*>(GetDlgItem(r.id))) {
      // The range goes first because a slider limits its position to the current range: -40 would
      // be lost under the control's default of 0 to 100.
      pSlider->SetRange(r.lo, r.hi);
      pSlider->SetPos(r.value);
    }
  m_bPreview = TRUE;
  if (auto* pCheck = static_cast<CButton*>(GetDlgItem(IDC_SHOW_PREVIEW))) pCheck->SetCheck(1);
  ShowValues();
  m_bInitialising = FALSE;
  if (!m_pView) return TRUE;
  m_copies.MakeFor(CImagePreviewCopies::SelectedPicture(m_pView), GetDlgItem(IDC_PREVIEW));
  Refresh();
  return TRUE;
}

void CHueDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_HUE, m_nHue);
  DDX_Text(pDX, IDC_BRIGHTNESS, m_nBrightness);
  DDX_Text(pDX, IDC_SATURATION, m_nSaturation);
  // Numbers typed beyond the sliders' ends are taken at the nearer end, as while typing.
  if (pDX->m_bSaveAndValidate) {
    // Only values read from the window are limited; on the way out the edits show the members as
    // they are.
    m_nHue = std::clamp(m_nHue, m_nHueMin, m_nHueMax);
    m_nBrightness = std::clamp(m_nBrightness, m_nBrightnessMin, m_nBrightnessMax);
    m_nSaturation = std::clamp(m_nSaturation, m_nSaturationMin, m_nSaturationMax);
  }
  DDX_Check(pDX, IDC_SHOW_PREVIEW, m_bPreview);
}

void CHueDlg::ShowValues() {
  // The earlier state is restored rather than cleared, because OnInitDialog calls this with the
  // flag already set and still needs it afterwards.
  const BOOL was = m_bInitialising;
  m_bInitialising = TRUE;
  for (auto [id, value] : {std::pair{IDC_HUE, m_nHue}, std::pair{IDC_BRIGHTNESS, m_nBrightness},
                           std::pair{IDC_SATURATION, m_nSaturation}})
    if (CWnd* pEdit = GetDlgItem(id)) pEdit->SetWindowText(std::to_string(value));
  m_bInitialising = was;
}

void CHueDlg::TakeEdit(UINT nEdit, UINT nSlider, int nMin, int nMax, int& value, int kind) {
  if (m_bInitialising) return;
  CWnd* pEdit = GetDlgItem(nEdit);
  if (!pEdit) return;
  // Text without a leading number, such as an empty edit or a lone "-", counts as 0. With the
  // default limits a typed 250 gives hue 180, while the edit keeps showing 250.
  value = std::clamp(std::atoi(pEdit->GetWindowText().substr(0, 32).c_str()), nMin, nMax);
  m_nLastKind = kind;
  // Setting the position from code sends no scroll message, so OnHScroll is not entered from here.
  if (auto* pSlider = static_cast<CSliderCtrl*>(GetDlgItem(nSlider))) pSlider->SetPos(value);
  Refresh();
}

void CHueDlg::OnHueChange() { TakeEdit(IDC_HUE, IDC_HUE_SLIDER, m_nHueMin, m_nHueMax, m_nHue, 9); }
void CHueDlg::OnBrightnessChange() {
  TakeEdit(IDC_BRIGHTNESS, IDC_BRIGHTNESS_SLIDER, m_nBrightnessMin, m_nBrightnessMax, m_nBrightness, 11);
}
void CHueDlg::OnSaturationChange() {
  TakeEdit(IDC_SATURATION, IDC_SATURATION_SLIDER, m_nSaturationMin, m_nSaturationMax, m_nSaturation, 10);
}

void CHueDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  struct Slider {
    UINT id;
    int* value;
    int kind;
  };
  const HWND hBar = pScrollBar ? static_cast<CWnd*>(pScrollBar)->GetSafeHwnd() : nullptr;
  for (const Slider& s :
       {Slider{IDC_HUE_SLIDER, &m_nHue, 9}, Slider{IDC_BRIGHTNESS_SLIDER, &m_nBrightness, 11},
        Slider{IDC_SATURATION_SLIDER, &m_nSaturation, 10}}) {
    auto* pSlider = static_cast<CSliderCtrl*>(GetDlgItem(s.id));
    // The sender is recognised by its window handle; a scroll from any other control falls through
    // to the base class.
    if (!pSlider || !hBar || pSlider->GetSafeHwnd() != hBar) continue;
    *s.value = pSlider->GetPos();
    m_nLastKind = s.kind;
    ShowValues();
    // While the thumb is dragged only the numbers follow; the three effects wait for another code,
    // such as the one sent on release.
    if (nSBCode == TB_ENDTRACK || nSBCode != TB_THUMBTRACK) Refresh();
    return;
  }
  CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CHueDlg::OnPreviewCheck() {
  if (auto* pCheck = static_cast<CButton*>(GetDlgItem(IDC_SHOW_PREVIEW)))
    m_bPreview = pCheck->GetCheck() == 1;
  Refresh();
}

void CHueDlg::Refresh() {
  if (!m_pView) return;
  ApplyToImage(FALSE);
  if (CWnd* pButton = GetDlgItem(IDC_PREVIEW)) pButton->Invalidate(FALSE);
}

BOOL CHueDlg::ApplyToImage(BOOL bFinal) {
  CImageData* pTarget = nullptr;
  if (bFinal) {
    pTarget = CImagePreviewCopies::SelectedPicture(m_pView);
  } else if (m_bPreview && m_copies.Restart()) {
    // Each pass starts from the restarted copy, so effects do not pile up: going from hue 10 to 20
    // gives 20, not 30.
    pTarget = m_copies.Preview();
  }
  if (!pTarget) return FALSE;
  BOOL ok = TRUE;
  for (auto [kind, value] :
       {std::pair{9, m_nHue}, std::pair{10, m_nSaturation}, std::pair{11, m_nBrightness}}) {
    CWaitCursor wait;
    // The call stands left of the && so that the remaining effects still run after one has failed.
    ok = pTarget->ApplyEffect(kind, m_nListIndex, value) && ok;
  }
  return ok;
}

void CHueDlg::OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDIS) {
  if (nIDCtl != static_cast<int>(IDC_PREVIEW) || !lpDIS) {
    CDialog::OnDrawItem(nIDCtl, lpDIS);
    return;
  }
  if (m_bPreview) DrawImageThumbnail(lpDIS, m_copies.Preview());
}

void CHueDlg::OnDestroy() {
  // The final pass takes its picture from m_pView, so it can still run after these copies are
  // gone.
  m_copies.Free();
  CDialog::OnDestroy();
}
