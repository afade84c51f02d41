/*
 * Loads the stored angle and direction, lets the controls edit them, and on OK folds the two into
 * one signed number. The members are set before the base OnInitDialog runs, because that call
 * fills the controls from them.
 */
#include "dialogs/slope_dlg.h"

#include <algorithm>

#include "platform/framework/data_exchange.h"
#include "platform/framework/spin_button_ctrl.h"
#include "platform/system/profile.h"

namespace {

constexpr const char* kSection = "Slope Section";
constexpr const char* kAngleKey = "SlopeAngle index";
constexpr const char* kDirectionKey = "DirecGroup Index";

}  // namespace

BOOL CSlopeDlg::OnInitDialog() {
  m_nAngle = std::clamp(static_cast<int>(GetProfileInt(kSection, kAngleKey, 15)), 1, 45);
  // Any stored value but 0 counts as right, so the radio group opens with a valid choice.
  m_nDirection = static_cast<int>(GetProfileInt(kSection, kDirectionKey, 1)) == 0 ? 0 : 1;
  if (auto* pSpin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_SPIN))) {
    pSpin->SetBuddy(GetDlgItem(IDC_ANGLE));
    pSpin->SetRange(1, 45);
  }
  m_editAngle.Attach(IDC_ANGLE, this, CUnitEdit::kNoUnit | CUnitEdit::kDigits);
  m_editAngle.SetRange(1.0, 45.0);
  return CDialog::OnInitDialog();
}

void CSlopeDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_LEFT, m_nDirection);
  DDX_Text(pDX, IDC_ANGLE, m_nAngle);
}

void CSlopeDlg::OnOK() {
  m_editAngle.Validate();
  if (!UpdateData(TRUE)) return;
  m_nAngle = std::clamp(m_nAngle, 1, 45);
  if (m_nDirection != 0) m_nDirection = 1;
  // An angle of 15 gives -15 for direction 0 and 15 for direction 1.
  m_nResult = m_nDirection == 1 ? m_nAngle : -m_nAngle;
  WriteProfileInt(kSection, kAngleKey, m_nAngle);
  WriteProfileInt(kSection, kDirectionKey, m_nDirection);
  EndDialog(IDOK);
}
