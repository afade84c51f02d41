// The slant dialog ("傾き", template 149): the slant angle, 1 to 45 whole degrees, to the left or
// to the right; the caller takes the signed result (negative to the left). Kept in
// "Slope Section" between openings; OK writes it, Cancel leaves it.
#pragma once

#include "platform/framework/dialog.h"
#include "shell/unit_edit.h"

class CSlopeDlg : public CDialog {
 public:
  static constexpr UINT IDD = 149;
  static constexpr UINT IDC_LEFT = 1153;  // radio group: 0 left, 1 right (1154)
  static constexpr UINT IDC_RIGHT = 1154;
  static constexpr UINT IDC_ANGLE = 1155;
  static constexpr UINT IDC_SPIN = 1273;

  explicit CSlopeDlg(CWnd* pParent = nullptr) : CDialog(IDD, pParent) {}

  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

  int m_nResult = 0;  // the angle, negative to the left
  CUnitEdit m_editAngle;
  int m_nDirection = -1;
  int m_nAngle = 0;
};
