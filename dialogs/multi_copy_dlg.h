// The multi-copy dialog ("ﾏﾙﾁｺﾋﾟｰ", template 301): how many pieces across and down the selection
// is repeated in, and the gap between neighbouring pieces. The gaps show in the display unit of
// the setup sheet; after OK the dialog holds them in document units (1/1000 mm, whole numbers).
// The values are kept in "MultiCopy Section" of the profile, read when the dialog opens (brought
// into the edits' ranges) and written when it closes with OK. One piece each way copies nothing:
// OK then warns and the dialog stays open.
#pragma once

#include "platform/framework/dialog.h"
#include "shell/unit_edit.h"

class CMultiCopyDlg : public CDialog {
 public:
  static constexpr UINT IDD = 301;
  static constexpr UINT IDC_HORZ_PIECE = 1282;
  static constexpr UINT IDC_HORZ_GAP = 1283;
  static constexpr UINT IDC_VERT_PIECE = 1284;
  static constexpr UINT IDC_VERT_GAP = 1285;
  static constexpr UINT IDC_SPIN_HORZ = 1046;
  static constexpr UINT IDC_SPIN_VERT = 1234;
  static constexpr UINT IDC_UNIT_HORZ = 1002;
  static constexpr UINT IDC_UNIT_VERT = 1011;
  static constexpr UINT IDS_ONE_BY_ONE = 59497;
  static constexpr UINT IDS_CAUTION = 59452;

  static constexpr int kMaxPiece = 1000;
  static constexpr double kMaxGap = 10000000.0;  // 10 m, in document units

  explicit CMultiCopyDlg(CWnd* pParent = nullptr) : CDialog(IDD, pParent) {}

  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

  int m_nHorzPiece = 0, m_nVertPiece = 0;
  // The display unit while the dialog runs, document units after OK.
  double m_dHorzGap = 0.0, m_dVertGap = 0.0;
  CUnitEdit m_editHorzPiece, m_editHorzGap, m_editVertPiece, m_editVertGap;
};
