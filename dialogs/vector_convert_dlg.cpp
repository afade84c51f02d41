/*
 * Shows one checkable row per colour and, on OK, turns the ticks into flags in the caller's array.
 * SetColors comes before the dialog opens; it keeps only the pointers, so both arrays must outlive
 * the dialog.
 */
#include "dialogs/vector_convert_dlg.h"

#include <algorithm>
#include <string>

#include "platform/framework/controls_const.h"
#include "platform/framework/messages.h"

CVectorConvertDlg::CVectorConvertDlg() : CDialog(IDD) {}

void CVectorConvertDlg::SetColors(int count, const uint32_t* colours, DWORD* chosen) {
  m_nColors = count;
  m_pColors = colours;
  m_pChosen = chosen;
}

BOOL CVectorConvertDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The list is not in the template: it is made here, at pixels, with a row per colour.
  m_list.Create(WS_VISIBLE | WS_CHILD | WS_BORDER | WS_VSCROLL | LBS_DISABLENOSCROLL | LBS_OWNERDRAWFIXED |
                    LBS_HASSTRINGS,
                CRect(10, 10, 150, 275), this, IDC_COLORS);
  // Without a colour array the list stays empty, whatever m_nColors says.
  const int count = m_pColors ? m_nColors : 0;
  m_list.SetColors(count, m_pColors);
  for (int i = 0; i < count; ++i) m_list.AddString(std::to_string(i + 1).c_str());
  return TRUE;
}

void CVectorConvertDlg::OnOK() {
  if (m_pChosen && m_list.GetSafeHwnd()) {
    // Stays within both the rows and the caller's array.
    const int rows = std::min(m_nColors, m_list.GetCount());
    for (int i = 0; i < rows; ++i)
      if (m_list.GetCheck(i) == 1) m_pChosen[i] = 1;
  }
  CDialog::OnOK();
}
