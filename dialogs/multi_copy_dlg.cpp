#include "dialogs/multi_copy_dlg.h"

#include "dialogs/dialog_values.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/messages.h"
#include "platform/framework/spin_button_ctrl.h"
#include "platform/system/profile.h"
#include "shell/res_string.h"

namespace {

constexpr const char* kSection = "MultiCopy Section";

}  // namespace

BOOL CMultiCopyDlg::OnInitDialog() {
  // Values a profile holds out of range open as the nearest value the edits accept.
  m_nHorzPiece = ProfileIntInRange(kSection, "Horz Piece", 1, 1, kMaxPiece);
  m_dHorzGap = ProfileIntInRange(kSection, "Horz Gap", 1, 0, kMaxGap);
  m_nVertPiece = ProfileIntInRange(kSection, "Vert Piece", 1, 1, kMaxPiece);
  m_dVertGap = ProfileIntInRange(kSection, "Vert Gap", 1, 0, kMaxGap);

  for (CUnitEdit* pEdit : {&m_editHorzPiece, &m_editVertPiece}) {
    pEdit->Attach(pEdit == &m_editHorzPiece ? IDC_HORZ_PIECE : IDC_VERT_PIECE, this,
                  CUnitEdit::kDigits | CUnitEdit::kNoUnit);
    pEdit->SetRange(1, kMaxPiece);
  }
  for (CUnitEdit* pEdit : {&m_editHorzGap, &m_editVertGap}) {
    pEdit->Attach(pEdit == &m_editHorzGap ? IDC_HORZ_GAP : IDC_VERT_GAP, this, CUnitEdit::kDecimal);
    pEdit->SetRange(0, kMaxGap);
  }
  // The spins step the counts by one, up to 100 pieces; more can be typed.
  const struct {
    UINT spin;
    CUnitEdit* pBuddy;
  } spins[] = {{IDC_SPIN_HORZ, &m_editHorzPiece}, {IDC_SPIN_VERT, &m_editVertPiece}};
  for (const auto& s : spins) {
    if (auto* pSpin = static_cast<CSpinButtonCtrl*>(GetDlgItem(static_cast<int>(s.spin)))) {
      pSpin->SetBuddy(s.pBuddy);
      pSpin->SetRange32(1, 100);
    }
  }
  m_dHorzGap = m_editHorzGap.ToDisplay(m_dHorzGap);
  m_dVertGap = m_editVertGap.ToDisplay(m_dVertGap);
  m_editHorzGap.ShowUnitName(IDC_UNIT_HORZ);
  m_editVertGap.ShowUnitName(IDC_UNIT_VERT);
  return CDialog::OnInitDialog();  // into the controls
}

void CMultiCopyDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, static_cast<int>(IDC_HORZ_PIECE), m_nHorzPiece);
  DDX_Text(pDX, static_cast<int>(IDC_HORZ_GAP), m_dHorzGap);
  DDX_Text(pDX, static_cast<int>(IDC_VERT_PIECE), m_nVertPiece);
  DDX_Text(pDX, static_cast<int>(IDC_VERT_GAP), m_dVertGap);
}

void CMultiCopyDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // One piece each way would copy nothing: the dialog stays as the user left it, and the
  // profile keeps what it had until an OK that closes the dialog.
  if (m_nHorzPiece == 1 && m_nVertPiece == 1) {
    MessageBox(LoadResString(IDS_ONE_BY_ONE), LoadResString(IDS_CAUTION), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  const double horz = WholeUnits(m_editHorzGap.FromDisplay(m_dHorzGap));
  const double vert = WholeUnits(m_editVertGap.FromDisplay(m_dVertGap));
  WriteProfileInt(kSection, "Horz Piece", m_nHorzPiece);
  WriteProfileInt(kSection, "Horz Gap", ProfileValue(horz));
  WriteProfileInt(kSection, "Vert Piece", m_nVertPiece);
  WriteProfileInt(kSection, "Vert Gap", ProfileValue(vert));
  m_dHorzGap = horz;
  m_dVertGap = vert;
  EndDialog(IDOK);
}
