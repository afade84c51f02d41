// The colour vectorizing dialog: lists the colours of a picture worth tracing and lets the user
// tick the ones to trace. It owns neither the colours nor the flags; OK sets the flag of every
// ticked colour to 1 and leaves the others as the caller put them.
#pragma once

#include <cstdint>

#include "dialogs/color_check_list_box.h"
#include "platform/framework/dialog.h"

class CVectorConvertDlg : public CDialog {
 public:
  static constexpr UINT IDD = 309;
  static constexpr UINT IDC_COLORS = 1398;

  CVectorConvertDlg();

  // Colours as 4-byte palette entries (blue, green, red, 0), one 32-bit flag per colour.
  void SetColors(int count, const uint32_t* colours, DWORD* chosen);
  BOOL OnInitDialog() override;
  void OnOK() override;

  int m_nColors = 0;
  const uint32_t* m_pColors = nullptr;
  DWORD* m_pChosen = nullptr;
  CColorCheckListBox m_list;
};
