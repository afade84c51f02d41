/*
 * Loads the last angle from the profile, lets an edit with a spin change it, and on OK limits and
 * stores it.
 */
#include "dialogs/rotate_dlg.h"

#include <algorithm>

#include "platform/framework/data_exchange.h"
#include "platform/framework/spin_button_ctrl.h"
#include "platform/system/profile.h"

namespace {

constexpr const char* kSection = "RotateSection";
constexpr const char* kAngleKey = "RotateEangle Index";

}  // namespace

BOOL CRotateDlg::OnInitDialog() {
  // A stored 400 opens as 360; without a stored angle it is 90.
  m_nAngle = std::clamp(static_cast<int>(GetProfileInt(kSection, kAngleKey, 90)), -360, 360);
  if (auto* pSpin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_SPIN))) {
    pSpin->SetBuddy(GetDlgItem(IDC_ANGLE));
    pSpin->SetRange(-180, 180);
    pSpin->SetPos(0);
  }
  m_editAngle.Attach(IDC_ANGLE, this, CUnitEdit::kNoUnit | CUnitEdit::kMinus | CUnitEdit::kDigits);
  m_editAngle.SetRange(-360.0, 360.0);
  // Called last: its data exchange writes m_nAngle over whatever the spin's SetPos left in the
  // edit.
  return CDialog::OnInitDialog();
}

void CRotateDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_ANGLE, m_nAngle);
}

void CRotateDlg::OnOK() {
  m_editAngle.Validate();
  // A failed read keeps the dialog open and stores nothing.
  if (!UpdateData(TRUE)) return;
  m_nAngle = std::clamp(m_nAngle, -360, 360);
  WriteProfileInt(kSection, kAngleKey, m_nAngle);
  EndDialog(IDOK);
}
