// The contour dialog ("ｲﾝ/ｱｳﾄﾗｲﾝ効果", template 160): an inline or an outline, its distance and
// the method (the detailed box makes the vector method, else the bitmap method). The choices are
// kept in "EffContour Section" between openings; OK writes them, Cancel leaves them.
#pragma once

#include "platform/framework/dialog.h"
#include "shell/unit_edit.h"

class CEffContourDlg : public CDialog {
 public:
  static constexpr UINT IDD = 160;
  static constexpr UINT IDC_UNIT = 1002;
  static constexpr UINT IDC_INLINE = 1173;  // radio group: 0 inline, 1 outline (1174)
  static constexpr UINT IDC_OUTLINE = 1174;
  static constexpr UINT IDC_DISTANCE = 1175;
  static constexpr UINT IDC_DETAIL = 1393;
  static constexpr double kMaxDistance = 100000000.0;  // document units

  explicit CEffContourDlg(CWnd* pParent = nullptr) : CDialog(IDD, pParent) {}

  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

  CUnitEdit m_editDistance;
  int m_nSide = -1;          // 0 inline, 1 outline
  int m_bDetail = 0;         // the vector method
  double m_dDistance = 0.0;  // the display unit while the dialog shows, document units after OK
};
