// The question before a picture fill is traced ("ｲﾝﾌｫﾒｰｼｮﾝ", template 300): whether to trace it,
// and whether in high quality. Nothing is kept between openings.
#pragma once

#include "platform/framework/dialog.h"

class CVectorizeAskDlg : public CDialog {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDD = 300;
  static constexpr UINT IDC_HIGH_QUALITY = 1378;

  explicit CVectorizeAskDlg(CWnd* pParent = nullptr) : CDialog(IDD, pParent) {}

  void DoDataExchange(CDataExchange* pDX) override;
  void OnHighQuality();

  int m_bHighQuality = 0;
};
