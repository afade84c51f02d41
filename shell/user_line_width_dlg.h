// The dialog for a line width of the user's own, in millimetres (0.001 mm to 100 mm). The caller
// puts the current width (document units) in before the dialog runs; OK makes the width the main
// frame's current line width.
#pragma once

#include "platform/framework/dialog.h"
#include "shell/unit_edit.h"

class CUserLineWidthDlg : public CDialog {
 public:
  static constexpr UINT IDD = 374;
  static constexpr UINT IDC_LABEL = 1591;
  static constexpr UINT IDC_WIDTH = 1592;
  static constexpr UINT IDC_UNIT = 1609;

  explicit CUserLineWidthDlg(CWnd* pParent = nullptr) : CDialog(IDD, pParent) {}

  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

  CUnitEdit m_editWidth;
  double m_dWidth = 0.0;  // document units before the dialog, millimetres while it shows
};
