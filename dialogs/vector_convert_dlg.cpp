#include "dialogs/vector_convert_dlg.h"

CVectorConvertDlg::CVectorConvertDlg() : CDialog(IDD) {}

void CVectorConvertDlg::SetColors(int count, const uint32_t* colours, DWORD* chosen) {
  m_nColors = count;
  m_pColors = colours;
  m_pChosen = chosen;
}

// The colour check list that shows the rows comes with the dialog's own page; until it exists no
// row is ticked, so every flag keeps what the caller put there.
void CVectorConvertDlg::OnOK() { CDialog::OnOK(); }
