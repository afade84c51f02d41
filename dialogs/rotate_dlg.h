// The rotate dialog ("回転", template 150): the angle the selection is turned by, in whole
// degrees from -360 to 360 (its spin steps from -180 to 180 and wraps). Kept in "RotateSection"
// between openings; OK writes it, Cancel leaves it.
#pragma once

#include "platform/framework/dialog.h"
#include "shell/unit_edit.h"

class CRotateDlg : public CDialog {
 public:
  static constexpr UINT IDD = 150;
  static constexpr UINT IDC_ANGLE = 1156;
  static constexpr UINT IDC_SPIN = 1272;

  explicit CRotateDlg(CWnd* pParent = nullptr) : CDialog(IDD, pParent) {}

  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

  CUnitEdit m_editAngle;
  int m_nAngle = 0;
};
