// The serial number dialog ("Serial番号設定", template 397): the pattern, whose one quoted run of
// "#" takes the number (No.'####'), the first number, the increment, and whether the number is
// padded with zeros to the run's width. OK closes only for a pattern the labels can print.
#pragma once

#include <string>

#include "platform/framework/dialog.h"

class CSerialNumberDlg : public CDialog {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDD = 397;
  static constexpr UINT IDC_PATTERN = 1671;
  static constexpr UINT IDC_START = 1672;
  static constexpr UINT IDC_STEP = 1673;
  static constexpr UINT IDC_ZERO_PAD = 1833;

  explicit CSerialNumberDlg(CWnd* pParent = nullptr);
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnZeroPad();

  // TRUE for a pattern with exactly one quoted run of "#" that does not begin the pattern; a
  // pattern with a third apostrophe, without a quoted run, or with other characters in the run is
  // refused with its message; an empty run is refused without one.
  static BOOL ValidatePattern(const std::string& pattern);

  std::string m_strPattern;
  int m_nStep = 1;
  int m_nStart = 0;
  BOOL m_bZeroPad = TRUE;
};
