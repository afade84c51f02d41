/*
 * Shows a width kept in document units as millimetres and turns it back on OK: 250 becomes 0.25 on
 * opening and 250 again when accepted.
 */
#include "shell/user_line_width_dlg.h"

#include "platform/framework/data_exchange.h"
#include "shell/main_frame.h"

BOOL CUserLineWidthDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Overrides the setup sheet's unit, since the factors 0.001 and 1000 used here hold for
  // millimetres only.
  int unit = CUnitEdit::kMillimetre;
  m_editWidth.Attach(IDC_WIDTH, this, CUnitEdit::kDecimal, &unit);
  m_editWidth.SetRange(1.0, 100000.0);  // 0.001 mm to 100 mm
  m_editWidth.ShowUnitName(IDC_UNIT);
  m_dWidth *= 0.001;
  UpdateData(FALSE);
  return TRUE;
}

void CUserLineWidthDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, static_cast<int>(IDC_WIDTH), m_dWidth);
}

void CUserLineWidthDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  m_dWidth *= 1000.0;
  if (CMainFrame* pFrame = GetMainFrame()) pFrame->m_currentLineWidth = static_cast<LONG>(m_dWidth);
  EndDialog(IDOK);
}
